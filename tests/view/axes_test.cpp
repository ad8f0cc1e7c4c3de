#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "view/axes.h"
#include "canvas_helpers.h"

namespace zw {
namespace {

using testing::HasSegment;
using testing::Segments;
using testing::Texts;
using testing::TextStrings;

// The default screen: 600 x 581, origin (300, 290), scales 50.
RenderFrame ScreenFrame(std::int64_t k = 300, std::int64_t r = 290) {
  RenderFrame f;
  f.Width = 600;
  f.Height = 581;
  f.xScale = 50;
  f.yScale = 50;
  f.K = k;
  f.R = r;
  f.FontHeight = 13;  // recorded text: 9 units per character, 13 high
  return f;
}

RecordingCanvas Draw(const ViewSettings& view, const RenderFrame& frame) {
  RecordingCanvas canvas;
  DrawCoordinateSystem(canvas, view, frame);
  return canvas;
}

TEST(TickSpacing, ChoosesFromFiveAndTwoAndAHalfTimesPowersOfTen) {
  struct Case { Real extent, fixed, unit; int d; Real expected; };
  const Case cases[] = {
      {12, 0, 1, 25, 0.5L},
      {12, 0, 1, 100, 0.25L},  // E / d = 0.12; 0.1 is no candidate
      {11.62L, 0, 1, 25, 0.5L},
      {12, 0, kPi, 25, kPi / 4},
      {12, 3, 3, 25, 3},       // a fixed division wins
      {1200, 0, 1, 25, 50},
      {0.012L, 0, 1, 25, 0.0005L},
  };
  for (const Case& c : cases) {
    const std::optional<Real> step = TickSpacing(c.extent, c.fixed, c.unit, c.d);
    ASSERT_TRUE(step.has_value()) << static_cast<double>(c.extent);
    EXPECT_NEAR(static_cast<double>(*step / c.expected), 1.0, 1e-15);
  }
}

TEST(TickSpacing, RefusesWhatGivesNoPositiveFiniteSpacing) {
  EXPECT_FALSE(TickSpacing(0, 0, 1, 25));
  EXPECT_FALSE(TickSpacing(INFINITY, 0, 1, 25));
  EXPECT_FALSE(TickSpacing(12, 0, -1, 25));
  EXPECT_FALSE(TickSpacing(12, -2, 1, 25));
  EXPECT_FALSE(TickSpacing(12, 0, 1, 0));
}

TEST(AxisLabel, PlainPiAndSubUnitForms) {
  struct Case { std::int64_t k; Real step, unit; bool pi; const char* expected; };
  const Case cases[] = {
      {2, 0.5L, 1, false, "1"},     {-2, 0.5L, 1, false, "-1"},
      {-6, 0.25L, 1, false, "-1.5"}, {0, 0.5L, 1, false, "0"},
      {2, kPi / 4, kPi, true, "0.5p"}, {4, kPi / 4, kPi, true, "p"},
      {-4, kPi / 4, kPi, true, "-p"},  {6, kPi / 4, kPi, true, "1.5p"},
      {8, kPi / 4, kPi, true, "2p"},   {-2, kPi / 4, kPi, true, "-0.5p"},
      {2, 3, 3, false, "2*3"},         {4, 3, 3, false, "4*3"},
      {-2, 3, 3, false, "-2*3"},       {1, 3, 3, false, "3"},
      {-1, 3, 3, false, "-3"},         {2, 1.5L, 3, false, "3"},
      {1, 1.5L, 3, false, "0.5*3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AxisLabel(c.k, c.step, c.unit, c.pi), c.expected) << c.k;
}

TEST(CoordinateSystem, DefaultViewTicksEvery25PixelsAndLabelsWholeNumbers) {
  const ViewSettings view;
  const RecordingCanvas canvas = Draw(view, ScreenFrame());
  EXPECT_TRUE(HasSegment(canvas, {0, 290}, {600, 290}));
  EXPECT_TRUE(HasSegment(canvas, {300, 0}, {300, 581}));
  // x ticks at 0, 25, ... 575 and y ticks at 15, 40, ... 565
  for (int px = 0; px < 600; px += 25) EXPECT_TRUE(HasSegment(canvas, {px, 286}, {px, 294})) << px;
  for (int py = 15; py < 581; py += 25) EXPECT_TRUE(HasSegment(canvas, {296, py}, {304, py})) << py;
  EXPECT_EQ(Segments(canvas).size(), 2u + 24u + 23u);

  const std::vector<std::string> expected = {
      "-6", "-5", "-4", "-3", "-2", "-1", "1", "2", "3", "4", "5",        // x, left to right
      "5", "4", "3", "2", "1", "-1", "-2", "-3", "-4", "-5"};             // y, top down
  EXPECT_EQ(TextStrings(canvas), expected);
  const auto texts = Texts(canvas);
  EXPECT_EQ(texts[6].At, (CanvasPoint{346, 296}));   // "1" at px 350: below the axis
  EXPECT_EQ(texts[7].At, (CanvasPoint{396, 296}));   // "2" at px 400
  EXPECT_EQ(texts[15].At, (CanvasPoint{306, 234}));  // "1" at py 240: right of the axis
  EXPECT_EQ(texts[16].At, (CanvasPoint{306, 334}));  // "-1" (18 wide) at py 340

  EXPECT_EQ(canvas.Pen(), (PenState{view.AxisColor, 0, PenStyle::Solid}));
  EXPECT_EQ(canvas.Brush().Style, BrushStyle::Clear);
  EXPECT_EQ(canvas.Font().Name, "Symbol");
  EXPECT_EQ(canvas.Font().Color, view.AxisColor);
}

TEST(CoordinateSystem, PiModeLabelsMultiplesOfPi) {
  ViewSettings view;
  view.xPiMode = true;
  view.xSubUnit = kPi;
  const RecordingCanvas canvas = Draw(view, ScreenFrame());
  const std::vector<std::string> texts = TextStrings(canvas);
  const std::vector<std::string> x(texts.begin(), texts.begin() + 6);
  EXPECT_EQ(x, (std::vector<std::string>{"-1.5p", "-p", "-0.5p", "0.5p", "p", "1.5p"}));
  EXPECT_TRUE(HasSegment(canvas, {339, 286}, {339, 294}));  // Round(pi/4 * 50 + 300)
}

TEST(CoordinateSystem, LabelsMoveAwayFromTheNearEdges) {
  const ViewSettings view;
  // x axis 11 rows above the bottom: less than 13 + 6, so above the axis at 570 - 13 - 6.
  const auto low = Texts(Draw(view, ScreenFrame(300, 570)));
  EXPECT_EQ(low[0].Text, "-6");
  EXPECT_EQ(low[0].At, (CanvasPoint{0 - 9, 551}));
  // y axis 5 columns from the right edge: labels left of it at 595 - width - 6.
  const auto right = Texts(Draw(view, ScreenFrame(595, 290)));
  const auto one = std::find_if(right.begin(), right.end(),
                                [](const auto& t) { return t.At.Y == 234; });
  ASSERT_NE(one, right.end());
  EXPECT_EQ(one->Text, "1");
  EXPECT_EQ(one->At.X, 595 - 9 - 6);
}

TEST(CoordinateSystem, AxisOutOfViewGridAndNoDivisions) {
  ViewSettings view;
  // x axis scrolled above the surface, grid off: nothing of the x part.
  RecordingCanvas off = Draw(view, ScreenFrame(300, -50));
  for (const auto& s : Segments(off)) EXPECT_NE(s.From.Y, -50);
  for (const auto& s : Segments(off)) EXPECT_EQ(s.From.X == s.To.X, s.From.X == 300);

  // Grid on, both axes off: vertical and horizontal grid lines incl. y = 0, no ticks or labels.
  view.ShowGrid = true;
  view.ShowXAxis = false;
  view.ShowYAxis = false;
  const RecordingCanvas grid = Draw(view, ScreenFrame());
  EXPECT_TRUE(HasSegment(grid, {325, 0}, {325, 581}));
  EXPECT_TRUE(HasSegment(grid, {0, 290}, {600, 290}));
  EXPECT_TRUE(Texts(grid).empty());
  for (const auto& s : Segments(grid)) EXPECT_EQ(s.Pen.Color, view.GridColor);
  EXPECT_EQ(Segments(grid).size(), 24u + 23u);

  // No x divisions: the x axis line alone, even with the grid on.
  view.ShowXAxis = true;
  view.xAxisDivisions = 0;
  const RecordingCanvas bare = Draw(view, ScreenFrame());
  for (const auto& s : Segments(bare)) EXPECT_NE(s.From.X == s.To.X, true) << s.From.X;
  EXPECT_TRUE(HasSegment(bare, {0, 290}, {600, 290}));
}

TEST(CoordinateSystem, GridLeavesOutTheLineOnTheShownXAxis) {
  ViewSettings view;
  view.ShowGrid = true;
  const RecordingCanvas canvas = Draw(view, ScreenFrame());
  int onAxis = 0;
  for (const auto& s : Segments(canvas))
    if (s.From == CanvasPoint{0, 290} && s.To == CanvasPoint{600, 290}) ++onAxis;
  EXPECT_EQ(onAxis, 1);  // the axis itself, no grid line over it
}

TEST(CoordinateSystem, PrinterModeNegatesRowsAndTriplesTicks) {
  const ViewSettings view;
  RenderFrame f = ScreenFrame();
  f.YSign = -1;
  f.TickFactor = 3;
  const RecordingCanvas canvas = Draw(view, f);
  EXPECT_TRUE(HasSegment(canvas, {0, -290}, {600, -290}));
  EXPECT_TRUE(HasSegment(canvas, {325, -278}, {325, -302}));
  EXPECT_EQ(Texts(canvas)[6].At, (CanvasPoint{346, -(290 + 18)}));  // gap 6 * 3
}

TEST(CoordinateSystem, TinyFixedDivisionIsBounded) {
  ViewSettings view;
  view.xFixedDivision = 1e-12L;
  view.yFixedDivision = 1e-12L;
  view.ShowGrid = true;
  const RecordingCanvas canvas = Draw(view, ScreenFrame());
  EXPECT_LT(Segments(canvas).size(), 20000u);
  // The ticks still reach across the whole axis, one per pixel at the most.
  std::set<int> tickColumns;
  for (const auto& seg : Segments(canvas))
    if (seg.From.X == seg.To.X && seg.From.Y == 286) tickColumns.insert(seg.From.X);
  EXPECT_GT(tickColumns.size(), 590u);
  EXPECT_GE(*tickColumns.rbegin(), 599);
}

}  // namespace
}  // namespace zw
