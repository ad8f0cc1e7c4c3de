// zeichwerk-cli render in a build without Qt: nothing to draw with.
#include <cstdio>

#include "app/cli/cli_render_picture.h"

namespace zw::cli {

int WritePicture(const PictureJob&, const ProjectDocument&) {
  std::fputs("zeichwerk-cli render: pictures need the build with Qt\n", stderr);
  return 2;
}

}  // namespace zw::cli
