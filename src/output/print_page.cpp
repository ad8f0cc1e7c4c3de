#include "output/print_page.h"

#include "output/export_scale.h"

namespace zw {

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kEquationFontHeight = 40;  // 4 mm
constexpr std::int32_t kEquationColumn = 160;     // the "=" column, 16 mm from the left
constexpr std::int32_t kSeparatorWidth = 5;       // 0.5 mm
constexpr std::int32_t kBoldFromWidth = 5;
constexpr std::int32_t kFileNameFontHeight = -30;  // 3 mm character height

void DrawEquations(Canvas& page, const ProjectDocument& doc, const std::vector<int>& slots,
                   std::int32_t width, std::int32_t pictureHeight, std::int32_t fullHeight,
                   const std::string& fontName) {
  // Whatever the renderer drew below the picture area goes under white.
  page.SetPen(kBlack, 0, PenStyle::Clear);
  page.SetBrush(kWhite, BrushStyle::Solid);
  page.FillRect(0, -pictureHeight, width, -fullHeight);
  page.SetPen(kBlack, kSeparatorWidth, PenStyle::Solid);
  page.MoveTo(0, -pictureHeight);
  page.LineTo(width, -pictureHeight);
  page.SetBrush(kWhite, BrushStyle::Clear);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const FunctionSlot& slot = doc.Functions[slots[i]];
    page.SetFont(fontName, kEquationFontHeight, slot.Color, slot.Width >= kBoldFromWidth);
    const std::int32_t top =
        -pictureHeight - 10 - static_cast<std::int32_t>(i) * kEquationLineHeight;
    const std::string name = std::string(1, static_cast<char>('a' + slots[i])) + "(x) =";
    page.TextOut(kEquationColumn - page.TextSize(name).Width, top, name);
    page.TextOut(kEquationColumn, top, " " + slot.Term);
  }
}

// A white framed box over the picture's top right corner with the file's path in it.
void DrawFileName(Canvas& page, const std::string& fileName, std::int32_t width,
                  const std::string& fontName) {
  page.SetBrush(kWhite, BrushStyle::Solid);
  page.SetPen(kBlack, 0, PenStyle::Solid);
  page.SetFont(fontName, kFileNameFontHeight, kBlack);
  const TextExtent text = page.TextSize(fileName);
  page.Rectangle(width - text.Width - 50, -10, width - 10, -60);
  page.TextOut(width - text.Width - 30, text.Height / 2 - 35, fileName);
}

}  // namespace

std::vector<int> EquationSlots(const ProjectDocument& doc) {
  std::vector<int> slots;
  for (int n = 0; n < kSlotCount; ++n)
    if (doc.Functions[n].Enabled && !doc.Functions[n].EntryText.empty()) slots.push_back(n);
  return slots;
}

std::optional<std::int32_t> PictureHeight(std::int32_t fullHeight, std::optional<int> equationLines) {
  const std::int64_t height =
      equationLines ? std::int64_t{fullHeight} - (std::int64_t{*equationLines} * kEquationLineHeight +
                                                  kEquationListMargin)
                    : fullHeight;
  if (height < kMinPictureHeight) return std::nullopt;
  return static_cast<std::int32_t>(height);
}

RenderRequest PrintRenderRequest(const ViewSettings& view, SurfaceSize surface, std::int32_t width,
                                 std::int32_t height, const PrintChoices& choices,
                                 std::int32_t offsetY) {
  RenderRequest request;
  request.Width = width;
  request.Height = height;
  request.Intricacy = 100;
  if (choices.Mode == PrintScaleMode::UnitSize) {
    request.xScale = choices.xUnitMm * 10;
    request.yScale = choices.yUnitMm * 10;
  } else {
    const ExportScales scales = ComputeExportScales(
        view, surface, width, height,
        choices.Mode == PrintScaleMode::Region ? ExportKeep::Region : ExportKeep::AxisRatio);
    request.xScale = scales.xScale;
    request.yScale = scales.yScale;
  }
  request.PrinterMode = true;
  request.DirectEvaluation = false;
  request.DrawGraphs = true;
  request.PrinterOffsetY = offsetY;
  request.SurfaceWidth = surface.Width;
  request.SurfaceHeight = surface.Height;
  return request;
}

bool DrawPrintPage(Canvas& page, const PrintPageSize& size, const ProjectDocument& doc,
                   const EvalEnvironment& env, SurfaceSize surface, const PrintChoices& choices,
                   const std::string& fontName) {
  std::vector<int> slots;
  if (choices.Equations) slots = EquationSlots(doc);
  const std::optional<std::int32_t> pictureHeight = PictureHeight(
      size.Height, choices.Equations ? std::optional<int>(static_cast<int>(slots.size())) : std::nullopt);
  if (!pictureHeight) return false;
  RenderRequest request =
      PrintRenderRequest(doc.View, surface, size.Width, *pictureHeight, choices, size.OffsetY);
  request.FontName = fontName;
  PlotRenderer(page, request, doc, env, nullptr);
  if (choices.Equations)
    DrawEquations(page, doc, slots, size.Width, *pictureHeight, size.Height, fontName);
  if (choices.FileName && !doc.FileName.empty()) DrawFileName(page, doc.FileName, size.Width, fontName);
  return true;
}

}  // namespace zw
