#include "tools/value_table.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "document/numbers.h"
#include "engine/text_utils.h"
#include "platform/message_service.h"
#include "view/point_order.h"

namespace zw {

namespace {

constexpr const char* kRangeCaption = "Ungültige Angabe";

// Ascending, with NaN (which only a damaged file can bring) last, so that the order is a
// strict weak ordering whatever the list holds.
bool XBefore(Real a, Real b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

}  // namespace

std::string TableNumberText(Real value) { return FormatMaxDecimals(value, 6); }

std::string ShownTableText(const std::string& number) {
  constexpr std::size_t kLongestInFull = 15;
  const std::size_t start = !number.empty() && number[0] == '-' ? 1 : 0;
  std::size_t end = start;
  while (end < number.size() && number[end] >= '0' && number[end] <= '9') ++end;
  if (end - start <= kLongestInFull) return number;
  // The exact expansion reads back as the very value.
  return FormatGeneral(std::strtold(number.c_str(), nullptr));
}

ValueTable::ValueTable(ProjectDocument& doc, const FunctionLibraries* libraries)
    : doc_(doc), libraries_(libraries) {}

EvalEnvironment ValueTable::Environment() const { return {&doc_.Functions, libraries_}; }

std::optional<Real> ValueTable::EvaluateSetting(std::string_view text) const {
  bool undefined = false;
  const Real x = 0;
  const Real value = zw::Evaluate(Environment(), text, undefined, doc_.Constants, x);
  if (undefined) return std::nullopt;
  return value;
}

void ValueTable::SortXValues() {
  std::stable_sort(doc_.ValueTable.XValues.begin(), doc_.ValueTable.XValues.end(), XBefore);
}

std::optional<TableMessage> ValueTable::AddExpression(std::string_view text) {
  if (text.empty()) return TableMessage{"Geben Sie zunächst den hinzuzufügenden Ausdruck an.",
                                        kInvalidInputCaption};
  auto& heads = doc_.ValueTable.Expressions;
  if (std::find(heads.begin(), heads.end(), text) != heads.end())
    return TableMessage{"Der angegebene Ausdruck befindet sich bereits in der Wertetabelle.",
                        kInvalidInputCaption};
  heads.emplace_back(text);
  doc_.Report({ChangeKind::ValueTable});
  return std::nullopt;
}

std::optional<TableMessage> ValueTable::AddXValue(std::string_view text) {
  const std::optional<Real> value = EvaluateSetting(text);
  if (!value) return TableMessage{"Der angegebene x-Wert ist ungültig.", "Ungültiger x-Wert"};
  auto& xs = doc_.ValueTable.XValues;
  if (std::find(xs.begin(), xs.end(), *value) != xs.end())
    return TableMessage{"Der angegebene x-Wert ist bereits in der Liste vorhanden.",
                        "x-Wert bereits vorhanden"};
  xs.push_back(*value);
  SortXValues();
  doc_.Report({ChangeKind::ValueTable});
  return std::nullopt;
}

std::optional<TableMessage> ValueTable::AddXRange(std::string_view fromText,
                                                  std::string_view toText,
                                                  std::string_view stepText) {
  const TableMessage secondInvalid{"Der zweite x-Wert ist ungültig.", kRangeCaption};
  const std::optional<Real> from = EvaluateSetting(fromText);
  if (!from) return TableMessage{"Der erste x-Wert ist ungültig.", kRangeCaption};
  const std::optional<Real> to = EvaluateSetting(toText);
  if (!to) return secondInvalid;
  const std::optional<Real> step = EvaluateSetting(stepText);
  if (!step || *step == 0) {
    if (*to < *from) return secondInvalid;
    return TableMessage{"Die Schrittweite ist ungültig.", kRangeCaption};
  }
  const bool up = *step > 0;
  if (up ? *to < *from : *to > *from) return secondInvalid;

  // The running value by repeated 80-bit addition, collected before anything is added, so
  // that a step too small to move the value or a range too long is refused as a whole.
  std::vector<Real> range;
  for (Real x = *from; up ? x <= *to : x >= *to;) {
    if (range.size() == kMaxRangeValues)
      return TableMessage{"Der Bereich ergibt mehr als 100000 x-Werte.", kRangeCaption};
    range.push_back(x);
    const Real next = x + *step;
    if (next == x)
      return TableMessage{"Die Schrittweite ist zu klein: sie ändert den x-Wert nicht.",
                          kRangeCaption};
    x = next;
  }

  auto& xs = doc_.ValueTable.XValues;
  std::vector<Real> present = xs;
  std::sort(present.begin(), present.end(), XBefore);
  for (Real x : range) {
    if (!std::binary_search(present.begin(), present.end(), x, XBefore)) xs.push_back(x);
  }
  SortXValues();
  doc_.Report({ChangeKind::ValueTable});
  return std::nullopt;
}

bool ValueTable::EditXValue(std::size_t row, std::string_view text) {
  const std::optional<Real> value = EvaluateSetting(text);
  auto& xs = doc_.ValueTable.XValues;
  if (!value || row > xs.size()) return false;
  if (row == xs.size())
    xs.push_back(*value);
  else
    xs[row] = *value;
  SortXValues();
  doc_.Report({ChangeKind::ValueTable});
  return true;
}

void ValueTable::ReplaceExpression(std::size_t column, std::string text) {
  if (column >= ColumnCount()) return;
  doc_.ValueTable.Expressions[column] = std::move(text);
  doc_.Report({ChangeKind::ValueTable});
}

void ValueTable::MoveExpression(std::size_t from, std::size_t to) {
  auto& heads = doc_.ValueTable.Expressions;
  if (from >= heads.size() || to >= heads.size() || from == to) return;
  std::string moved = std::move(heads[from]);
  heads.erase(heads.begin() + static_cast<std::ptrdiff_t>(from));
  heads.insert(heads.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
  doc_.Report({ChangeKind::ValueTable});
}

void ValueTable::DeleteExpression(std::size_t column) {
  auto& heads = doc_.ValueTable.Expressions;
  if (column >= heads.size()) return;
  heads.erase(heads.begin() + static_cast<std::ptrdiff_t>(column));
  doc_.Report({ChangeKind::ValueTable});
}

void ValueTable::DeleteAllXValues() {
  doc_.ValueTable.XValues.clear();
  doc_.Report({ChangeKind::ValueTable});
}

void ValueTable::DeleteXValue(std::size_t row) {
  auto& xs = doc_.ValueTable.XValues;
  if (row >= xs.size()) return;
  xs.erase(xs.begin() + static_cast<std::ptrdiff_t>(row));
  doc_.Report({ChangeKind::ValueTable});
}

bool ValueTable::TogglePoint(std::size_t row, std::size_t column) {
  if (row >= RowCount() || column >= ColumnCount()) return false;
  const Real x = doc_.ValueTable.XValues[row];
  std::string xText = FormatReadBack(x);
  std::string yText = SubstituteLetter(doc_.ValueTable.Expressions[column], 'x', true, x);
  auto& points = doc_.Points;
  const auto same = std::find_if(points.begin(), points.end(), [&](const TGraphPoint& p) {
    return p.X == xText && p.Y == yText;
  });
  const bool add = same == points.end();
  if (add) {
    TGraphPoint point;
    point.X = std::move(xText);
    point.Y = std::move(yText);
    point.BrushStyle = kFillSolid;
    point.Radius = 5;
    point.PenVisible = true;
    point.BrushColor = 0x0000FF;
    point.PenColor = 0x000000;
    points.push_back(std::move(point));
    // The markers stay in the order the points dialog keeps them in.
    SortPoints(points, Environment(), doc_.Constants);
  } else {
    points.erase(same);
  }
  doc_.Report({ChangeKind::Points});
  return add;
}

ValueColumn ValueTable::Evaluate(const std::string& expression) const {
  const std::vector<Real>& xs = doc_.ValueTable.XValues;
  ValueColumn column;
  column.Values.resize(xs.size());
  const auto undefined = std::make_unique<bool[]>(xs.size());
  EvaluateBulkWithinCallBound(Environment(), expression, doc_.Constants, xs.data(), xs.size(), 0,
                              0, column.Values.data(), undefined.get());
  column.Undefined.assign(undefined.get(), undefined.get() + xs.size());
  return column;
}

std::optional<ValueTableTexts> CellTextsOf(const ValueTableContents& contents,
                                           const EvalEnvironment& env,
                                           const ConstantTable& constants,
                                           const std::function<bool()>* stop) {
  const std::vector<Real>& xs = contents.XValues;
  std::vector<Real> values(xs.size());
  const auto undefined = std::make_unique<bool[]>(xs.size());
  ValueTableTexts texts;
  texts.reserve(contents.Expressions.size());
  for (const std::string& expression : contents.Expressions) {
    // Terms cut off by the call bound leave their later cells undefined at once.
    const std::size_t settled = EvaluateBulkWithinCallBound(
        env, expression, constants, xs.data(), xs.size(), 0, 0, values.data(), undefined.get(), stop);
    if (settled < xs.size()) return std::nullopt;
    std::vector<std::string>& cells = texts.emplace_back();
    cells.reserve(xs.size());
    for (std::size_t r = 0; r < xs.size(); ++r)
      cells.push_back(undefined[r] ? kUndefinedText : TableNumberText(values[r]));
  }
  return texts;
}

ValueTableTexts ValueTable::CellTexts() const {
  return *CellTextsOf(doc_.ValueTable, Environment(), doc_.Constants);
}

}  // namespace zw
