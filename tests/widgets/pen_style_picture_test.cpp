// Styled pens on graphs drawn through QtCanvas: the dash pattern runs on along the curve
// instead of starting again in every pixel column.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "engine/function_libraries.h"
#include "platform/qt/qt_canvas.h"
#include "view/graph_view.h"

namespace zw {
namespace {

constexpr int kWidth = 600, kHeight = 581;
constexpr QRgb kGraph = qRgb(0, 0, 255);

// The default view (50 pixels per unit, origin in the middle) without axes, one graph.
QImage DrawGraphWithPen(const std::string& term, PenStyle style) {
  ProjectDocument doc;
  doc.View.ShowXAxis = doc.View.ShowYAxis = false;
  FunctionSlot& a = doc.Functions[0];
  a.Term = a.EntryText = term;
  a.Enabled = true;
  a.Color = 0xFF0000;  // blue
  a.PenStyle = static_cast<std::uint8_t>(style);
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  FunctionLibraries libraries;  // Sin comes from Functions.so beside the test
  libraries.LoadDefault();
  GraphView view(doc, &libraries);
  view.SetSurfaceSize(kWidth, kHeight);
  QPainter painter(&image);
  QtCanvas canvas(painter);
  view.DrawGraph(canvas);
  return image;
}

// Per column: does the graph light any pixel in it?
std::vector<bool> LitColumns(const QImage& image) {
  std::vector<bool> lit(kWidth, false);
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight && !lit[x]; ++y) lit[x] = image.pixel(x, y) == kGraph;
  return lit;
}

int Count(const std::vector<bool>& flags, bool value) {
  int n = 0;
  for (bool f : flags) n += f == value;
  return n;
}

TEST(PenStylePicture, DottedSineShowsGapsAlongTheCurve) {
  // 2*Sin(x) advances one or two rows per column: a pattern that starts again in every
  // column would light every column, as a solid pen does.
  const std::vector<bool> solid = LitColumns(DrawGraphWithPen("2*Sin(x)", PenStyle::Solid));
  EXPECT_EQ(Count(solid, false), 0);
  const std::vector<bool> dotted = LitColumns(DrawGraphWithPen("2*Sin(x)", PenStyle::Dot));
  EXPECT_GT(Count(dotted, false), kWidth / 4);
  EXPECT_GT(Count(dotted, true), kWidth / 4);
  const std::vector<bool> dashed = LitColumns(DrawGraphWithPen("2*Sin(x)", PenStyle::Dash));
  EXPECT_GT(Count(dashed, false), kWidth / 10);
  EXPECT_GT(Count(dashed, true), Count(dashed, false));
}

TEST(PenStylePicture, DashedSteepLineShowsGapsAlongItsRows) {
  // 10*x climbs 10 rows per column from row 290 - 250 to 290 + 250 between x = -0.5 and 0.5.
  const QImage image = DrawGraphWithPen("10*x", PenStyle::Dash);
  int lit = 0, unlit = 0, longestGap = 0, gap = 0;
  for (int y = 60; y < 520; ++y) {
    bool any = false;
    for (int x = 270; x < 330 && !any; ++x) any = image.pixel(x, y) == kGraph;
    (any ? lit : unlit)++;
    gap = any ? 0 : gap + 1;
    longestGap = std::max(longestGap, gap);
  }
  EXPECT_GT(unlit, 460 / 6);
  EXPECT_GT(lit, unlit);
  EXPECT_GE(longestGap, 2);
}

TEST(PenStylePicture, DashDotDiffersFromDashDotDot) {
  const std::vector<bool> dashDot = LitColumns(DrawGraphWithPen("2*Sin(x)", PenStyle::DashDot));
  const std::vector<bool> dashDotDot =
      LitColumns(DrawGraphWithPen("2*Sin(x)", PenStyle::DashDotDot));
  int differing = 0;
  for (int x = 0; x < kWidth; ++x) differing += dashDot[x] != dashDotDot[x];
  EXPECT_GT(differing, kWidth / 10);
}

}  // namespace
}  // namespace zw
