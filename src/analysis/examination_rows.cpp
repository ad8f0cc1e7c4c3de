#include "analysis/examination_rows.h"

#include "document/numbers.h"

namespace zw {
namespace {

void AddPoints(std::vector<ExaminationRow>& rows, const char* heading,
               const std::vector<CurvePoint>& points, bool intersection = false) {
  rows.push_back({ExaminationRow::Type::Heading,
                  std::string(heading) + " (" + std::to_string(points.size()) + ")", {}, false});
  for (const CurvePoint& p : points)
    rows.push_back({ExaminationRow::Type::Point, "", {p.X, p.Y}, intersection});
  if (points.empty()) rows.push_back({ExaminationRow::Type::Note, "keine", {}, false});
}

void AddMember(std::vector<ExaminationRow>& rows, const CurveAnalysis& r, bool withOther) {
  AddPoints(rows, "Nullstellen", r.Zeros);
  AddPoints(rows, "Hochpunkte", r.Maxima);
  AddPoints(rows, "Tiefpunkte", r.Minima);
  AddPoints(rows, "Wendepunkte", r.Inflections);
  if (withOther) AddPoints(rows, "Schnittpunkte", r.Intersections, true);
  rows.push_back({ExaminationRow::Type::Heading, "Fläche", {}, false});
  if (r.Area) {
    rows.push_back({ExaminationRow::Type::Value, "orientiert", {r.Area->Signed}, false});
    rows.push_back({ExaminationRow::Type::Value, "Betrag", {r.Area->Absolute}, false});
  } else {
    rows.push_back({ExaminationRow::Type::Note, r.NoAreaReason, {}, false});
  }
  if (!r.Undefined.empty()) {
    rows.push_back({ExaminationRow::Type::Heading,
                    "Nicht definiert (" + std::to_string(r.Undefined.size()) + ")", {}, false});
    for (const UndefinedStretch& s : r.Undefined)
      rows.push_back({ExaminationRow::Type::Stretch, "von ... bis", {s.From, s.To}, false});
  }
  for (const std::string& note : r.Notes)
    rows.push_back({ExaminationRow::Type::Note, note, {}, false});
}

}  // namespace

std::vector<ExaminationRow> ExaminationRows(const std::vector<MemberAnalysis>& members,
                                            char parameterLetter, bool withOther) {
  std::vector<ExaminationRow> rows;
  for (const MemberAnalysis& member : members) {
    if (member.Parameter) {
      std::string heading(1, parameterLetter);
      heading += " = ";
      heading += FormatGeneral(*member.Parameter);
      rows.push_back({ExaminationRow::Type::Heading, heading, {}, false});
    }
    AddMember(rows, member.Result, withOther);
  }
  return rows;
}

std::vector<CurvePoint> RowPoints(const std::vector<ExaminationRow>& rows) {
  std::vector<CurvePoint> points;
  for (const ExaminationRow& row : rows)
    if (row.What == ExaminationRow::Type::Point) points.push_back({row.Values[0], row.Values[1]});
  return points;
}

std::string CopiedText(const std::vector<ExaminationRow>& rows) {
  std::string text;
  for (const ExaminationRow& row : rows) {
    text += row.Label;
    for (const Real v : row.Values) {
      text += '\t';
      text += FormatReadBack(v);
    }
    text += "\n";
  }
  return text;
}

}  // namespace zw
