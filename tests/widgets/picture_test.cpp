// The default view drawn through QtCanvas: axes, ticks and a graph on the pixels they belong to.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "platform/qt/qt_canvas.h"
#include "view/graph_view.h"

namespace zw {
namespace {

class PictureTest : public ::testing::Test {
 protected:
  PictureTest() : image_(600, 581, QImage::Format_RGB32) {
    doc_.View.AxisColor = 0x0000FF;        // red, to tell the axes from the graph
    doc_.Functions[0].Color = 0xFF0000;    // blue
    doc_.Functions[0].Term = doc_.Functions[0].EntryText = "x^2";
    doc_.Functions[0].Enabled = true;
    GraphView view(doc_, nullptr);
    view.SetSurfaceSize(600, 581);
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    view.DrawGraph(canvas);
  }
  QRgb At(int x, int y) const { return image_.pixel(x, y); }

  ProjectDocument doc_;
  QImage image_;
  const QRgb axis_ = qRgb(255, 0, 0);
  const QRgb graph_ = qRgb(0, 0, 255);
  const QRgb background_ = qRgb(255, 255, 255);
};

TEST_F(PictureTest, AxesLieOnTheOriginRowAndColumn) {
  for (int x = 0; x < 600; x += 7) {
    if (x > 290 && x < 310) continue;  // the graph's vertex sits on the axis here
    EXPECT_EQ(At(x, 290), axis_) << x;
  }
  for (int y = 0; y < 581; y += 7) {
    if (y == 290) continue;
    EXPECT_EQ(At(300, y), axis_) << y;
  }
  EXPECT_EQ(At(299, 100), background_);
  EXPECT_EQ(At(301, 100), background_);
  EXPECT_EQ(At(110, 289), background_);
  EXPECT_EQ(At(110, 291), background_);
}

TEST_F(PictureTest, TicksEveryTwentyFivePixels) {
  for (int px = 0; px < 600; px += 25) {
    if (px == 300) continue;
    // The tick runs from 4 above the axis to 4 below, its end pixel left out.
    EXPECT_EQ(At(px, 286), axis_) << px;
    EXPECT_EQ(At(px, 293), axis_) << px;
    EXPECT_EQ(At(px, 285), background_) << px;
    EXPECT_EQ(At(px, 294), background_) << px;
    EXPECT_EQ(At(px + 12, 292), background_) << px;
  }
  for (int py = 15; py < 581; py += 25) {
    if (py == 290) continue;
    EXPECT_EQ(At(296, py), axis_) << py;
    EXPECT_EQ(At(303, py), axis_) << py;
    EXPECT_EQ(At(295, py), background_) << py;
    EXPECT_EQ(At(304, py), background_) << py;
  }
}

TEST_F(PictureTest, GraphPassesThroughItsSamples) {
  // Column c samples x = (c - 300) / 50; the pixel row is Round(290 - 50 x^2).
  for (int c : {200, 250, 280, 320, 350, 375, 400}) {
    const long double x = (c - 300) / 50.0L;
    const int row = static_cast<int>(std::nearbyint(290 - 50 * x * x));
    EXPECT_EQ(At(c, row), graph_) << c;
    EXPECT_EQ(At(c, row - 10), background_) << c;
    EXPECT_NE(At(c, row + 10), graph_) << c;
  }
  // x = +-3.4 lies above the surface: the steep parts leave the picture at the top.
  EXPECT_EQ(At(300 + 170, 0), background_);
}

}  // namespace
}  // namespace zw
