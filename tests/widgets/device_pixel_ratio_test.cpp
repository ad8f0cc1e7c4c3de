// The drawing surface at a device pixel ratio of 2 (the test runs with QT_SCALE_FACTOR=2):
// the back buffer has a pixel for every device pixel, lines and text are drawn at that
// resolution without blur, and the widget shows the buffer one to one.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <set>

#include "platform/qt/drawing_surface.h"

namespace zw {
namespace {

TEST(DevicePixelRatio, BackBufferHasEveryDevicePixelAndStaysCrisp) {
  DrawingSurface surface;
  surface.resize(200, 100);
  surface.show();
  ASSERT_EQ(surface.devicePixelRatioF(), 2.0);
  Canvas& canvas = surface.BeginDraw();
  canvas.SetPen(0x000000, 0, PenStyle::Solid);
  canvas.MoveTo(10, 50);
  canvas.LineTo(110, 50);
  canvas.MoveTo(150, 10);
  canvas.LineTo(190, 90);  // a slanted line
  canvas.SetFont("Sans", 20, 0x000000);
  canvas.SetBrush(0xFFFFFF, BrushStyle::Clear);
  canvas.TextOut(20, 60, "Zeichwerk");
  surface.Present();

  const QImage& buffer = surface.BackBuffer();
  ASSERT_EQ(buffer.size(), QSize(400, 200));
  EXPECT_EQ(buffer.devicePixelRatio(), 2.0);
  // The horizontal line covers its device rows in pure black and nothing beside them.
  std::set<int> rows;
  for (int y = 90; y < 110; ++y) {
    const QRgb p = buffer.pixel(120, y);
    if (p != qRgb(255, 255, 255)) {
      EXPECT_EQ(p, qRgb(0, 0, 0)) << y;
      rows.insert(y);
    }
  }
  ASSERT_FALSE(rows.empty());
  EXPECT_LE(rows.size(), 2u);
  EXPECT_GE(*rows.begin(), 99);
  EXPECT_LE(*rows.rbegin(), 101);
  // Lines stay without antialiasing: only black and white along the slanted one.
  for (int y = 24; y < 176; ++y)
    for (int x = 300; x < 380; ++x) {
      const QRgb p = buffer.pixel(x, y);
      EXPECT_TRUE(p == qRgb(0, 0, 0) || p == qRgb(255, 255, 255)) << x << "," << y;
    }
  // Text at device resolution: the glyphs span about 2 x 20 device rows.
  int top = -1, bottom = -1;
  for (int y = 110; y < 200; ++y)
    for (int x = 40; x < 300; ++x)
      if (qGray(buffer.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  ASSERT_GE(top, 0);
  EXPECT_GT(bottom - top, 20);

  // The widget presents the buffer one to one.
  const QImage shown = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), QSize(400, 200));
  EXPECT_EQ(shown, buffer.convertToFormat(QImage::Format_RGB32));
}

}  // namespace
}  // namespace zw
