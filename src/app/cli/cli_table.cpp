// zeichwerk-cli table IN [--separator C] [--xlsx FILE]: the project's value table as the
// text export writes it, on stdout, or as the spreadsheet export writes it.
#include <cstdio>
#include <optional>
#include <string>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "engine/function_libraries.h"
#include "persistence/project_file.h"
#include "tools/value_table_export.h"

namespace zw::cli {

namespace {

constexpr const char* kCommand = "table";
constexpr const char* kTableHelp =
    "usage: zeichwerk-cli table IN.plt [--separator C] [--xlsx FILE]\n"
    "Writes the project's value table as the text export does (one line per x value,\n"
    "CR LF, values as 0.######, \"nicht definiert\" where undefined) on stdout.\n"
    "  --separator C   the field separator, one character (default: tab)\n"
    "  --xlsx FILE     write the table as an .xlsx workbook instead; nothing on stdout\n";

// One character, which may take several bytes in UTF-8.
bool IsOneCharacter(const std::string& text) {
  if (text.empty()) return false;
  std::size_t characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;
  return characters == 1;
}

}  // namespace

int RunTable(const Args& args) {
  std::optional<std::string> input, separator, xlsx;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      std::fputs(kTableHelp, stdout);
      return 0;
    }
    if (arg == "--separator" || arg == "--xlsx") {
      if (i + 1 >= args.size()) return UsageError(kCommand, NeedsValueText(arg));
      std::optional<std::string>& target = arg == "--xlsx" ? xlsx : separator;
      if (target) return UsageError(kCommand, arg + " ist zweimal angegeben");
      target = args[++i];
    } else if (arg.starts_with("--")) {
      return UsageError(kCommand, UnknownOptionText(arg));
    } else if (input) {
      return UsageError(kCommand, "unerwartetes Argument " + arg);
    } else {
      input = arg;
    }
  }
  if (!input) return UsageError(kCommand, "IN.plt fehlt");
  // A line break would make a row of the table two lines.
  if (separator && (!IsOneCharacter(*separator) || *separator == "\n" || *separator == "\r"))
    return UsageError(kCommand, "--separator nimmt genau ein Zeichen, keinen Zeilenumbruch");
  if (xlsx && xlsx->empty()) return UsageError(kCommand, "--xlsx braucht einen Dateinamen");

  ProjectDocument doc;
  try {
    LoadProject(*input, doc);
  } catch (const std::exception& failure) {
    return LoadFailure(kCommand, *input, failure.what());
  }
  FunctionLibraries libraries;
  libraries.LoadDefault();
  WarnAboutLibraries(libraries);
  const ValueTable table(doc, &libraries);
  try {
    if (xlsx) {
      WriteValueTableXlsx(*xlsx, table);
    } else {
      const std::string text =
          ValueTableText(table.Contents(), table.CellTexts(), separator.value_or("\t"));
      return WriteOut(kCommand, text);
    }
  } catch (const std::exception& failure) {
    return Failure(kCommand, failure.what());
  }
  return 0;
}

}  // namespace zw::cli
