#include "view/view_description.h"

#include <algorithm>
#include <cmath>

#include "document/numbers.h"

namespace zw {

namespace {
constexpr const char* kMinus = "\u2212";
constexpr Real kPlainLimit = 1e7L;
constexpr int kMostDecimals = 8;
}  // namespace

std::string SpokenNumber(Real value, Real span) {
  if (!std::isfinite(value)) return FormatGeneral(value);
  int decimals = kMostDecimals;
  if (span > 0 && std::isfinite(span))
    decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(span / 100))), 0, kMostDecimals);
  const Real rounded = std::round(value * std::pow(10.0L, decimals)) / std::pow(10.0L, decimals);
  std::string text =
      std::fabs(value) >= kPlainLimit ? FormatGeneral(value) : FormatMaxDecimals(rounded, decimals);
  if (text == "-0") text = "0";
  std::replace(text.begin(), text.end(), '.', ',');
  if (!text.empty() && text[0] == '-') text = kMinus + text.substr(1);
  return text;
}

std::string DescribeView(const ProjectDocument& doc, SurfaceSize surface) {
  std::string graphs;
  for (int i = 0; i < kSlotCount; ++i) {
    const FunctionSlot& slot = doc.Functions[i];
    if (!slot.Enabled || slot.Term.empty()) continue;
    graphs += graphs.empty() ? "" : "; ";
    graphs += std::string(1, static_cast<char>('a' + i)) + "(x) = " + slot.Term;
  }
  const WorldRegion r = VisibleRegion(doc.View, surface);
  const Real xSpan = r.xTo - r.xFrom;
  const Real ySpan = r.yTo - r.yFrom;
  return (graphs.empty() ? std::string("Keine Graphen") : "Graphen: " + graphs) + ". x von " +
         SpokenNumber(r.xFrom, xSpan) + " bis " + SpokenNumber(r.xTo, xSpan) + ", y von " +
         SpokenNumber(r.yFrom, ySpan) + " bis " + SpokenNumber(r.yTo, ySpan);
}

}  // namespace zw
