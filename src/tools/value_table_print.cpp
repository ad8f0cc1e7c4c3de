#include "tools/value_table_print.h"

#include <algorithm>

#include "platform/shorten_text.h"

namespace zw {

namespace {

constexpr std::int32_t kFontHeight = 40;  // 4 mm
constexpr std::int32_t kLeft = 200;
constexpr std::int32_t kTop = -200;
constexpr std::int32_t kCellWidth = 250;
constexpr std::int32_t kCellHeight = 50;
constexpr std::int32_t kTextInset = 4;
constexpr Color kHeadFill = 0xC0C0C0;
constexpr Color kCellFill = 0xFFFFFF;

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return (a + b - 1) / b; }

class TablePrinter {
 public:
  TablePrinter(PrintPages& pages, std::int32_t width, std::int32_t height, const std::string& title,
               const std::string& fontName, const ValueTableContents& contents,
               const ValueTableTexts& texts)
      : pages_(pages), width_(width), height_(height), title_(title), fontName_(fontName),
        contents_(contents), texts_(texts),
        layout_(LayoutValueTable(width, height, texts.size(), contents.XValues.size())) {}

  bool Run() {
    const std::size_t columns = texts_.size();
    const std::size_t rows = contents_.XValues.size();
    const auto k = static_cast<std::size_t>(layout_.Columns);
    const auto r = static_cast<std::size_t>(layout_.Rows);
    for (std::size_t i = 0; i * k < columns; ++i) {
      if (i > 0 && !StartPage()) return false;
      Frame();
      for (std::size_t j = 0; j * r < rows; ++j) {
        if (j > 0) {
          if (!StartPage()) return false;
          Frame();
        }
        Cells(i * k, j * r);
      }
    }
    return true;
  }

 private:
  Canvas& Page() { return pages_.Page(); }

  bool StartPage() {
    if (!pages_.NewPage()) return false;
    ++page_;
    return true;
  }

  void Frame() {
    Canvas& canvas = Page();
    canvas.SetFont(fontName_, kFontHeight, 0x000000);
    canvas.SetPen(0x000000, 0, PenStyle::Solid);
    canvas.SetBrush(kCellFill, BrushStyle::Clear);
    canvas.TextOut(kLeft, -140, ShortenText(title_, width_ - 400, canvas));
    const std::string footer =
        "Seite " + std::to_string(page_) + " von " + std::to_string(layout_.PageCount);
    canvas.TextOut((width_ - canvas.TextSize(footer).Width) / 2, 180 - height_, footer);
    canvas.SetBrush(kCellFill, BrushStyle::Solid);
  }

  void Cell(std::int32_t left, std::int32_t top, const std::string& text) {
    Canvas& canvas = Page();
    canvas.Rectangle(left, top, left + kCellWidth, top - kCellHeight);
    canvas.TextOut(left + kTextInset, top - kTextInset, text);
  }

  void Cells(std::size_t firstColumn, std::size_t firstRow) {
    Canvas& canvas = Page();
    const auto k = static_cast<std::size_t>(layout_.Columns);
    const auto r = static_cast<std::size_t>(layout_.Rows);
    for (std::size_t row = firstRow; row < firstRow + r && row < contents_.XValues.size(); ++row) {
      for (std::size_t g = firstColumn; g < firstColumn + k && g < texts_.size(); ++g) {
        const auto p = static_cast<std::int32_t>(g % k);
        const auto q = static_cast<std::int32_t>(row % r);
        const std::int32_t left = kLeft + kCellWidth * (p + 1);
        if (q == 0) {
          canvas.SetBrush(kHeadFill, BrushStyle::Solid);
          if (p == 0) Cell(kLeft, kTop, "x");
          Cell(left, kTop, contents_.Expressions[g]);
          canvas.SetBrush(kCellFill, BrushStyle::Solid);
        }
        const std::int32_t top = kTop - kCellHeight * (q + 1);
        if (p == 0) Cell(kLeft, top, TableNumberText(contents_.XValues[row]));
        Cell(left, top, texts_[g][row]);
      }
    }
  }

  PrintPages& pages_;
  std::int32_t width_, height_;
  const std::string& title_;
  const std::string& fontName_;
  const ValueTableContents& contents_;
  const ValueTableTexts& texts_;
  TablePageLayout layout_;
  int page_ = 1;
};

}  // namespace

TablePageLayout LayoutValueTable(std::int32_t width, std::int32_t height,
                                 std::size_t valueColumns, std::size_t rows) {
  TablePageLayout layout;
  layout.Columns = (width - 400) / kCellWidth - 1;
  layout.Rows = (height - 400) / kCellHeight - 1;
  if (layout.Fits()) {
    layout.PageCount = CeilDiv(static_cast<std::int64_t>(valueColumns), layout.Columns) *
                       std::max<std::int64_t>(1, CeilDiv(static_cast<std::int64_t>(rows), layout.Rows));
  }
  return layout;
}

bool PrintValueTablePages(PrintPages& pages, std::int32_t width, std::int32_t height,
                          const std::string& title, const std::string& fontName,
                          const ValueTableContents& contents, const ValueTableTexts& texts) {
  return TablePrinter(pages, width, height, title, fontName, contents, texts).Run();
}

}  // namespace zw
