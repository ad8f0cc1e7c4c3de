// Graphs drawn from the rows kept beside the cached samples must match a draw that
// evaluates every sample afresh, call for call, whatever changed since the rows were kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "platform/recording_canvas.h"
#include "view/graph_view.h"
#include "view/plot_renderer.h"

namespace zw {
namespace {

// Kind, points and pen of every call, with the first differing call named.
::testing::AssertionResult SameCalls(const RecordingCanvas& actual,
                                     const RecordingCanvas& expected) {
  const auto& a = actual.Calls();
  const auto& e = expected.Calls();
  for (std::size_t i = 0; i < std::min(a.size(), e.size()); ++i) {
    if (a[i].Kind != e[i].Kind || a[i].Points != e[i].Points || !(a[i].Pen == e[i].Pen))
      return ::testing::AssertionFailure() << "call " << i << " differs";
  }
  if (a.size() != e.size())
    return ::testing::AssertionFailure() << a.size() << " calls instead of " << e.size();
  return ::testing::AssertionSuccess();
}

// Graphs with a pole (clamped rows), gaps at the side and in the middle, rows beyond
// 64 bits for x > 5.75, and a family.
void AddGraphs(ProjectDocument& doc) {
  const std::pair<int, const char*> terms[] = {
      {0, "1/(x-0.01)"}, {1, "x^0.5"}, {2, "10^(3*x)"}, {3, "k*x^2-3"}, {4, "(x^2-4)^0.5"}};
  for (const auto& [s, term] : terms) {
    doc.Functions[s].Term = doc.Functions[s].EntryText = term;
    doc.Functions[s].Enabled = true;
  }
  doc.Functions[0].Width = 3;
  doc.Functions[3].Family = {true, 'k', -1, 1, 0.5L};
}

// The screen's 600 x 581 surface, drawing through the caches or evaluating directly.
struct Scene {
  ProjectDocument doc;
  CacheSet caches{601};
  RenderRequest request{.Width = 600, .Height = 581, .SurfaceWidth = 600, .SurfaceHeight = 581};

  Scene() { AddGraphs(doc); }
  RecordingCanvas Render(bool direct) {
    RecordingCanvas canvas;
    request.DirectEvaluation = direct;
    PlotRenderer(canvas, request, doc, {&doc.Functions, nullptr}, &caches);
    return canvas;
  }
};

TEST(KeptRows, RedrawsAfterChangesTheCacheDoesNotSeeMatchADirectDraw) {
  // Changes that keep the samples valid but move or clamp the rows differently.
  const std::pair<const char*, std::function<void(Scene&)>> changes[] = {
      {"nothing", [](Scene&) {}},
      {"origin moved up", [](Scene& s) { s.doc.View.Midpoint.Y -= 37; }},
      {"origin moved down", [](Scene& s) { s.doc.View.Midpoint.Y += 400; }},
      // Larger: samples whose rows overflowed stay undefined in the cache, and a direct draw
      // finds them overflowing too.
      {"y scale", [](Scene& s) { s.request.yScale = 120; }},
      {"pen width", [](Scene& s) { s.doc.Functions[0].Width = 0; }},
      {"negative pen width from a file", [](Scene& s) { s.doc.Functions[0].Width = -700; }},
      {"height", [](Scene& s) { s.request.Height = s.request.SurfaceHeight = 300; }},
      {"fineness", [](Scene& s) { s.request.Intricacy = 37; }},
      {"wider than the cache", [](Scene& s) { s.request.Width = s.request.SurfaceWidth = 700; }},
  };
  for (const auto& [name, change] : changes) {
    Scene s;
    s.Render(false);  // keeps rows for the first geometry
    change(s);
    const RecordingCanvas direct = s.Render(true);
    EXPECT_TRUE(SameCalls(s.Render(false), direct)) << name << ", first draw";
    EXPECT_TRUE(SameCalls(s.Render(false), direct)) << name << ", from the kept rows";
  }
}

TEST(KeptRows, ARowThatOverflowsWhenComputedAgainLeavesItsSampleUndefined) {
  Scene s;
  s.Render(false);
  const CachedSample* x57 = s.caches.Graph(2).At(585);  // 10^17.1 at x = 5.7
  ASSERT_TRUE(x57->Filled);
  EXPECT_FALSE(x57->None);  // row 290 - 6.3e18 fits 64 bits
  s.request.yScale = 120;     // 1.5e19 does not
  s.Render(false);
  EXPECT_TRUE(x57->None);
  s.request.yScale = 50;  // the sample stays undefined until its column is cleared
  s.Render(false);
  EXPECT_TRUE(x57->None);
}

TEST(KeptRows, RowsFollowTheirSamplesThroughShiftsAndClears) {
  ValueCache cache(8);
  cache.UseRowGeometry({290, 50, -2, 582, 1});
  for (int c = 0; c < 8; ++c) {
    *cache.At(c) = {static_cast<Real>(c), true, false};
    cache.SetRow(c, 100 + c);
  }
  cache.Shift(3);
  cache.Shift(-1);
  cache.Clear(5, 5);
  // Entry c now holds the sample of column c - 2; columns 0..1, 5 and 7 are empty.
  for (int c = 0; c < 8; ++c) {
    const bool kept = c >= 2 && c != 5 && c != 7;
    EXPECT_EQ(cache.At(c)->Filled, kept) << c;
    EXPECT_EQ(cache.RowAt(c), kept ? 100 + c - 2 : kRowUnknown) << c;
  }
  cache.UseRowGeometry({290, 50, -2, 582, 1});
  EXPECT_EQ(cache.RowAt(4), 102);
  cache.UseRowGeometry({291, 50, -2, 582, 1});
  EXPECT_EQ(cache.RowAt(4), kRowUnknown);
  EXPECT_TRUE(cache.At(4)->Filled);  // the sample stays
  EXPECT_EQ(cache.RowAt(-1), kRowUnknown);
  EXPECT_EQ(cache.RowAt(8), kRowUnknown);
}

TEST(KeptRows, BandsThatReachTheRowMarkersAreDrawnWithoutKeepingRows) {
  EXPECT_TRUE(RowsRepresentable({0, 50, -21, 600, 1}));
  EXPECT_FALSE(RowsRepresentable({0, 50, INT32_MIN, 600, 1}));
  EXPECT_FALSE(RowsRepresentable({0, 50, -5, std::int64_t{INT32_MAX} + 2, -1}));
  // A pen as wide as the integer range: its band starts at the lowest canvas coordinate.
  Scene s;
  s.doc.Functions[0].Width = INT32_MAX;
  const RecordingCanvas direct = s.Render(true);
  EXPECT_TRUE(SameCalls(s.Render(false), direct));
  EXPECT_TRUE(SameCalls(s.Render(false), direct));
}

// A view whose redraws are compared with those of a view that starts from empty caches.
struct Views {
  ProjectDocument doc;
  GraphView view{doc, nullptr};

