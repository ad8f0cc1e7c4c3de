#include "tools/value_table_export.h"

#include <xlsxwriter.h>

#include <cerrno>
#include <cmath>
#include <limits>

#include "document/numbers.h"
#include "persistence/file_error.h"
#include "persistence/replace_file.h"

namespace zw {

namespace {

constexpr const char* kSheetName = "Tabelle1";
// The largest worksheet: 1048576 rows and 16384 columns.
constexpr std::size_t kSheetRows = 1048576;
constexpr std::size_t kSheetColumns = 16384;

// A cell's number, or its text when a spreadsheet's 64-bit number cannot hold it (it would
// turn infinite, or a tiny value would turn into 0).
void WriteValue(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, Real value) {
  const double number = static_cast<double>(value);
  if (std::isfinite(number) && (number != 0 || value == 0))
    worksheet_write_number(sheet, row, col, number, nullptr);
  else
    worksheet_write_string(sheet, row, col, FormatGeneral(value).c_str(), nullptr);
}

}  // namespace

std::string ValueTableText(const ValueTableContents& contents, const ValueTableTexts& cells,
                           const std::string& separator) {
  std::string text = "x";
  for (const std::string& head : contents.Expressions) text += separator + head;
  text += "\r\n";
  for (std::size_t r = 0; r < contents.XValues.size(); ++r) {
    text += TableNumberText(contents.XValues[r]);
    for (const std::vector<std::string>& column : cells) text += separator + column[r];
    text += "\r\n";
  }
  return text;
}

void WriteValueTableText(const std::string& path, const ValueTableContents& contents,
                         const ValueTableTexts& cells, const std::string& separator) {
  const std::string text = ValueTableText(contents, cells, separator);
  ReplaceFile(path, [&](int fd, const std::string&) { WriteAll(fd, text.data(), text.size(), path); });
}

void WriteValueTableXlsx(const std::string& path, const ValueTable& table) {
  const ValueTableContents& contents = table.Contents();
  if (contents.XValues.size() + 1 > kSheetRows || contents.Expressions.size() + 1 > kSheetColumns)
    throw FileError("Die Wertetabelle ist für ein Arbeitsblatt zu groß (höchstens " +
                    std::to_string(kSheetRows - 1) + " x-Werte und " +
                    std::to_string(kSheetColumns - 1) + " Ausdrücke).");
  ReplaceFile(path, [&](int, const std::string& tempPath) {
    lxw_workbook* book = workbook_new(tempPath.c_str());
    if (book == nullptr) ThrowCannotCreate(path, errno ? errno : ENOMEM);
    lxw_worksheet* sheet = workbook_add_worksheet(book, kSheetName);
    // Heads are strings whatever they look like: "=1" or "-x" never become formulas.
    worksheet_write_string(sheet, 0, 0, "x", nullptr);
    for (std::size_t c = 0; c < contents.Expressions.size(); ++c)
      worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c + 1),
                             contents.Expressions[c].c_str(), nullptr);
    for (std::size_t r = 0; r < contents.XValues.size(); ++r)
      WriteValue(sheet, static_cast<lxw_row_t>(r + 1), 0, contents.XValues[r]);
    for (std::size_t c = 0; c < contents.Expressions.size(); ++c) {
      const ValueColumn column = table.Evaluate(contents.Expressions[c]);
      const auto col = static_cast<lxw_col_t>(c + 1);
      for (std::size_t r = 0; r < column.Values.size(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        if (column.Undefined[r])
          worksheet_write_string(sheet, row, col, kUndefinedText, nullptr);
        else
          WriteValue(sheet, row, col, column.Values[r]);
      }
    }
    errno = 0;  // the library reports its own codes; the system's reason is in errno
    if (workbook_close(book) != LXW_NO_ERROR) ThrowCannotCreate(path, errno ? errno : EIO);
  });
}

}  // namespace zw
