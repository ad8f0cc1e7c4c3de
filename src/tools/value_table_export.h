#pragma once
// The value table written out: as a text file (one line per row, CR LF, the grid's texts)
// and as an .xlsx workbook (heads as strings, x values and values as numbers). Both files
// replace an existing one only once they are complete.
#include <string>

#include "tools/value_table.h"

namespace zw {

// The text of the export: row 0 holds "x" and the heads, every further row the x value
// ("0.######") and the cell texts, fields joined by separator, each line ended by CR LF.
std::string ValueTableText(const ValueTableContents& contents, const ValueTableTexts& cells,
                           const std::string& separator);

// Writes ValueTableText to path. Throws FileError.
void WriteValueTableText(const std::string& path, const ValueTableContents& contents,
                         const ValueTableTexts& cells, const std::string& separator);

// Writes the workbook: one worksheet, row 1 the heads as strings, then per x value the x
// and every expression evaluated afresh as numbers ("nicht definiert" where undefined). A
// value that a spreadsheet number cannot hold is written as its general-format text.
// Throws FileError.
void WriteValueTableXlsx(const std::string& path, const ValueTable& table);

}  // namespace zw
