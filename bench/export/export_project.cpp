// Writes the project of the export bench: 26 functions a..z, each a shifted and scaled sine
// with a slope, on a surface of 1920 x 1080 (the picture is then drawn at its own size).
// Usage: zeichwerk-export-project OUT.plt
#include <cstdio>
#include <string>

#include "persistence/file_error.h"
#include "persistence/project_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zeichwerk-export-project OUT.plt\n");
    return 2;
  }
  zw::ProjectDocument doc;
  doc.View.WindowWidth = 1920;
  doc.View.WindowHeight = 1080 + zw::kStatusBarHeight;
  doc.View.Midpoint = {960, 540};
  doc.View.xScale = 100;
  doc.View.yScale = 100;
  for (int k = 0; k < zw::kSlotCount; ++k) {
    // The same terms as the gnuplot script beside this file.
    const std::string term = "Sin(x+" + std::to_string(k) + "/4)*(1+" + std::to_string(k) +
                             "/10)+" + std::to_string(k) + "/5-2.5+x/" + std::to_string(k + 4);
    zw::FunctionSlot& slot = doc.Functions[k];
    slot.Term = slot.EntryText = term;
    slot.Enabled = true;
  }
  try {
    zw::SaveProject(argv[1], doc);
  } catch (const zw::FileError& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
