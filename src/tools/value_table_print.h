#pragma once
// The value table printed as a ruled table over as many pages as it needs: blocks of K value
// columns across and R rows down, each page with the job title and "Seite %d von %d". All
// coordinates in 0.1 mm with y up from the printable area's top-left corner. Plain C++ over
// Canvas; the window runs it on a print job.
#include <cstdint>
#include <string>

#include "platform/canvas.h"
#include "tools/value_table.h"

namespace zw {

// The pages of a print job as the printing sees them.
class PrintPages {
 public:
  virtual ~PrintPages() = default;
  virtual Canvas& Page() = 0;
  // Starts the next page; false when the job failed (printing stops).
  virtual bool NewPage() = 0;
};

struct TablePageLayout {
  std::int32_t Columns = 0;  // K, value columns per page
  std::int32_t Rows = 0;     // R, rows per page
  std::int64_t PageCount = 0;
  // Paper too small for one column or one row.
  bool Fits() const { return Columns > 0 && Rows > 0; }
};

// K = (W - 400) div 250 - 1, R = (H - 400) div 50 - 1, pages = ceil(columns / K) x
// max(1, ceil(rows / R)), for a printable area of W x H tenths of a millimetre.
TablePageLayout LayoutValueTable(std::int32_t width, std::int32_t height,
                                 std::size_t valueColumns, std::size_t rows);

// Draws every page; the first page has been started by the job. layout must fit. Returns
// false when a new page was refused.
bool PrintValueTablePages(PrintPages& pages, std::int32_t width, std::int32_t height,
                          const std::string& title, const std::string& fontName,
                          const ValueTableContents& contents, const ValueTableTexts& texts);

}  // namespace zw
