#include "view/pointer_logic.h"

#include <cmath>
#include <initializer_list>
#include <string_view>

#include "document/numbers.h"
#include "view/sample_source.h"

namespace zw {
namespace {

// Appends the pieces in order (operator+ chains trip a false -Wrestrict in GCC 12).
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (std::string_view piece : pieces) text.append(piece);
  return text;
}

// "0.000" of value / unit, with "*Pi" or "*unit" when the unit is not 1.
std::string SubUnitPart(Real value, Real unit, bool piMode) {
  if (unit == 1) return FormatFixed3(value);
  return Join({FormatFixed3(value / unit), "*", piMode ? std::string("Pi") : FormatGeneral(unit)});
}

std::string ValuePanel(const ProjectDocument& doc, const EvalEnvironment& env, Real x) {
  if (doc.ValueExpression.empty()) return {};
  const std::optional<Real> value = EvaluateOrNone(env, doc.ValueExpression, doc.Constants, x);
  return Join({doc.ValueExpression, " = ",
               value ? FormatMaxDecimals(*value, 3) : std::string("nicht definiert")});
}

}  // namespace

StatusTexts ComputeStatus(const ProjectDocument& doc, const EvalEnvironment& env, PixelPoint p) {
  const ViewSettings& view = doc.View;
  const std::int64_t dx = static_cast<std::int64_t>(p.X) - view.Midpoint.X;
  const std::int64_t dy = static_cast<std::int64_t>(view.Midpoint.Y) - p.Y;
  const Real x = dx / view.xScale;
  const Real y = dy / view.yScale;
  StatusTexts t;
  t.Panels[0] = Join({"(", FormatFixed3(x), " | ", FormatFixed3(y), ")"});
  t.Panels[1] = Join({"(", std::to_string(dx), " | ", std::to_string(dy), ")"});
  if (view.xSubUnit != 1 || view.ySubUnit != 1)
    t.Panels[2] = Join({"(", SubUnitPart(x, view.xSubUnit, view.xPiMode), "|",
                        SubUnitPart(y, view.ySubUnit, view.yPiMode), ")"});
  t.Panels[3] = ValuePanel(doc, env, x);
  return t;
}

std::optional<VerticalAdjustment> AdjustVertically(const ViewSettings& view, SurfaceSize surface,
                                                   Real v) {
  const Real offset = v * view.yScale;
  const Real h = RoundHalfEven(view.Midpoint.Y - offset);
  if (std::isnan(h)) return std::nullopt;
  if (h < 0) return VerticalAdjustment{SaturatedRound(offset), 0};
  if (h >= surface.Height)
    return VerticalAdjustment{SaturatedRound(offset + surface.Height - 1), surface.Height - 1};
  return VerticalAdjustment{std::nullopt, static_cast<std::int32_t>(h)};
}

std::string UndefinedAtMessage(int slot, Real x) {
  const char letter[2] = {static_cast<char>('a' + slot), 0};
  return Join({"Die Funktion ", letter, " ist an der Stelle x = ", FormatMaxDecimals(x, 3),
               " nicht definiert."});
}

}  // namespace zw
