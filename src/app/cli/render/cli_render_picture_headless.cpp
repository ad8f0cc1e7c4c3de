// zeichwerk-cli render in a build without Qt: nothing to draw with.
#include <cstdio>

#include "app/cli/cli_render_picture.h"

namespace zw::cli {

int WritePicture(const PictureJob&, const ProjectDocument&) {
  std::fputs("zeichwerk-cli render: pictures need the build with Qt\n", stderr);
  return 2;
}

int WriteAnimationPicture(const std::string&, const ProjectDocument&, std::size_t, SurfaceSize,
                          const EvalEnvironment&) {
  std::fputs("zeichwerk-cli collect: GIF files need the build with Qt\n", stderr);
  return 2;
}

}  // namespace zw::cli