  Views() { AddGraphs(doc); }
  ::testing::AssertionResult DrawsLikeAFreshView() {
    RecordingCanvas kept;
    view.DrawGraph(kept);
    GraphView fresh(doc, nullptr);
    fresh.SetSurfaceSize(view.Surface().Width, view.Surface().Height);
    RecordingCanvas cold;
    fresh.DrawGraph(cold);
    return SameCalls(kept, cold);
  }
};

TEST(KeptRows, NavigationAndEditsRedrawLikeAFreshView) {
  Views v;
  ASSERT_TRUE(v.DrawsLikeAFreshView());
  const std::pair<const char*, std::function<void(Views&)>> steps[] = {
      {"drag right", [](Views& w) { w.view.ScrollView(10, 0); }},
      {"drag left", [](Views& w) { w.view.ScrollView(-25, 0); }},
      {"drag up", [](Views& w) { w.view.ScrollView(0, -40); }},
      {"drag diagonally", [](Views& w) { w.view.ScrollView(7, 13); }},
      {"drag past the width", [](Views& w) { w.view.ScrollView(900, 0); }},
      {"narrower and lower", [](Views& w) { w.view.SetSurfaceSize(450, 300); }},
      {"wider", [](Views& w) { w.view.SetSurfaceSize(650, 300); }},
      {"term", [](Views& w) {
         w.doc.Functions[1].Term = w.doc.Functions[1].EntryText = "x^0.5-1";
         w.view.TermCommitted(1);
       }},
      {"family range", [](Views& w) {
         w.doc.Functions[3].Family.To = 2;
         w.view.DropFamilyCaches(3);
         w.view.ClearSlotCaches(3);
       }},
      {"scale", [](Views& w) { ASSERT_TRUE(w.view.SetScale(Axis::Y, "20")); }},
      {"coarser", [](Views& w) { w.doc.View.Intricacy = 37; }},
      {"coarse drag", [](Views& w) { w.view.ScrollView(-11, 5); }},
  };
  for (const auto& [name, step] : steps) {
    step(v);
    EXPECT_TRUE(v.DrawsLikeAFreshView()) << name;
    EXPECT_TRUE(v.DrawsLikeAFreshView()) << name << ", from the kept rows";
  }
}

}  // namespace
}  // namespace zw
