#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "view/graph_view.h"
#include "platform/recording_canvas.h"

namespace zw {
namespace {

// A view on the default 600 x 581 surface whose redraws go to a recording canvas.
struct Fixture {
  ProjectDocument doc;
  GraphView view{doc, nullptr};
  RecordingCanvas canvas;
  int redraws = 0;
  std::vector<PixelPoint> pointerMoves;
  std::vector<std::pair<std::string, std::string>> messages;
  StatusTexts status;

  Fixture() {
    view.Hooks.Redraw = [this] {
      ++redraws;
      canvas.Clear();
      view.DrawGraph(canvas);
    };
    view.Hooks.MovePointer = [this](PixelPoint p) { pointerMoves.push_back(p); };
    view.Hooks.Inform = [this](const std::string& t, const std::string& c) {
      messages.emplace_back(t, c);
    };
    view.Hooks.StatusChanged = [this](const StatusTexts& t) { status = t; };
  }
  void Term(int s, std::string term) {
    doc.Functions[s].EntryText = term;
    doc.Functions[s].Term = std::move(term);
    doc.Functions[s].Enabled = true;
  }
  // Samples evaluated by one more redraw.
  std::uint64_t EvaluatedByRedraw() {
    const std::uint64_t before = view.EvaluatedSamples();
    view.Redraw();
    return view.EvaluatedSamples() - before;
  }
};

TEST(GraphViewCaches, RedrawsEvaluateOnlyWhatChanged) {
  Fixture f;
  f.Term(0, "x^2");
  f.Term(1, "x+1");
  EXPECT_EQ(f.EvaluatedByRedraw(), 2u * 601u);
  EXPECT_EQ(f.EvaluatedByRedraw(), 0u);  // nothing changed

  f.view.MouseDown({100, 100});
  f.view.PointerMove({130, 90}, false);  // drag by (30, -10)
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{330, 280}));
  EXPECT_TRUE(f.doc.Modified);
  EXPECT_EQ(f.EvaluatedByRedraw(), 0u);  // the drag redrew itself: 30 new columns each
  f.view.PointerMove({100, 90}, false);
  f.view.PointerMove({100, 150}, false);  // vertical only
  f.view.MouseUp();
  const std::uint64_t total = f.view.EvaluatedSamples();
  EXPECT_EQ(total, 2u * 601u + 2u * 30u + 2u * 30u);

  f.doc.Functions[0].Color = 0x00FF00;
  EXPECT_EQ(f.EvaluatedByRedraw(), 0u);
  // The cached samples still give the same picture as a cold draw.
  RecordingCanvas warm = f.canvas;
  f.view.ClearAllCaches();
  f.view.Redraw();
  EXPECT_EQ(warm.CallsOf(CallKind::LineTo).size(), f.canvas.CallsOf(CallKind::LineTo).size());
  for (std::size_t i = 0; i < warm.Calls().size(); ++i)
    ASSERT_EQ(warm.Calls()[i].Points, f.canvas.Calls()[i].Points) << i;
}

TEST(GraphViewCaches, EditsClearExactlyTheAffectedSlots) {
  Fixture f;
  f.Term(0, "C*x");
  f.Term(1, "a(x)+1");
  f.Term(3, "x^2");
  f.Term(5, "c*x");
  f.doc.Functions[5].Family = {true, 'c', 0, 1, 0.5L};  // family in the letter c
  f.view.Redraw();
  f.doc.Constants[2] = 3;
  f.view.ConstantChanged(2);
  EXPECT_EQ(f.EvaluatedByRedraw(), 2u * 601u);  // a and b, not d nor the family f

  f.doc.Differences[0] = {6, 0, 0, 0};  // f now takes part in a fill (drawn without parameter)
  f.view.Redraw();
  f.view.ConstantChanged(2);
  EXPECT_EQ(f.EvaluatedByRedraw(), 2u * 601u + 3u * 601u + 601u);

  f.view.TermCommitted(0);  // a and its caller b
  EXPECT_EQ(f.EvaluatedByRedraw(), 2u * 601u);
  f.view.DropFamilyCaches(5);
  EXPECT_EQ(f.EvaluatedByRedraw(), 3u * 601u);
}

