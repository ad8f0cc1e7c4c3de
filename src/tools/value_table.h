#pragma once
// The value table of a project: its expressions (the value columns) over its sorted x values,
// the operations that add to it and take from it, and the texts of its cells. Plain C++:
// the value-table window, the exports and zeichwerk-cli all work through it.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/project_document.h"
#include "engine/evaluate.h"

namespace zw {

class FunctionLibraries;

inline constexpr const char* kUndefinedText = "nicht definiert";
// A range adds at most this many x values: a larger one would stall the program and the
// file it is saved to; it is refused before anything is added.
inline constexpr std::size_t kMaxRangeValues = 100000;

// A refusal for the user: the text and the caption of a warning box.
struct TableMessage {
  std::string Text;
  std::string Caption;
};

// The values of one expression at every x value of the table, in row order.
struct ValueColumn {
  std::vector<Real> Values;
  std::vector<char> Undefined;  // 1 where the evaluation failed
};

// Cell texts of the value columns: Texts[c][r] for value column c and x value r.
using ValueTableTexts = std::vector<std::vector<std::string>>;

// A table number: "0.######".
std::string TableNumberText(Real value);
// What a cell shows of a table number: the number itself, or for more than 15 digits before
// the point (a 400-digit 1E400) the general format, which keeps the magnitude in view. Other
// texts ("nicht definiert") are shown as they are.
std::string ShownTableText(const std::string& number);

// The texts of every value cell of contents for the slots and constants given. With a stop,
// asked between pieces of evaluations: nullopt once it said so.
std::optional<ValueTableTexts> CellTextsOf(const ValueTableContents& contents,
                                           const EvalEnvironment& env,
                                           const ConstantTable& constants,
                                           const std::function<bool()>* stop = nullptr);

class ValueTable {
 public:
  ValueTable(ProjectDocument& doc, const FunctionLibraries* libraries);

  const ValueTableContents& Contents() const { return doc_.ValueTable; }
  std::size_t RowCount() const { return doc_.ValueTable.XValues.size(); }
  std::size_t ColumnCount() const { return doc_.ValueTable.Expressions.size(); }

  // Adding; each returns the message of a refusal (nothing changed then) or nullopt.
  std::optional<TableMessage> AddExpression(std::string_view text);
  std::optional<TableMessage> AddXValue(std::string_view text);
  // From, to and step. Descending ranges (a negative step with "to" below "from") count
  // downwards.
  std::optional<TableMessage> AddXRange(std::string_view from, std::string_view to,
                                        std::string_view step);
  // The x value of row (0-based) replaced by the value of text, or appended for row ==
  // RowCount(); no duplicate check. False (nothing changed) when text does not evaluate.
  bool EditXValue(std::size_t row, std::string_view text);

  // Value column c (0-based) gets a new head; no check.
  void ReplaceExpression(std::size_t column, std::string text);
  // Value column from moves to position to (both 0-based among the value columns).
  void MoveExpression(std::size_t from, std::size_t to);
  void DeleteExpression(std::size_t column);
  void DeleteAllXValues();
  void DeleteXValue(std::size_t row);

  // The point marker of a cell: X is the x value in the text that reads back to it, Y the expression
  // with x replaced by it. An existing marker with exactly these texts is removed, else one
  // is appended. Returns true when one was added.
  bool TogglePoint(std::size_t row, std::size_t column);

  // Evaluates expression at every x value.
  ValueColumn Evaluate(const std::string& expression) const;
  // The texts of every value cell ("nicht definiert" or the table number).
  ValueTableTexts CellTexts() const;
  const ConstantTable& Constants() const { return doc_.Constants; }

  EvalEnvironment Environment() const;

 private:
  // An expression as an x value (x = 0, no family parameter); nullopt when undefined.
  std::optional<Real> EvaluateSetting(std::string_view text) const;
  void SortXValues();

  ProjectDocument& doc_;
  const FunctionLibraries* libraries_;
};

}  // namespace zw
