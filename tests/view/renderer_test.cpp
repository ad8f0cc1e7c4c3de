#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "view/curves.h"
#include "view/plot_renderer.h"
#include "canvas_helpers.h"

namespace zw {
namespace {

using testing::HasSegment;
using testing::Segments;

// A document with nothing but the graphs and overlays a test adds; axes hidden.
struct Scene {
  ProjectDocument doc;
  CacheSet caches{601};
  SampleCounter counter;
  RenderRequest request;

  Scene() {
    doc.View.ShowXAxis = false;
    doc.View.ShowYAxis = false;
    request.Width = request.SurfaceWidth = 600;
    request.Height = request.SurfaceHeight = 581;
  }
  FunctionSlot& Slot(int s, std::string term) {
    FunctionSlot& slot = doc.Functions[s];
    slot.EntryText = term;
    slot.Term = std::move(term);
    slot.Enabled = true;
    return slot;
  }
  RecordingCanvas Render() {
    RecordingCanvas canvas;
    const EvalEnvironment env{&doc.Functions, nullptr};
    PlotRenderer(canvas, request, doc, env, &caches, &counter);
    return canvas;
  }
};

// Columns of a recorded graph: the MoveTo points and LineTo end points, in order.
std::vector<CanvasPoint> GraphPoints(const RecordingCanvas& canvas) {
  std::vector<CanvasPoint> points;
  for (const CanvasCall& call : canvas.Calls()) {
    if (call.Kind == CallKind::MoveTo) points.push_back(call.Points[0]);
    if (call.Kind == CallKind::LineTo) points.push_back(call.Points[1]);
  }
  return points;
}

TEST(Renderer, FinenessSelectsTheSampledColumns) {
  struct Case { int width, intricacy, count, step, last; };
  const Case cases[] = {
      {600, 100, 601, 1, 600}, {600, 50, 301, 2, 600}, {600, 1, 7, 100, 600},
      {599, 50, 300, 2, 598},  // n = 299.5: column 599 gets no sample
      {600, 0, 7, 100, 600},   // bounded to 1
  };
  for (const Case& c : cases) {
    Scene s;
    s.Slot(0, "x");
    s.request.Width = s.request.SurfaceWidth = c.width;
    s.request.Intricacy = c.intricacy;
    const std::vector<CanvasPoint> points = GraphPoints(s.Render());
    ASSERT_EQ(points.size(), static_cast<std::size_t>(c.count)) << c.width << " " << c.intricacy;
    for (std::size_t i = 0; i < points.size(); ++i)
      EXPECT_EQ(points[i].X, static_cast<int>(i) * c.step);
    EXPECT_EQ(points.back().X, c.last);
    EXPECT_EQ(s.counter.Evaluated, static_cast<std::uint64_t>(c.count));
  }
}

TEST(Renderer, GraphRowsPenAndGaps) {
  Scene s;
  FunctionSlot& a = s.Slot(0, "x^0.5");
  a.Color = 0x0000FF;
  a.Width = 3;
  a.PenStyle = 1;
  const RecordingCanvas canvas = s.Render();
  const auto moves = canvas.CallsOf(CallKind::MoveTo);
  ASSERT_EQ(moves.size(), 1u);  // nothing left of x = 0
  EXPECT_EQ(moves[0].Points[0], (CanvasPoint{300, 290}));
  EXPECT_TRUE(HasSegment(canvas, {349, 241}, {350, 240}));  // 290 - 50 * sqrt(0.98) = 240.5
  const auto lines = canvas.CallsOf(CallKind::LineTo);
  EXPECT_EQ(lines.back().Points[1], (CanvasPoint{600, 290 - 122}));  // Round(50 * sqrt(6))
  EXPECT_EQ(lines[0].Pen, (PenState{0x0000FF, 3, PenStyle::Dash}));
}

TEST(Renderer, PoleBetweenColumnsIsOneClampedLine) {
  Scene s;
  s.Slot(0, "1/(x-0.01)").Width = 2;
  const RecordingCanvas canvas = s.Render();
  // x = 0 gives -100 (row 5290, limited to 581 + 2); x = 0.02 gives 100 (limited to -3).
  EXPECT_TRUE(HasSegment(canvas, {300, 583}, {301, -3}));
  EXPECT_EQ(canvas.CallsOf(CallKind::MoveTo).size(), 1u);
}

TEST(Renderer, RowBeyondTheIntegerRangeIsAnUndefinedSampleThatStaysInTheCache) {
  Scene s;
  s.Slot(0, "10^18");  // about 5e19 pixels above the origin
  s.Slot(1, "x");
  const RecordingCanvas first = s.Render();
  EXPECT_EQ(GraphPoints(first).size(), 601u);  // only b is drawn
  EXPECT_TRUE(s.caches.Graph(0).At(400)->Filled);
  EXPECT_TRUE(s.caches.Graph(0).At(400)->None);
  const std::uint64_t evaluated = s.counter.Evaluated;
  EXPECT_EQ(GraphPoints(s.Render()).size(), 601u);
  EXPECT_EQ(s.counter.Evaluated, evaluated);
}

TEST(Renderer, FamilyDrawsOneGraphPerMemberWithTolerantEnd) {
  Scene s;
  FunctionSlot& f = s.Slot(5, "k*x");
  f.Family = {true, 'k', 0, 1, 0.1L};
  EXPECT_EQ(s.Render().CallsOf(CallKind::MoveTo).size(), 11u);
  EXPECT_EQ(s.caches.FamilyCount(5), 11u);
  EXPECT_EQ(FamilyMemberCount(f.Family), 11);
}

// A file may hold families of any size: every member is drawn until the members of all
// families together reach the work bound, past which the first ones are drawn and the
// picture says how many. Before, a family of more than 1000 members drew nothing at all.
TEST(Renderer, FamilyMembersAreDrawnWithinTheWorkBound) {
  struct Case {
    const char* what;
    FunctionFamily first, second;  // of slots a and c
    std::int64_t drawn;
    bool cut;
  };
  const std::int64_t fit = kMaxFamilySamples / 601;  // members of 601 samples each
  const Case cases[] = {
      {"1001 members", {true, 'k', 0, 1000, 1}, {}, 1001, false},
      {"a million", {true, 'k', 0, 1, 1e-6L}, {}, fit, true},
      {"a step that does not move", {true, 'k', 1, 1, 4.9e-324L}, {}, fit, true},
      {"two share the bound", {true, 'k', 0, 5000, 1}, {true, 'k', 0, 5000, 1}, fit, true},
      {"two that fit", {true, 'k', 0, 2000, 1}, {true, 'k', 0, 1000, 1}, 3002, false},
  };
  for (const Case& c : cases) {
    Scene s;
    // Defined at x = 0 only: one MoveTo per member, no segments to record.
    s.Slot(0, "k+(-x*x)^0.5").Family = c.first;
    if (c.second.Active) s.Slot(2, "k+(-x*x)^0.5").Family = c.second;
    const PictureWork planned = PlannedPictureWork(s.request, s.doc);
    const RecordingCanvas canvas = s.Render();
    EXPECT_EQ(static_cast<std::int64_t>(canvas.CallsOf(CallKind::MoveTo).size()), c.drawn) << c.what;
    EXPECT_EQ(planned.FamilyMembersDrawn, c.drawn) << c.what;
    EXPECT_EQ(planned.FamiliesCut, c.cut) << c.what;
    EXPECT_EQ(PictureWorkNotice(planned).empty(), !c.cut) << c.what;
    EXPECT_LE(s.counter.Evaluated, static_cast<std::uint64_t>(kMaxFamilySamples)) << c.what;
  }
  Scene s;
  s.Slot(0, "k*x").Family = {true, 'k', 0, 1, 1e-6L};
  EXPECT_EQ(PictureWorkNotice(PlannedPictureWork(s.request, s.doc)),
            "Nur die ersten " + std::to_string(fit) +
                " Graphen der Scharen gezeichnet (Rechengrenze eines Bildes).");
}

TEST(Renderer, FamiliesBreakingTheInvariantsAreSkipped) {
  const FunctionFamily cases[] = {
      {true, 'k', 2, 1, 0.1L},       // From > To
      {true, 'k', 0, 1, 0},          // no increment
      {true, 'k', 0, 1, -1},
      {true, 'k', 0, INFINITY, 1},
  };
  for (const FunctionFamily& family : cases) {
    Scene s;
    s.Slot(0, "k*x").Family = family;
    EXPECT_TRUE(s.Render().CallsOf(CallKind::MoveTo).empty());
    EXPECT_EQ(FamilyMemberCount(family), 0);
  }
}

TEST(Renderer, FillNarrowsToTheAxisWhereAFunctionIsUndefined) {
  Scene s;
  s.Slot(0, "x^0.5").Enabled = false;  // fills do not need the graph drawn
  s.doc.Differences[0] = {1, 0, 0x00FF00, 5};
  const RecordingCanvas canvas = s.Render();
  const auto polygons = canvas.CallsOf(CallKind::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  const std::vector<CanvasPoint>& p = polygons[0].Points;
  ASSERT_EQ(p.size(), 1202u);
  EXPECT_EQ(p[100], (CanvasPoint{100, 290}));
  EXPECT_EQ(p[1201 - 100], (CanvasPoint{100, 290}));
  EXPECT_EQ(p[350], (CanvasPoint{350, 240}));
  EXPECT_EQ(p[1201 - 350], (CanvasPoint{350, 290}));
  EXPECT_EQ(polygons[0].Brush, (BrushState{0x00FF00, BrushStyle::Horizontal}));
  EXPECT_EQ(polygons[0].Pen.Style, PenStyle::Clear);
  // The fill filled the slot's cache: drawing the graph now evaluates nothing new.
  const std::uint64_t evaluated = s.counter.Evaluated;
  s.doc.Functions[0].Enabled = true;
  s.Render();
  EXPECT_EQ(s.counter.Evaluated, evaluated);
}

TEST(Renderer, HorizontalAndVerticalLines) {
  Scene s;
  s.request.Height = s.request.SurfaceHeight = 580;  // y from -5.8 to 5.8
  s.doc.View.Midpoint = {300, 290};
  LineMark every;
  every.At = 1;
  every.Iterative = 1;
  every.Color = 0x123456;
  s.doc.HorizontalLines = {every};
  RecordingCanvas canvas = s.Render();
  std::vector<int> rows;
  for (const auto& seg : Segments(canvas)) rows.push_back(seg.From.Y);
  EXPECT_EQ(rows, (std::vector<int>{40, 90, 140, 190, 240, 290, 340, 390, 440, 490, 540}));
  EXPECT_TRUE(HasSegment(canvas, {0, 40}, {600, 40}));

  struct Case { Real at; bool drawn; };
  const Case single[] = {{5.8L, true}, {-5.8L, true}, {5.82L, false}, {-5.82L, false}};
  for (const Case& c : single) {
    LineMark line;
    line.At = c.at;
    s.doc.HorizontalLines = {line};
    EXPECT_EQ(Segments(s.Render()).size(), c.drawn ? 1u : 0u) << static_cast<double>(c.at);
  }

  s.doc.HorizontalLines.clear();
  every.At = 2;
  s.doc.VerticalLines = {every};
  std::vector<int> columns;
  for (const auto& seg : Segments(s.Render())) columns.push_back(seg.From.X);
  EXPECT_EQ(columns, (std::vector<int>{0, 100, 200, 300, 400, 500, 600}));
}

TEST(Renderer, RepeatedLinesWithBrokenOrTinySpacingAreBounded) {
  Scene s;
  LineMark line;
  line.Iterative = 1;
  for (Real at : {Real(0), Real(-1), Real(1e-15L)}) {
    line.At = at;
    s.doc.HorizontalLines = {line};
    s.doc.VerticalLines = {line};
    EXPECT_LT(Segments(s.Render()).size(), 10000u);
  }
}

TEST(Renderer, RepeatedLinesAtATinySpacingCoverEveryPixel) {
  Scene s;
  LineMark line;
  line.Iterative = 1;
  line.At = 1e-15L;
  s.doc.VerticalLines = {line};
  std::set<int> columns;
  for (const auto& seg : Segments(s.Render())) columns.insert(seg.From.X);
  EXPECT_EQ(columns.size(), static_cast<std::size_t>(s.request.Width) + 1);  // 0..Width
  EXPECT_EQ(*columns.begin(), 0);

  s.doc.VerticalLines.clear();
  s.doc.HorizontalLines = {line};
  std::set<int> rows;
  for (const auto& seg : Segments(s.Render())) rows.insert(seg.From.Y);
  EXPECT_GE(rows.size(), static_cast<std::size_t>(s.request.Height));
}

TEST(Renderer, PointMarkersScaleTheirRadiusWithTheXScale) {
  Scene s;
  TGraphPoint point;
  point.X = "1";
  point.Y = "2";
  point.Radius = 5;
  point.BrushStyle = 7;
  point.PenColor = 0x0000FF;
  TGraphPoint undefined = point;
  undefined.Y = "1/0";
  s.doc.Points = {point, undefined};
  const auto on_screen = s.Render().CallsOf(CallKind::Ellipse);
  ASSERT_EQ(on_screen.size(), 1u);
  EXPECT_EQ(on_screen[0].Points, (std::vector<CanvasPoint>{{345, 185}, {355, 195}}));
  EXPECT_EQ(on_screen[0].Brush.Style, BrushStyle::Clear);
  EXPECT_EQ(on_screen[0].Pen, (PenState{0x0000FF, 0, PenStyle::Solid}));

  s.request.Width = 1800;
  s.request.xScale = 150;  // three times the view's x scale
  s.request.DirectEvaluation = true;
  const auto printed = s.Render().CallsOf(CallKind::Ellipse);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].Points[1].X - printed[0].Points[0].X, 30);  // radius 15
}

TEST(Renderer, StepOrderAndWhatDrawGraphsFalseLeavesOut) {
  Scene s;
  s.doc.View.ShowXAxis = true;
  s.Slot(0, "x");
  s.doc.Differences[0] = {1, 0, 0x00FF00, 0};
  LineMark line;
  line.At = 1;
  s.doc.HorizontalLines = {line};
  TGraphPoint point;
  point.X = "0";
  point.Y = "0";
  s.doc.Points = {point};
  RecordingCanvas canvas = s.Render();
  const auto& calls = canvas.Calls();
  auto firstIndex = [&](auto pred) {
    return std::find_if(calls.begin(), calls.end(), pred) - calls.begin();
  };
  const auto fill = firstIndex([](const CanvasCall& c) { return c.Kind == CallKind::Polygon; });
  const auto axis = firstIndex([](const CanvasCall& c) {
    return c.Kind == CallKind::LineTo && c.Points[1] == CanvasPoint{600, 290};
  });
  const auto mark = firstIndex([](const CanvasCall& c) {
    return c.Kind == CallKind::LineTo && c.Points[1] == CanvasPoint{600, 240};
  });
  const auto graph = firstIndex([](const CanvasCall& c) {  // row 590 limited to 581 + 1
    return c.Kind == CallKind::MoveTo && c.Points[0] == CanvasPoint{0, 582};
  });
  const auto marker = firstIndex([](const CanvasCall& c) { return c.Kind == CallKind::Ellipse; });
  EXPECT_LT(fill, axis);
  EXPECT_LT(axis, mark);
  EXPECT_LT(mark, graph);
  EXPECT_LT(graph, marker);
  EXPECT_LT(marker, static_cast<long>(calls.size()));
  EXPECT_EQ(canvas.Pen().Style, PenStyle::Solid);
  EXPECT_EQ(canvas.Font().Name, s.request.FontName);

  s.request.DrawGraphs = false;
  canvas = s.Render();
  EXPECT_TRUE(canvas.CallsOf(CallKind::Polygon).empty());
  EXPECT_TRUE(canvas.CallsOf(CallKind::Ellipse).empty());
  EXPECT_TRUE(HasSegment(canvas, {0, 240}, {600, 240}));
  EXPECT_FALSE(HasSegment(canvas, {0, 582}, {1, 582}));
}

TEST(Renderer, NothingOnAZeroSizeCanvasAndPrinterModeNegatesRows) {
  Scene s;
  s.Slot(0, "1");
  s.request.Width = 0;
  EXPECT_TRUE(s.Render().Calls().empty());
  s.request.Width = 600;
  s.request.PrinterMode = true;
  const auto points = GraphPoints(s.Render());
  ASSERT_FALSE(points.empty());
  EXPECT_EQ(points[0], (CanvasPoint{0, -240}));
  EXPECT_EQ(s.counter.Evaluated, 601u);
  EXPECT_FALSE(s.caches.Graph(0).At(0)->Filled);  // printing never fills the screen cache
}

}  // namespace
}  // namespace zw
