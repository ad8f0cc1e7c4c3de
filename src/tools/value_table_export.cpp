#include "tools/value_table_export.h"

#include <xlsxwriter.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "document/numbers.h"
#include "persistence/file_descriptor.h"
#include "persistence/file_error.h"
#include "persistence/file_replace.h"
#include "platform/temporary_file.h"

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

// The workbook written by the library to file (path is the file the user named, for messages).
void WriteWorkbook(const std::string& file, const std::string& path, const ValueTable& table) {
  const ValueTableContents& contents = table.Contents();
  errno = 0;
  lxw_workbook* book = workbook_new(file.c_str());
  if (book == nullptr) throw FileError(CannotCreateText(path, errno ? errno : ENOMEM));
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
  if (workbook_close(book) != LXW_NO_ERROR)
    throw FileError(CannotCreateText(path, errno ? errno : EIO));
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
  ReplaceFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void WriteValueTableXlsx(const std::string& path, const ValueTable& table) {
  const ValueTableContents& contents = table.Contents();
  if (contents.XValues.size() + 1 > kSheetRows || contents.Expressions.size() + 1 > kSheetColumns)
    throw FileError("Die Wertetabelle ist für ein Arbeitsblatt zu groß (höchstens " +
                    std::to_string(kSheetRows - 1) + " x-Werte und " +
                    std::to_string(kSheetColumns - 1) + " Ausdrücke).");
  ReplaceFile(path, [&](ByteSink& sink) {
    // The library writes to a file of its own naming only: a scratch file, copied into the
    // new file and removed again.
    // Unnamed where it can be, so that a program killed meanwhile leaves nothing in $TMPDIR.
    const std::string scratchFolder = std::filesystem::temp_directory_path().string();
    Fd folder(::open(scratchFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) throw FileError(CannotCreateText(path, errno));
    TemporaryFile scratch;
    if (const int error = scratch.Create(folder.get(), "zeichwerk-xlsx", 0600))
      throw FileError(CannotCreateText(path, error));
    WriteWorkbook(scratch.Path(scratchFolder), path, table);
    RemoveStaleTemporaries(folder.get());
    if (::lseek(scratch.Fd(), 0, SEEK_SET) != 0) throw FileError(CannotCreateText(path, errno));
    std::uint8_t buffer[65536];
    for (;;) {
      const ssize_t n = ::read(scratch.Fd(), buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw FileError(CannotCreateText(path, errno));
      if (n == 0) break;
      sink.Write(buffer, static_cast<std::size_t>(n));
    }
  });
}

}  // namespace zw
