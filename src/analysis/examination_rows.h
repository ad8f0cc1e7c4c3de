#pragma once
// The rows the window "Kurvendiskussion" shows for the results of an examination, and the
// text "Kopieren" puts on the clipboard.
#include <optional>
#include <string>
#include <vector>

#include "analysis/slot_examination.h"

namespace zw {

struct ExaminationRow {
  enum class Type { Heading, Point, Value, Stretch, Note } What = Type::Note;
  std::string Label;         // heading text, or the label of a value ("orientiert")
  std::vector<Real> Values;  // Point: x, y; Value: one; Stretch: from, to
  bool Intersection = false; // a point where the two graphs meet
};

// Headings in this order: Nullstellen, Hochpunkte, Tiefpunkte, Wendepunkte, Schnittpunkte
// (with a second graph), Fläche, Nicht definiert (when there are such stretches), then the
// notes; each member of a family under its own heading.
std::vector<ExaminationRow> ExaminationRows(const std::vector<MemberAnalysis>& members,
                                            char parameterLetter, bool withOther);

// The points of the rows, in row order.
std::vector<CurvePoint> RowPoints(const std::vector<ExaminationRow>& rows);

// One line per row, cells separated by tabs, numbers in the read-back form (exact).
std::string CopiedText(const std::vector<ExaminationRow>& rows);

}  // namespace zw
