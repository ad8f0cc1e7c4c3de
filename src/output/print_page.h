#pragma once
// The printed graph page: the scales of the three modes, the room the equation list takes,
// and everything drawn on the page (picture, equation list, file name). Page coordinates
// are tenths of a millimetre with y up from the printable area's top-left corner, so the
// page lies at y <= 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "platform/canvas.h"
#include "view/plot_renderer.h"
#include "view/view_geometry.h"

namespace zw {

enum class PrintScaleMode {
  Region,     // "Dargestellter Bereich": the screen's x and y ranges fill the page
  AxisRatio,  // "Verhältnis der Achsenmaßstäbe": the screen picture enlarged as far as it fits
  UnitSize,   // the same with "Echte Größe der Einheiten festlegen": millimetres per unit
};

struct PrintChoices {
  PrintScaleMode Mode = PrintScaleMode::Region;
  Real xUnitMm = 10;  // UnitSize only
  Real yUnitMm = 10;
  bool Equations = true;
  bool FileName = false;  // the caller decides whether a file name exists
};

// The printable area in 0.1 mm and the printer's vertical offset in 0.1 mm.
struct PrintPageSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t OffsetY = 0;
};

// Equation lines: 6 mm apart below the picture, plus 2 mm.
inline constexpr std::int32_t kEquationLineHeight = 60;
inline constexpr std::int32_t kEquationListMargin = 20;
// A page whose equation list leaves less than this for the picture is refused.
inline constexpr std::int32_t kMinPictureHeight = 100;
inline constexpr const char* kNoRoomForPictureText =
    "Die Funktionsgleichungen lassen auf der Seite keinen Platz für das Schaubild. Drucken Sie "
    "ohne Funktionsgleichungen oder wählen Sie ein größeres Papierformat.";

// The slots listed under the picture: enabled, with a non-empty entry text, a to z.
std::vector<int> EquationSlots(const ProjectDocument& doc);

// The picture's height on a page of printable height fullHeight with that many equation
// lines (or none); nullopt when the list leaves no room for a picture.
std::optional<std::int32_t> PictureHeight(std::int32_t fullHeight, std::optional<int> equationLines);

// The renderer call of printing onto a picture area of width x height.
RenderRequest PrintRenderRequest(const ViewSettings& view, SurfaceSize surface, std::int32_t width,
                                 std::int32_t height, const PrintChoices& choices,
                                 std::int32_t offsetY);

// Draws the whole page: the picture, then the equation list and the file name as chosen.
// False (nothing drawn) when the equation list leaves no room for the picture.
bool DrawPrintPage(Canvas& page, const PrintPageSize& size, const ProjectDocument& doc,
                   const EvalEnvironment& env, SurfaceSize surface, const PrintChoices& choices,
                   const std::string& fontName);

}  // namespace zw
