// Overlays drawn through QtCanvas: a hatched fill between two graphs, repeated horizontal
// lines and a point marker land on the pixels the view puts them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/qt/qt_canvas.h"
#include "view/graph_view.h"

namespace zw {
namespace {

constexpr int kWidth = 600, kHeight = 581;  // origin (300, 290), 50 pixels per unit
const QRgb kFill = qRgb(0, 0, 255);
const QRgb kLine = qRgb(255, 0, 0);
const QRgb kMarker = qRgb(0, 255, 0);
const QRgb kOutline = qRgb(0, 0, 0);
const QRgb kBackground = qRgb(255, 255, 255);

class OverlayPictureTest : public ::testing::Test {
 protected:
  OverlayPictureTest() : image_(kWidth, kHeight, QImage::Format_RGB32) {
    doc_.View.ShowXAxis = doc_.View.ShowYAxis = false;
    // a(x) = x^2 is not drawn itself; the fill between it and y = 0 rises like "/".
    doc_.Functions[0].Term = doc_.Functions[0].EntryText = "x^2";
    DifferenceFill& fill = doc_.Differences[0];
    fill.Function1 = 1;
    fill.Function2 = 0;
    fill.Color = 0xFF0000;  // blue
    fill.BrushStyle = kFillBDiagonal;
    LineMark line;
    line.At = 1;
    line.Iterative = 1;
    line.Color = 0x0000FF;  // red
    doc_.HorizontalLines.push_back(line);
    TGraphPoint point;
    point.X = "-3";
    point.Y = "-2.5";  // pixel (150, 415), radius 5
    point.BrushColor = 0x00FF00;
    doc_.Points.push_back(point);
    GraphView view(doc_, nullptr);
    view.SetSurfaceSize(kWidth, kHeight);
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    view.DrawGraph(canvas);
  }
  QRgb At(int x, int y) const { return image_.pixel(x, y); }
  static bool LineRow(int y) { return (y - 40) % 50 == 0; }

  ProjectDocument doc_;
  QImage image_;
};

TEST_F(OverlayPictureTest, HatchFillsOnlyBetweenTheGraphAndTheAxis) {
  for (int c = 200; c <= 400; c += 20) {
    const Real x = (c - 300) / 50.0L;
    const int top = static_cast<int>(std::nearbyint(static_cast<double>(290 - 50 * x * x)));
    int filled = 0, open = 0;
    for (int y = 0; y < kHeight; ++y) {
      if (LineRow(y)) continue;
      const bool inside = y > top && y < 290;
      if (At(c, y) == kFill) {
        EXPECT_TRUE(y >= top - 1 && y <= 290) << c << "," << y;
        ++filled;
      } else if (inside) {
        ++open;
      }
    }
    if (290 - top > 24) {
      // A hatch, not a solid fill: both kinds of pixels between the graph and the axis.
      EXPECT_GT(filled, 0) << c;
      EXPECT_GT(open, filled) << c;
    }
  }
  // The hatch lines rise to the right: each fill pixel well inside has one up and right.
  int rising = 0, checked = 0;
  for (int y = 200; y < 280; ++y) {
    if (LineRow(y) || LineRow(y - 1)) continue;
    for (int c = 150; c < 160; ++c) {
      if (At(c, y) != kFill) continue;
      ++checked;
      rising += At(c + 1, y - 1) == kFill;
    }
  }
  EXPECT_GT(checked, 0);
  EXPECT_EQ(rising, checked);
}

TEST_F(OverlayPictureTest, IterativeLineAtEveryMultipleInView) {
  // y = 5, 4, ... -5 lie on rows 40, 90, ... 540; y = 6 and -6 are outside the view.
  for (int y = 0; y < kHeight; ++y) {
    const bool line = LineRow(y) && y >= 40 && y <= 540;
    for (int x : {0, 20, 550, 599}) {
      if (x == 0 && y == 415) continue;
      EXPECT_EQ(At(x, y) == kLine, line) << x << "," << y;
    }
  }
}

TEST_F(OverlayPictureTest, PointMarkerIsACircleAroundItsPixel) {
  EXPECT_EQ(At(150, 415), kMarker);
  EXPECT_EQ(At(147, 413), kMarker);
  // The outline on the circle of radius 5, nothing outside it.
  EXPECT_EQ(At(145, 415), kOutline);
  EXPECT_EQ(At(150, 410), kOutline);
  for (const auto& [x, y] : {std::pair{143, 415}, {150, 408}, {157, 415}, {150, 422}, {145, 410}})
    EXPECT_EQ(At(x, y), kBackground) << x << "," << y;
}

}  // namespace
}  // namespace zw