TEST(GraphViewCaches, ResizeKeepsTheCachesInStepWithTheWidth) {
  Fixture f;
  f.Term(0, "x");
  f.view.Redraw();
  f.doc.FramesCollected = true;
  f.doc.Animations.resize(1);
  f.doc.Animations[0].FrameConstants.resize(2);
  f.doc.Animations[0].FrameGraphs.resize(2);
  f.view.FormResize(500, 581);
  EXPECT_EQ(f.view.Caches().Length(), 501u);
  EXPECT_FALSE(f.doc.FramesCollected);
  EXPECT_FALSE(f.doc.Modified);
  f.view.FormResize(600, 581);
  EXPECT_EQ(f.view.Caches().Length(), 601u);
  EXPECT_EQ(f.EvaluatedByRedraw(), 0u);  // the resize redrew: 100 new columns
  EXPECT_EQ(f.view.EvaluatedSamples(), 601u + 100u);

  f.view.FormResize(0, 581);
  f.canvas.Clear();
  f.view.DrawGraph(f.canvas);
  EXPECT_TRUE(f.canvas.Calls().empty());
}

TEST(GraphViewNavigation, WheelZoomMenuScaleRegionAndSwitches) {
  Fixture f;
  f.view.Wheel({10, 10}, true, false, false);
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{300, 290 + 58}));
  f.view.Wheel({10, 10}, true, true, false);
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{240, 348}));
  f.view.Wheel({240, 348}, true, true, true);  // Ctrl + Shift zooms
  EXPECT_EQ(f.doc.View.xScale, 62.5L);
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{240, 348}));
  EXPECT_EQ(f.redraws, 3);

  f.doc.View = ViewSettings{};
  f.doc.View.Midpoint = {300, 300};
  f.view.ZoomMenu(-2, {100, 100});
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{150, 150}));
  EXPECT_EQ(f.doc.View.xScale, 12.5L);

  for (const char* refused : {"0", "-2", "1/0", "x+"}) {
    EXPECT_FALSE(f.view.SetScale(Axis::X, refused)) << refused;
    EXPECT_EQ(f.doc.View.xScale, 12.5L);
  }
  f.doc.View.xScale = 50;
  f.doc.View.Midpoint.X = 100;
  EXPECT_TRUE(f.view.SetScale(Axis::X, "2*50"));
  EXPECT_EQ(f.doc.View.Midpoint.X, -100);

  f.doc.Modified = false;
  f.view.UpdateGraph(ViewSwitch::Grid);
  EXPECT_TRUE(f.doc.View.ShowGrid);
  EXPECT_TRUE(f.doc.Modified);
  f.view.AdjustMidpoint(10);
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{599, 580}));
}

TEST(GraphViewNavigation, KeysMoveZoomAndCentreTheView) {
  const struct {
    ViewKey key;
    bool fine;
    PixelPoint midpoint;
    Real xScale;
  } cases[] = {
      {ViewKey::Left, false, {360, 290}, 50},  {ViewKey::Right, false, {240, 290}, 50},
      {ViewKey::Up, false, {300, 348}, 50},    {ViewKey::Down, false, {300, 232}, 50},
      {ViewKey::Left, true, {301, 290}, 50},   {ViewKey::Down, true, {300, 289}, 50},
      {ViewKey::ZoomIn, false, {300, 290}, 100}, {ViewKey::ZoomOut, false, {300, 290}, 25},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.view.Navigate(c.key, c.fine);
    EXPECT_EQ(f.doc.View.Midpoint, c.midpoint) << static_cast<int>(c.key);
    EXPECT_EQ(f.doc.View.xScale, c.xScale);
    EXPECT_TRUE(f.doc.Modified);
    EXPECT_EQ(f.redraws, 1);
  }
  Fixture f;
  f.doc.View.Midpoint = {-2000000000, 7};
  f.view.Navigate(ViewKey::Centre, false);
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{300, 290}));
}

TEST(GraphViewNavigation, AnArrowKeyEvaluatesWhatTheSameDragDoes) {
  Fixture key, drag;
  for (Fixture* f : {&key, &drag}) {
    f->Term(0, "x^2");
    f->Term(1, "Abs(x)");
    f->view.Redraw();
  }
  const std::uint64_t keyBefore = key.view.EvaluatedSamples();
  key.view.Navigate(ViewKey::Left, false);
  const std::uint64_t dragBefore = drag.view.EvaluatedSamples();
  drag.view.MouseDown({100, 100});
  drag.view.PointerMove({160, 100}, false);
  EXPECT_EQ(key.doc.View.Midpoint, drag.doc.View.Midpoint);
  EXPECT_EQ(key.view.EvaluatedSamples() - keyBefore, drag.view.EvaluatedSamples() - dragBefore);
  EXPECT_EQ(key.view.EvaluatedSamples() - keyBefore, 2u * 60u);
  // The origin back to the centre shifts the caches too.
  const std::uint64_t before = key.view.EvaluatedSamples();
  key.view.Navigate(ViewKey::Centre, false);
  EXPECT_EQ(key.view.EvaluatedSamples() - before, 2u * 60u);
}

