#include <algorithm>
#include <array>

#include "persistence/project_stream.h"

namespace zw {
namespace {

void WriteFunctions(TaggedWriter& out, const ProjectDocument& doc) {
  out.WriteListBegin();
  for (int i = 0; i < kSlotCount; ++i) {
    const FunctionSlot& slot = doc.Functions[i];
    if (slot.EntryText.empty()) continue;
    out.WriteInteger(i);
    out.WriteBoolean(slot.Enabled);
    out.WriteString(slot.EntryText);
  }
  out.WriteListEnd();

  out.WriteListBegin();
  for (int i = 0; i < kSlotCount; ++i) {
    const FunctionSlot& slot = doc.Functions[i];
    if (slot.Color == doc.DefaultSlotColors[i] && slot.PenStyle == 0 && slot.Width == 1) continue;
    out.WriteInteger(i);
    out.WriteInteger(static_cast<std::int32_t>(slot.Color));
    out.WriteInteger(slot.PenStyle);
    out.WriteInteger(slot.Width);
  }
  out.WriteListEnd();

  out.WriteListBegin();
  for (int k = 0; k < kConstantCount; ++k) {
    if (k == kConstantX || doc.Constants[k] == 0) continue;
    out.WriteInteger(k);
    out.WriteFloat(doc.Constants[k]);
  }
  out.WriteListEnd();

  out.WriteListBegin();
  for (int i = 0; i < kSlotCount; ++i) {
    const FunctionFamily& family = doc.Functions[i].Family;
    if (!family.Active) continue;
    out.WriteInteger(i);
    out.WriteChar(family.Parameter);
    out.WriteFloat(family.From);
    out.WriteFloat(family.To);
    out.WriteFloat(family.Increment);
  }
  out.WriteListEnd();
}

void WriteValueTable(TaggedWriter& out, const ProjectDocument& doc) {
  out.WriteInteger(static_cast<std::int32_t>(doc.ValueTable.Expressions.size() + 1));
  for (const std::string& e : doc.ValueTable.Expressions) out.WriteString(e);
  out.WriteInteger(static_cast<std::int32_t>(doc.ValueTable.XValues.size()));
  for (Real x : doc.ValueTable.XValues) out.WriteFloat(x);
  out.WriteBoolean(doc.ValueTable.Visible);
  out.WriteString(doc.ValueExpression);
  out.WriteString(doc.FollowExpression);
}

void WriteLines(TaggedWriter& out, const std::vector<LineMark>& lines) {
  out.WriteInteger(static_cast<std::int32_t>(lines.size()));
  for (LineMark line : lines) {
    std::fill(std::begin(line.Pad0), std::end(line.Pad0), 0);
    std::fill(std::begin(line.Pad1), std::end(line.Pad1), 0);
    out.WriteRaw(&line, sizeof line);
  }
}

void WritePoints(TaggedWriter& out, const ProjectDocument& doc) {
  out.WriteInteger(static_cast<std::int32_t>(doc.Points.size()));
  for (const TGraphPoint& point : doc.Points) {
    TGraphPointRecord record;  // string slots and padding zero
    record.BrushStyle = point.BrushStyle;
    record.Radius = point.Radius;
    record.PenVisible = point.PenVisible ? 1 : 0;
    record.BrushColor = point.BrushColor;
    record.PenColor = point.PenColor;
    out.WriteRaw(&record, sizeof record);
    out.WriteString(point.X);
    out.WriteString(point.Y);
  }
}

void WriteDifferences(TaggedWriter& out, const ProjectDocument& doc) {
  out.WriteListBegin();
  for (int k = 0; k < UsedDifferenceCount(doc); ++k) {
    const DifferenceFill& fill = doc.Differences[k];
    out.WriteInteger(fill.Function1);
    out.WriteInteger(fill.Function2);
    out.WriteInteger(static_cast<std::int32_t>(fill.Color));
    out.WriteInteger(fill.BrushStyle);
  }
  out.WriteListEnd();
}

// Columns go out in chunks with their padding cleared.
void WriteColumns(TaggedWriter& out, const GraphColumns& columns) {
  std::array<GraphColumn, 4096> chunk;
  for (std::size_t start = 0; start < columns.size(); start += chunk.size()) {
    std::size_t n = std::min(chunk.size(), columns.size() - start);
    for (std::size_t i = 0; i < n; ++i) {
      chunk[i] = GraphColumn{};
      chunk[i].Y = columns[start + i].Y;
      chunk[i].Undefined = columns[start + i].Undefined ? 1 : 0;
    }
    out.WriteRaw(chunk.data(), n * sizeof(GraphColumn));
  }
}

void WriteAnimation(TaggedWriter& out, const TAnimation& animation, int differences,
                    std::size_t markers, bool withFrames) {
  out.WriteString(animation.Name);
  out.WriteInteger(animation.Resolution);
  out.WriteBoolean(animation.DelOldGraphs);
  out.WriteInteger(static_cast<std::int32_t>(animation.Steps.size()));
  for (AnimationStep step : animation.Steps) {
    std::fill(std::begin(step.Pad0), std::end(step.Pad0), 0);
    std::fill(std::begin(step.Pad1), std::end(step.Pad1), 0);
    out.WriteRaw(&step, sizeof step);
  }
  // The four frame arrays have one length; the shortest one bounds what is written.
  std::size_t frames = std::min({animation.FrameGraphs.size(), animation.FrameDifferences.size(),
                                 animation.FramePoints.size(), animation.FrameConstants.size()});
  if (!withFrames) frames = 0;
  out.WriteInteger(static_cast<std::int32_t>(frames));
  for (std::size_t f = 0; f < frames; ++f) {
    out.WriteListBegin();
    for (int j = 0; j < kSlotCount; ++j) {
      const GraphColumns& columns = animation.FrameGraphs[f][j];
      if (columns.empty()) continue;
      out.WriteInteger(j);
      out.WriteInteger(static_cast<std::int32_t>(columns.size()));
      WriteColumns(out, columns);
    }
    out.WriteListEnd();
  }
  for (std::size_t f = 0; f < frames; ++f) {
    out.WriteListBegin();
    for (int k = 0; k < differences; ++k) {
      const PixelPolygon& polygon = animation.FrameDifferences[f][k];
      out.WriteInteger(static_cast<std::int32_t>(polygon.size()));
      out.WriteRaw(polygon.data(), polygon.size() * sizeof(PixelPolygon::value_type));
    }
    out.WriteListEnd();
  }
  // No count is stored: each frame holds exactly one point per marker. A frame whose array
  // does not match is cut or filled with hidden points so that the file stays readable.
  for (std::size_t f = 0; f < frames; ++f) {
    const std::vector<FramePoint>& points = animation.FramePoints[f];
    for (std::size_t p = 0; p < markers; ++p) {
      FramePoint point;
      point.Hidden = 1;
      if (p < points.size()) {
        point = points[p];
        point.Hidden = point.Hidden ? 1 : 0;
      }
      out.WriteRaw(&point, sizeof point);
    }
  }
  for (std::size_t f = 0; f < frames; ++f)
    for (int k = 0; k < kConstantCount; ++k)
      if (k != kConstantX) out.WriteFloat(animation.FrameConstants[f][k]);
}

void WriteComments(TaggedWriter& out, const ProjectDocument& doc) {
  out.WriteInteger(static_cast<std::int32_t>(doc.Comments.size()));
  for (const TComment& comment : doc.Comments) {
    out.WriteString(comment.Key);
    out.WriteString(comment.Caption);
    out.WriteString(comment.Text);
    out.WriteDate(comment.Date);
    out.WriteString(comment.Author);
    out.WriteBoolean(comment.EditorOpen);
  }
}

void WriteView(TaggedWriter& out, const ProjectDocument& doc) {
  const ViewSettings& v = doc.View;
  out.WriteInteger(v.WindowLeft);
  out.WriteInteger(v.WindowTop);
  out.WriteBoolean(doc.ConstantsPanelShown);
  out.WriteInteger(v.Midpoint.X);
  out.WriteInteger(v.Midpoint.Y);
  out.WriteFloat(v.xScale);
  out.WriteFloat(v.yScale);
  out.WriteInteger(v.xAxisDivisions);
  out.WriteInteger(v.yAxisDivisions);
  out.WriteFloat(v.xFixedDivision);
  out.WriteFloat(v.yFixedDivision);
  out.WriteFloat(v.xSubUnit);
  out.WriteFloat(v.ySubUnit);
  out.WriteBoolean(v.xPiMode);
  out.WriteBoolean(v.yPiMode);
  out.WriteInteger(static_cast<std::int32_t>(v.BackgroundColor));
  out.WriteInteger(static_cast<std::int32_t>(v.AxisColor));
  out.WriteInteger(static_cast<std::int32_t>(v.GridColor));
  out.WriteBoolean(v.ShowXAxis);
  out.WriteBoolean(v.ShowYAxis);
  out.WriteBoolean(v.AxisLabeling);
  out.WriteBoolean(v.ShowGrid);
  out.WriteInteger(v.WindowWidth);
  out.WriteInteger(v.WindowHeight);
}

}  // namespace

int UsedDifferenceCount(const ProjectDocument& doc) {
  int n = 0;
  while (n < kDifferenceCount && doc.Differences[n].Used()) ++n;
  return n;
}

void WriteProjectSections(TaggedWriter& out, const ProjectDocument& doc, bool withFrames) {
  WriteFunctions(out, doc);
  WriteValueTable(out, doc);
  WriteLines(out, doc.HorizontalLines);
  WriteLines(out, doc.VerticalLines);
  WritePoints(out, doc);
  WriteDifferences(out, doc);
  out.WriteInteger(static_cast<std::int32_t>(doc.Animations.size()));
  for (const TAnimation& animation : doc.Animations)
    WriteAnimation(out, animation, UsedDifferenceCount(doc), doc.Points.size(), withFrames);
  WriteComments(out, doc);
  WriteView(out, doc);
  out.Flush();
}

}  // namespace zw
