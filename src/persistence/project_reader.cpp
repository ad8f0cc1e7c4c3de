#include <algorithm>

#include "persistence/project_stream.h"
#include "document/value_limits.h"

namespace zw {
namespace {

using limits::InRange;

// Smallest encodings, used to bound counts before anything is allocated for them.
constexpr std::size_t kMinValueBytes = 2;  // integer 0x02 n, empty string 0x06 00
constexpr std::size_t kMinBooleanBytes = 1;
constexpr std::size_t kMinCommentBytes = 5 * kMinValueBytes + kMinBooleanBytes;
constexpr std::size_t kMinAnimationBytes = 4 * kMinValueBytes + kMinBooleanBytes;
constexpr std::size_t kMinMarkerBytes = sizeof(TGraphPointRecord) + 2 * kMinValueBytes;
constexpr std::size_t kStoredConstants = kConstantCount - 1;

int ReadIndex(TaggedReader& in, int count) {
  std::int32_t i = in.ReadInteger();
  if (!InRange(i, 0, count - 1)) ThrowInvalidValue();
  return i;
}

std::int32_t ReadBounded(TaggedReader& in, std::int32_t lo, std::int32_t hi) {
  std::int32_t v = in.ReadInteger();
  if (!InRange(v, lo, hi)) ThrowInvalidValue();
  return v;
}

void ReadFunctions(TaggedReader& in, ProjectDocument& doc) {
  in.ReadListBegin();
  while (!in.EndOfList()) {
    FunctionSlot& slot = doc.Functions[ReadIndex(in, kSlotCount)];
    slot.Enabled = in.ReadBoolean();
    slot.EntryText = in.ReadString();
  }
  in.ReadListEnd();

  in.ReadListBegin();
  while (!in.EndOfList()) {
    FunctionSlot& slot = doc.Functions[ReadIndex(in, kSlotCount)];
    slot.Color = static_cast<Color>(in.ReadInteger());
    slot.PenStyle = static_cast<std::uint8_t>(ReadBounded(in, 0, limits::kMaxFunctionPenStyle));
    slot.Width = ReadBounded(in, limits::kMinFunctionWidth, limits::kMaxWidth);
  }
  in.ReadListEnd();

  in.ReadListBegin();
  while (!in.EndOfList()) {
    int k = ReadIndex(in, kConstantCount);
    if (k == kConstantX) ThrowInvalidValue();
    doc.Constants[k] = in.ReadFloat();
  }
  in.ReadListEnd();

  in.ReadListBegin();
  while (!in.EndOfList()) {
    FunctionFamily& family = doc.Functions[ReadIndex(in, kSlotCount)].Family;
    family.Active = true;
    family.Parameter = in.ReadChar();
    family.From = in.ReadFloat();
    family.To = in.ReadFloat();
    family.Increment = in.ReadFloat();
    // A family is drawn from From to To in steps of Increment: anything else never ends.
    if (!limits::ValidParameterLetter(family.Parameter) || !std::isfinite(family.From) ||
        !std::isfinite(family.To) || !(family.From <= family.To) ||
        !limits::PositiveFinite(family.Increment))
      ThrowInvalidValue();
  }
  in.ReadListEnd();

  // Loading commits every slot's entry text.
  for (FunctionSlot& slot : doc.Functions) slot.Term = slot.EntryText;
}

void ReadValueTable(TaggedReader& in, ProjectDocument& doc) {
  std::int32_t columns = in.ReadInteger();
  if (columns < 1) ThrowInvalidValue();
  std::size_t expressions = static_cast<std::size_t>(columns - 1);
  in.RequireBytes(expressions, kMinValueBytes);
  for (std::size_t i = 0; i < expressions; ++i)
    doc.ValueTable.Expressions.push_back(in.ReadString());

  std::size_t rows = in.ReadCount(kMinValueBytes);
  for (std::size_t i = 0; i < rows; ++i) doc.ValueTable.XValues.push_back(in.ReadFloat());

  doc.ValueTable.Visible = in.ReadBoolean();
  doc.ValueExpression = in.ReadString();
  doc.FollowExpression = in.ReadString();
}

void ReadLines(TaggedReader& in, std::vector<LineMark>& lines) {
  in.ReadRecords(lines, in.ReadCount(sizeof(LineMark)));
  for (LineMark& line : lines) {
    std::fill(std::begin(line.Pad0), std::end(line.Pad0), 0);
    std::fill(std::begin(line.Pad1), std::end(line.Pad1), 0);
    Real at = line.At;
    // An iterative line repeats at every multiple of At: it needs a positive spacing.
    if (!std::isfinite(at) || line.Iterative > 1 || line.PenStyle > limits::kMaxLinePenStyle ||
        !InRange(line.Width, 0, limits::kMaxWidth) || (line.Iterative && !(at > 0)))
      ThrowInvalidValue();
  }
}

void ReadPoints(TaggedReader& in, ProjectDocument& doc) {
  std::size_t count = in.ReadCount(kMinMarkerBytes);
  for (std::size_t i = 0; i < count; ++i) {
    TGraphPointRecord record;
    in.ReadRaw(&record, sizeof record);  // the string slots are ignored
    if (record.BrushStyle > limits::kMaxPointBrushStyle ||
        !InRange(record.Radius, limits::kMinRadius, limits::kMaxRadius) || record.PenVisible > 1)
      ThrowInvalidValue();
    TGraphPoint point;
    point.BrushStyle = record.BrushStyle;
    point.Radius = record.Radius;
    point.PenVisible = record.PenVisible != 0;
    point.BrushColor = record.BrushColor;
    point.PenColor = record.PenColor;
    point.X = in.ReadString();
    point.Y = in.ReadString();
    doc.Points.push_back(std::move(point));
  }
}

void ReadDifferences(TaggedReader& in, ProjectDocument& doc) {
  in.ReadListBegin();
  int k = 0;
  while (!in.EndOfList()) {
    if (k == kDifferenceCount) ThrowInvalidValue();
    DifferenceFill& fill = doc.Differences[k++];
    fill.Function1 = static_cast<std::uint8_t>(ReadBounded(in, 0, limits::kMaxFillFunction));
    fill.Function2 = static_cast<std::uint8_t>(ReadBounded(in, 0, limits::kMaxFillFunction));
    fill.Color = static_cast<Color>(in.ReadInteger());
    fill.BrushStyle = static_cast<std::uint8_t>(ReadBounded(in, 0, limits::kMaxFillBrushStyle));
  }
  in.ReadListEnd();
}

void ReadFrameGraphs(TaggedReader& in, FrameGraphSet& graphs) {
  in.ReadListBegin();
  while (!in.EndOfList()) {
    const int slot = ReadIndex(in, kSlotCount);
    GraphColumns columns;
    in.ReadRecords(columns, in.ReadCount(sizeof(GraphColumn)));
    for (GraphColumn& c : columns) {
      if (c.Undefined > 1) ThrowInvalidValue();
      std::fill(std::begin(c.Pad0), std::end(c.Pad0), 0);
    }
    graphs.Set(slot, std::move(columns));
  }
  in.ReadListEnd();
  graphs.ShrinkToFit();
}

void ReadFramePolygons(TaggedReader& in, FramePolygonSet& polygons, int differences) {
  in.ReadListBegin();
  int k = 0;
  while (!in.EndOfList()) {
    // A polygon belongs to a used fill entry, which gives its colour and brush.
    if (k == differences) ThrowInvalidValue();
    PixelPolygon polygon;
    in.ReadRecords(polygon, in.ReadCount(sizeof(PixelPolygon::value_type)));
    polygons.Set(k++, std::move(polygon));
  }
  in.ReadListEnd();
  polygons.ShrinkToFit();
}

TAnimation ReadAnimation(TaggedReader& in, int differences, std::size_t markers) {
  TAnimation animation;
  animation.Name = in.ReadString();
  animation.Resolution = ReadBounded(in, limits::kMinResolution, limits::kMaxResolution);
  animation.DelOldGraphs = in.ReadBoolean();
  in.ReadRecords(animation.Steps, in.ReadCount(sizeof(AnimationStep)));
  for (AnimationStep& step : animation.Steps) {
    std::fill(std::begin(step.Pad0), std::end(step.Pad0), 0);
    std::fill(std::begin(step.Pad1), std::end(step.Pad1), 0);
    if (!ValidAnimationStep(step)) ThrowInvalidValue();
  }

  const std::size_t minFrameBytes = 2 + (2 + differences * kMinValueBytes) +
                                    markers * sizeof(FramePoint) +
                                    kStoredConstants * kMinValueBytes;
  // The lists grow as frames are read: memory follows what the file holds, not its count.
  const std::size_t frames = in.ReadCount(minFrameBytes);
  for (std::size_t f = 0; f < frames; ++f) ReadFrameGraphs(in, animation.FrameGraphs.emplace_back());
  for (std::size_t f = 0; f < frames; ++f)
    ReadFramePolygons(in, animation.FrameDifferences.emplace_back(), differences);
  for (std::size_t f = 0; f < frames; ++f) {
    std::vector<FramePoint>& points = animation.FramePoints.emplace_back();
    in.ReadRecords(points, markers);
    for (FramePoint& p : points)
      if (p.Hidden > 1) ThrowInvalidValue();
  }
  for (std::size_t f = 0; f < frames; ++f) {
    FrameConstantTable& constants = animation.FrameConstants.emplace_back();
    for (int k = 0; k < kConstantCount; ++k)
      if (k != kConstantX) constants[k] = in.ReadFloat();
  }
  return animation;
}

void ReadComments(TaggedReader& in, ProjectDocument& doc) {
  std::size_t count = in.ReadCount(kMinCommentBytes);
  for (std::size_t i = 0; i < count; ++i) {
    TComment comment;
    comment.Key = in.ReadString();
    comment.Caption = in.ReadString();
    comment.Text = in.ReadString();
    comment.Date = in.ReadDate();
    comment.Author = in.ReadString();
    comment.EditorOpen = in.ReadBoolean();
    doc.Comments.push_back(std::move(comment));
  }
}

Real ReadPositive(TaggedReader& in) {
  Real v = in.ReadFloat();
  if (!limits::PositiveFinite(v)) ThrowInvalidValue();
  return v;
}

Real ReadFixedDivision(TaggedReader& in) {
  Real v = in.ReadFloat();
  if (!std::isfinite(v) || v < 0) ThrowInvalidValue();
  return v;
}

void ReadView(TaggedReader& in, ProjectDocument& doc) {
  ViewSettings& v = doc.View;
  v.WindowLeft = in.ReadInteger();
  v.WindowTop = in.ReadInteger();
  doc.ConstantsPanelShown = in.ReadBoolean();
  v.Midpoint.X = in.ReadInteger();
  v.Midpoint.Y = in.ReadInteger();
  v.xScale = ReadPositive(in);
  v.yScale = ReadPositive(in);
  v.xAxisDivisions = ReadBounded(in, 0, limits::kMaxDivisions);
  v.yAxisDivisions = ReadBounded(in, 0, limits::kMaxDivisions);
  v.xFixedDivision = ReadFixedDivision(in);
  v.yFixedDivision = ReadFixedDivision(in);
  v.xSubUnit = ReadPositive(in);
  v.ySubUnit = ReadPositive(in);
  v.xPiMode = in.ReadBoolean();
  v.yPiMode = in.ReadBoolean();
  v.BackgroundColor = static_cast<Color>(in.ReadInteger());
  v.AxisColor = static_cast<Color>(in.ReadInteger());
  v.GridColor = static_cast<Color>(in.ReadInteger());
  v.ShowXAxis = in.ReadBoolean();
  v.ShowYAxis = in.ReadBoolean();
  v.AxisLabeling = in.ReadBoolean();
  v.ShowGrid = in.ReadBoolean();
  v.WindowWidth = in.ReadInteger();
  v.WindowHeight = in.ReadInteger();
  if (!limits::ValidWindowSize(v.WindowWidth, v.WindowHeight)) ThrowInvalidValue();
}

}  // namespace

void ReadProjectSections(TaggedReader& in, ProjectDocument& doc) {
  ReadFunctions(in, doc);
  ReadValueTable(in, doc);
  ReadLines(in, doc.HorizontalLines);
  ReadLines(in, doc.VerticalLines);
  ReadPoints(in, doc);
  ReadDifferences(in, doc);

  std::size_t animations = in.ReadCount(kMinAnimationBytes);
  bool anyFrames = false;
  for (std::size_t i = 0; i < animations; ++i) {
    doc.Animations.push_back(ReadAnimation(in, UsedDifferenceCount(doc), doc.Points.size()));
    anyFrames = anyFrames || doc.Animations.back().FrameCount() > 0;
  }
  ReadComments(in, doc);
  ReadView(in, doc);
  doc.FramesCollected = anyFrames;
}

}  // namespace zw
