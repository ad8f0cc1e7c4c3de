#include "persistence/document_json.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "document/numbers.h"
#include "persistence/json_writer.h"

namespace zw {
namespace {

class Json : public JsonWriter {
 public:
  explicit Json(const JsonOptions& options) : options_(options) {}

  void Double(double v) {
    if (!std::isfinite(v)) return String(FormatGeneral(v));  // JSON has no INF or NAN
    Number(FormatGeneral(v));
  }
  void Real(zw::Real v) {
    if (!options_.RawReals) return String(FormatGeneral(v));
    std::uint8_t bytes[10];
    StoreReal10(v, bytes);
    char hex[21];
    for (int i = 0; i < 10; ++i) std::snprintf(hex + 2 * i, 3, "%02x", bytes[9 - i]);
    Open('{');
    Key("value"); String(FormatGeneral(v));
    Key("raw"); String(hex);
    Close('}');
  }

  const JsonOptions& options() const { return options_; }

 private:
  const JsonOptions& options_;
};

void Functions(Json& j, const ProjectDocument& doc) {
  j.Key("functions");
  j.Open('[');
  for (int i = 0; i < kSlotCount; ++i) {
    const FunctionSlot& s = doc.Functions[i];
    j.Open('{');
    j.Key("name"); j.String(std::string(1, static_cast<char>('a' + i)));
    j.Key("term"); j.String(s.Term);
    j.Key("entryText"); j.String(s.EntryText);
    j.Key("enabled"); j.Bool(s.Enabled);
    j.Key("color"); j.Integer(s.Color);
    j.Key("width"); j.Integer(s.Width);
    j.Key("penStyle"); j.Integer(s.PenStyle);
    j.Key("family"); j.Open('{');
    j.Key("active"); j.Bool(s.Family.Active);
    j.Key("parameter"); j.String(s.Family.Parameter ? std::string(1, s.Family.Parameter) : "");
    j.Key("from"); j.Real(s.Family.From);
    j.Key("to"); j.Real(s.Family.To);
    j.Key("increment"); j.Real(s.Family.Increment);
    j.Close('}');
    j.Close('}');
  }
  j.Close(']');
  j.Key("constants");
  j.Open('{');
  for (int k = 0; k < kConstantCount; ++k) {
    if (k == kConstantX) continue;
    const char name[2] = {static_cast<char>('A' + k), 0};
    j.Key(name); j.Real(doc.Constants[k]);
  }
  j.Close('}');
}

void View(Json& j, const ViewSettings& v) {
  j.Key("view"); j.Open('{');
  j.Key("midpoint"); j.Open('['); j.Integer(v.Midpoint.X); j.Integer(v.Midpoint.Y); j.Close(']');
  j.Key("xScale"); j.Real(v.xScale);
  j.Key("yScale"); j.Real(v.yScale);
  j.Key("xAxisDivisions"); j.Integer(v.xAxisDivisions);
  j.Key("yAxisDivisions"); j.Integer(v.yAxisDivisions);
  j.Key("xFixedDivision"); j.Real(v.xFixedDivision);
  j.Key("yFixedDivision"); j.Real(v.yFixedDivision);
  j.Key("xSubUnit"); j.Real(v.xSubUnit);
  j.Key("ySubUnit"); j.Real(v.ySubUnit);
  j.Key("xPiMode"); j.Bool(v.xPiMode);
  j.Key("yPiMode"); j.Bool(v.yPiMode);
  j.Key("backgroundColor"); j.Integer(v.BackgroundColor);
  j.Key("axisColor"); j.Integer(v.AxisColor);
  j.Key("gridColor"); j.Integer(v.GridColor);
  j.Key("showXAxis"); j.Bool(v.ShowXAxis);
  j.Key("showYAxis"); j.Bool(v.ShowYAxis);
  j.Key("axisLabeling"); j.Bool(v.AxisLabeling);
  j.Key("showGrid"); j.Bool(v.ShowGrid);
  j.Key("intricacy"); j.Integer(v.Intricacy);
  j.Key("windowLeft"); j.Integer(v.WindowLeft);
  j.Key("windowTop"); j.Integer(v.WindowTop);
  j.Key("windowWidth"); j.Integer(v.WindowWidth);
  j.Key("windowHeight"); j.Integer(v.WindowHeight);
  j.Close('}');
}

void Lines(Json& j, const char* key, const std::vector<LineMark>& lines) {
  j.Key(key); j.Open('[');
  for (const LineMark& l : lines) {
    j.Open('{');
    j.Key("at"); j.Real(l.At);
    j.Key("color"); j.Integer(l.Color);
    j.Key("width"); j.Integer(l.Width);
    j.Key("iterative"); j.Bool(l.Iterative != 0);
    j.Key("penStyle"); j.Integer(l.PenStyle);
    j.Close('}');
  }
  j.Close(']');
}

void Overlays(Json& j, const ProjectDocument& doc) {
  Lines(j, "horizontalLines", doc.HorizontalLines);
  Lines(j, "verticalLines", doc.VerticalLines);
  j.Key("points"); j.Open('[');
  for (const TGraphPoint& p : doc.Points) {
    j.Open('{');
    j.Key("x"); j.String(p.X);
    j.Key("y"); j.String(p.Y);
    j.Key("brushStyle"); j.Integer(p.BrushStyle);
    j.Key("radius"); j.Integer(p.Radius);
    j.Key("penVisible"); j.Bool(p.PenVisible);
    j.Key("brushColor"); j.Integer(p.BrushColor);
    j.Key("penColor"); j.Integer(p.PenColor);
    j.Close('}');
  }
  j.Close(']');
  j.Key("differences"); j.Open('[');
  for (const DifferenceFill& d : doc.Differences) {
    j.Open('{');
    j.Key("function1"); j.Integer(d.Function1);
    j.Key("function2"); j.Integer(d.Function2);
    j.Key("color"); j.Integer(d.Color);
    j.Key("brushStyle"); j.Integer(d.BrushStyle);
    j.Close('}');
  }
  j.Close(']');
}

void Frames(Json& j, const TAnimation& a) {
  j.Key("frames"); j.Open('[');
  for (std::size_t f = 0; f < a.FrameCount(); ++f) {
    j.Open('{');
    j.Key("graphs"); j.Open('{');
    for (int s = 0; s < kSlotCount; ++s) {
      if (a.FrameGraphs[f][s].empty()) continue;
      const char name[2] = {static_cast<char>('a' + s), 0};
      j.Key(name); j.Open('[');
      for (const GraphColumn& c : a.FrameGraphs[f][s]) {
        if (c.Undefined) j.String("undefined");
        else j.Integer(c.Y);
      }
      j.Close(']');
    }
    j.Close('}');
    j.Key("differences"); j.Open('[');
    for (std::size_t k = 0; k < kDifferenceCount; ++k) {
      const PixelPolygon& polygon = a.FrameDifferences[f][k];
      j.Open('[');
      for (const auto& p : polygon) { j.Open('['); j.Integer(p[0]); j.Integer(p[1]); j.Close(']'); }
      j.Close(']');
    }
    j.Close(']');
    j.Key("points"); j.Open('[');
    for (const FramePoint& p : a.FramePoints[f]) {
      j.Open('{');
      j.Key("hidden"); j.Bool(p.Hidden != 0);
      j.Key("x"); j.Integer(p.X);
      j.Key("y"); j.Integer(p.Y);
      j.Close('}');
    }
    j.Close(']');
    j.Key("constants"); j.Open('[');
    for (int k = 0; k < kConstantCount; ++k)
      if (k != kConstantX) j.Real(a.FrameConstants[f][k]);
    j.Close(']');
    j.Close('}');
  }
  j.Close(']');
}

void Animations(Json& j, const ProjectDocument& doc) {
  j.Key("animations"); j.Open('[');
  for (const TAnimation& a : doc.Animations) {
    j.Open('{');
    j.Key("name"); j.String(a.Name);
    j.Key("resolution"); j.Integer(a.Resolution);
    j.Key("delOldGraphs"); j.Bool(a.DelOldGraphs);
    j.Key("steps"); j.Open('[');
    for (const AnimationStep& s : a.Steps) {
      j.Open('{');
      j.Key("startFrame"); j.Integer(s.StartFrame);
      j.Key("parameter"); j.String(std::string(1, static_cast<char>('A' + s.Parameter)));
      j.Key("startValue"); j.Real(s.StartValue);
      j.Key("increment"); j.Real(s.Increment);
      j.Key("endValue"); j.Real(s.EndValue);
      j.Close('}');
    }
    j.Close(']');
    j.Key("frameCount"); j.Integer(static_cast<long long>(a.FrameCount()));
    if (j.options().CompleteFrames) Frames(j, a);
    j.Close('}');
  }
  j.Close(']');
}

void Rest(Json& j, const ProjectDocument& doc) {
  j.Key("valueTable"); j.Open('{');
  j.Key("expressions"); j.Open('[');
  for (const std::string& e : doc.ValueTable.Expressions) j.String(e);
  j.Close(']');
  j.Key("xValues"); j.Open('[');
  for (zw::Real x : doc.ValueTable.XValues) j.Real(x);
  j.Close(']');
  j.Key("visible"); j.Bool(doc.ValueTable.Visible);
  j.Close('}');
  j.Key("valueExpression"); j.String(doc.ValueExpression);
  j.Key("followExpression"); j.String(doc.FollowExpression);
  j.Key("comments"); j.Open('[');
  for (const TComment& c : doc.Comments) {
    j.Open('{');
    j.Key("key"); j.String(c.Key);
    j.Key("caption"); j.String(c.Caption);
    j.Key("text"); j.String(c.Text);
    j.Key("author"); j.String(c.Author);
    j.Key("date"); j.Double(c.Date);
    j.Key("editorOpen"); j.Bool(c.EditorOpen);
    j.Close('}');
  }
  j.Close(']');
  j.Key("constantsPanelShown"); j.Bool(doc.ConstantsPanelShown);
  j.Key("framesCollected"); j.Bool(doc.FramesCollected);
}

}  // namespace

std::string DocumentToJson(const ProjectDocument& doc, const JsonOptions& options) {
  Json j(options);
  j.Open('{');
  Functions(j, doc);
  View(j, doc.View);
  Overlays(j, doc);
  Rest(j, doc);
  Animations(j, doc);
  j.Close('}');
  return j.str() + "\n";
}

}  // namespace zw