TEST(GraphViewPointer, StatusPanels) {
  struct Case {
    PixelPoint p;
    Real xUnit, yUnit, xScale;
    bool xPi;
    const char* value;
    std::array<const char*, 4> panels;
  };
  const Case cases[] = {
      {{300, 290}, 1, 1, 50, false, "", {"(0.000 | 0.000)", "(0 | 0)", "", ""}},
      {{325, 240}, 1, 1, 50, false, "", {"(0.500 | 1.000)", "(25 | 50)", "", ""}},
      {{301, 190}, kPi, 1, 1 / kPi, true, "", {nullptr, nullptr, "(1.000*Pi|2.000)", ""}},
      {{375, 290 - 300}, 1, 3, 50, false, "", {nullptr, nullptr, "(1.500|2.000*3)", ""}},
      {{375, 290}, 1, 1, 50, false, "x^2", {nullptr, nullptr, "", "x^2 = 2.25"}},
      {{301, 290}, 1, 1, 50, false, "x^2", {nullptr, nullptr, "", "x^2 = 0"}},
      {{300, 290}, 1, 1, 50, false, "1/x", {nullptr, nullptr, "", "1/x = nicht definiert"}},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.doc.View.xSubUnit = c.xUnit;
    f.doc.View.ySubUnit = c.yUnit;
    f.doc.View.xPiMode = c.xPi;
    f.doc.View.xScale = c.xScale;
    f.doc.ValueExpression = c.value;
    f.view.PointerMove(c.p, false);
    for (int i = 0; i < 4; ++i) {
      if (c.panels[i] != nullptr) {
        EXPECT_EQ(f.status.Panels[i], c.panels[i]) << i;
      }
    }
  }
}

TEST(GraphViewPointer, GoToMovesOntoTheGraphOrReportsTheGap) {
  Fixture f;
  f.Term(0, "x+10");  // at x = 0 the value 10 lies 500 pixels above the origin
  f.Term(1, "1/x");
  f.view.GoTo(1, {300, 100});
  ASSERT_EQ(f.messages.size(), 1u);
  EXPECT_EQ(f.messages[0].first, "Die Funktion b ist an der Stelle x = 0 nicht definiert.");
  EXPECT_EQ(f.messages[0].second, "Definitionslücke");
  EXPECT_EQ(f.doc.View.Midpoint, (PixelPoint{300, 290}));
  EXPECT_TRUE(f.pointerMoves.empty());

  f.view.GoTo(0, {300, 100});
  EXPECT_EQ(f.doc.View.Midpoint.Y, 500);  // graph point moved to the top row
  ASSERT_EQ(f.pointerMoves.size(), 1u);
  EXPECT_EQ(f.pointerMoves[0], (PixelPoint{300, 0}));
  f.view.GoTo(1, {325, 100});  // b(0.5) = 2: row 500 - 100
  EXPECT_EQ(f.pointerMoves.back(), (PixelPoint{325, 400}));
}

TEST(GraphViewPointer, CtrlFollowScrollsAtTheEdgesAndKeepsThePointerOnTheGraph) {
  Fixture f;
  f.doc.FollowExpression = "2*x";
  f.view.PointerMove({0, 100}, true);
  EXPECT_EQ(f.doc.View.Midpoint.X, 303);
  // x = -303 / 50 = -6.06, 2x = -12.12: row 290 + 606 is below the surface
  EXPECT_EQ(f.doc.View.Midpoint.Y, 580 - 606);
  ASSERT_EQ(f.pointerMoves.size(), 1u);
  EXPECT_EQ(f.pointerMoves[0], (PixelPoint{0, 580}));

  Fixture g;
  g.doc.FollowExpression = "1";
  g.view.PointerMove({599, 10}, true);
  EXPECT_EQ(g.doc.View.Midpoint.X, 297);
  EXPECT_EQ(g.pointerMoves.back(), (PixelPoint{599, 240}));
  g.view.PointerMove({200, 240}, true);  // already on the graph: the pointer stays
  EXPECT_EQ(g.pointerMoves.size(), 1u);
  g.view.PointerMove({200, 10}, false);  // without Ctrl nothing follows
  EXPECT_EQ(g.pointerMoves.size(), 1u);
}

}  // namespace
}  // namespace zw
