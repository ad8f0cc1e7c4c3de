// Graphs that are not joined across poles and jumps: no segment spans a pole or a jump,
// steep continuous graphs stay joined, and a draw from the caches matches a direct one.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/function_libraries.h"
#include "platform/recording_canvas.h"
#include "view/graph_view.h"
#include "view/plot_renderer.h"
#include "view/pole_breaks.h"
#include "canvas_helpers.h"

namespace zw {
namespace {

const FunctionLibraries& Builtin() {
  static const FunctionLibraries* libraries = [] {
    auto* l = new FunctionLibraries;
    EXPECT_TRUE(l->Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
    return l;
  }();
  return *libraries;
}

// One graph (slot a) on the screen's 600 x 581 surface, origin in the middle, 50 units per 1.
struct Scene {
  ProjectDocument doc;
  CacheSet caches{601};
  SampleCounter counter;
  RenderRequest request{.Width = 600, .Height = 581, .SurfaceWidth = 600, .SurfaceHeight = 581};

  Scene(const std::string& term, bool breakAtPoles) {
    doc.Functions[0].Term = doc.Functions[0].EntryText = term;
    doc.Functions[0].Enabled = true;
    doc.View.ShowXAxis = doc.View.ShowYAxis = doc.View.AxisLabeling = false;
    doc.View.BreakAtPoles = breakAtPoles;
  }
  RecordingCanvas Render(bool direct) {
    RecordingCanvas canvas;
    request.DirectEvaluation = direct;
    PlotRenderer(canvas, request, doc, {&doc.Functions, &Builtin()}, &caches, &counter);
    return canvas;
  }
};

Real ColumnToX(std::int32_t column) { return (column - 300) / 50.0L; }

// The graph's segments as text, one "x0,y0-x1,y1" each, so that a difference reads plainly.
std::vector<std::string> Lines(const RecordingCanvas& canvas) {
  std::vector<std::string> out;
  for (const testing::Segment& s : testing::Segments(canvas))
    out.push_back(std::to_string(s.From.X) + "," + std::to_string(s.From.Y) + "-" +
                  std::to_string(s.To.X) + "," + std::to_string(s.To.Y));
  return out;
}

// The segments whose x range holds one of the points (ends included) and that are not flat.
std::vector<testing::Segment> SegmentsAcross(const RecordingCanvas& canvas,
                                             const std::vector<Real>& points) {
  std::vector<testing::Segment> out;
  for (const testing::Segment& s : testing::Segments(canvas)) {
    const Real x0 = ColumnToX(std::min(s.From.X, s.To.X)), x1 = ColumnToX(std::max(s.From.X, s.To.X));
    const bool steep = NeedsJoinCheck(s.From.Y, s.To.Y);
    for (Real p : points)
      if (steep && x0 <= p && p <= x1) out.push_back(s);
  }
  return out;
}

struct Discontinuous {
  const char* term;
  std::vector<Real> at;  // where the poles and jumps lie in the visible x range -6 .. 6
  bool joinedToday;      // false where the pole lies on a column (undefined there)
};

std::vector<Real> PolesOfTan() {
  std::vector<Real> out;
  for (int k = -2; k <= 1; ++k) out.push_back(kPi / 2 + k * kPi);
  return out;
}

TEST(PoleBreaks, NoSegmentSpansAPoleOrAJump) {
  const Discontinuous cases[] = {
      {"1/x", {0}, false},
      {"Tan(x)", PolesOfTan(), true},
      {"Trunc(x)", {-5, -4, -3, -2, -1, 1, 2, 3, 4, 5}, true},
      {"Sgn(x)", {0}, true},
      {"1/(x-0.5)", {0.5L}, false},
      {"1/(x-0.51)", {0.51L}, true},
  };
  for (const Discontinuous& c : cases) {
    for (bool direct : {true, false}) {
      Scene off(c.term, false), on(c.term, true);
      EXPECT_EQ(SegmentsAcross(off.Render(direct), c.at).empty(), !c.joinedToday)
          << c.term << ": without the option";
      EXPECT_TRUE(SegmentsAcross(on.Render(direct), c.at).empty())
          << c.term << (direct ? ", direct" : ", through the caches");
    }
  }
}

TEST(PoleBreaks, SteepContinuousGraphsStayJoined) {
  for (const char* term : {"1000*x^3", "4*ArcTan(1000*x)", "x^2", "Sin(20*x)"}) {
    Scene off(term, false), on(term, true);
    const std::vector<std::string> joined = Lines(off.Render(true));
    EXPECT_EQ(Lines(on.Render(true)), joined) << term << ", direct";
    EXPECT_EQ(Lines(on.Render(false)), joined) << term << ", through the caches";
  }
}

TEST(PoleBreaks, CachedDrawsKeepTheDecisionsAndMatchADirectDraw) {
  const std::function<void(Scene&)> changes[] = {
      [](Scene&) {},
      [](Scene& s) { s.doc.View.Midpoint.Y += 40; },  // rows move: decisions made anew
      [](Scene& s) { s.caches.ShiftCaches(-7); s.doc.View.Midpoint.X -= 7; },
      [](Scene& s) { s.request.Intricacy = 40; },     // other neighbours
  };
  for (const auto& change : changes) {
    Scene s("Tan(x)+Trunc(3*x)", true);
    s.Render(false);
    change(s);
    const std::vector<std::string> direct = Lines(s.Render(true));
    EXPECT_EQ(Lines(s.Render(false)), direct);
    const std::uint64_t before = s.counter.Evaluated;
    EXPECT_EQ(Lines(s.Render(false)), direct);
    EXPECT_EQ(s.counter.Evaluated, before) << "a redraw of an unchanged view evaluates nothing";
  }
}

// A midpoint that splits the step evenly once is not enough: here the first one does, and
// the half followed then holds a jump. Only two even splits in a row join the samples.
TEST(PoleBreaks, OneEvenSplitAloneDoesNotJoin) {
  const ProjectDocument doc;
  const EvalEnvironment env{&doc.Functions, &Builtin()};
  struct Case {
    const char* term;
    bool joined;
  };
  for (const Case& c : {Case{"Sgn(Floor(2*x))*200*x", false},  // 0 up to 0.5, then 200x
                        Case{"200*x", true}}) {
    const SampleQuery query{.Env = &env, .Constants = &doc.Constants, .Term = c.term};
    JoinChecker checker(query, 1, nullptr);
    EXPECT_EQ(checker.Joined(0, 0, 1, 200), c.joined) << c.term;
  }
}

TEST(PoleBreaks, EachFarApartPairCostsAtMostTheBisectionBound) {
  for (const char* term : {"1/(x-0.01)", "Tan(x)", "1000*x^3"}) {
    Scene off(term, false), on(term, true);
    std::uint64_t steepPairs = 0;
    for (const testing::Segment& seg : testing::Segments(off.Render(true)))
      steepPairs += NeedsJoinCheck(seg.From.Y, seg.To.Y) ? 1 : 0;
    on.Render(true);
    EXPECT_LE(on.counter.Evaluated, off.counter.Evaluated + steepPairs * kJoinBisectionSteps)
        << term;
  }
}

}  // namespace
}  // namespace zw
