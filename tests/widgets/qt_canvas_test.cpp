#include "platform/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <array>
#include <limits>
#include <utility>

namespace zw {
namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

class CanvasFixture : public ::testing::Test {
 protected:
  CanvasFixture() : image_(40, 40, QImage::Format_RGB32) { image_.fill(Qt::white); }
  QRgb At(int x, int y) const { return image_.pixel(x, y); }
  template <typename Draw>
  void Paint(Draw draw) {
    QPainter painter(&image_);
    QtCanvas canvas(painter);
    draw(canvas);
  }
  QImage image_;
};

TEST_F(CanvasFixture, ThinLineLeavesOutTheEndPixel) {
  Paint([](Canvas& c) {
    c.SetPen(0x000000, 0, PenStyle::Solid);
    c.MoveTo(2, 5);
    c.LineTo(10, 5);
    c.MoveTo(20, 2);
    c.LineTo(20, 12);
  });
  for (int x = 2; x < 10; ++x) EXPECT_EQ(At(x, 5), kBlack) << x;
  EXPECT_EQ(At(10, 5), kWhite);
  EXPECT_EQ(At(1, 5), kWhite);
  EXPECT_EQ(At(2, 4), kWhite);  // one pixel thick
  EXPECT_EQ(At(2, 6), kWhite);
  for (int y = 2; y < 12; ++y) EXPECT_EQ(At(20, y), kBlack) << y;
  EXPECT_EQ(At(20, 12), kWhite);
}

TEST_F(CanvasFixture, ColoursAreBlueGreenRed) {
  Paint([](Canvas& c) {
    c.SetBrush(0x0000FF, BrushStyle::Solid);  // red
    c.FillRect(0, 0, 5, 5);
    c.SetBrush(0xFF0000, BrushStyle::Solid);  // blue
    c.FillRect(5, 0, 10, 5);
  });
  EXPECT_EQ(At(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(At(4, 4), qRgb(255, 0, 0));
  EXPECT_EQ(At(5, 0), qRgb(0, 0, 255));
  EXPECT_EQ(At(10, 0), kWhite);  // right and bottom edges are exclusive
  EXPECT_EQ(At(0, 5), kWhite);
  EXPECT_EQ(QtCanvas::FromQColor(QtCanvas::ToQColor(0x123456)), 0x123456u);
}

TEST_F(CanvasFixture, RectangleOutlineCoversTheBoxWithoutItsFarEdges) {
  Paint([](Canvas& c) {
    c.SetPen(0x000000, 0, PenStyle::Solid);
    c.SetBrush(0x00FF00, BrushStyle::Solid);
    c.Rectangle(5, 5, 15, 12);
  });
  EXPECT_EQ(At(5, 5), kBlack);
  EXPECT_EQ(At(14, 11), kBlack);
  EXPECT_EQ(At(15, 11), kWhite);
  EXPECT_EQ(At(14, 12), kWhite);
  EXPECT_EQ(At(10, 8), qRgb(0, 255, 0));
}

// Bounding box of the pixels that are not white: left, top, right, bottom (inclusive).
std::array<int, 4> InkBox(const QImage& image) {
  std::array<int, 4> box{image.width(), image.height(), -1, -1};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite)
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
  return box;
}

TEST(CanvasEllipse, FillsTheSameBoxWithAndWithoutOutline) {
  const struct {
    int x1, y1, x2, y2;
    bool outline;
    BrushStyle brush;
  } cases[] = {
      {10, 10, 20, 20, true, BrushStyle::Solid},  {10, 10, 20, 20, false, BrushStyle::Solid},
      {5, 7, 29, 31, true, BrushStyle::Solid},    {5, 7, 29, 31, false, BrushStyle::Solid},
      {5, 7, 29, 31, false, BrushStyle::DiagCross}, {14, 8, 17, 11, false, BrushStyle::Solid},
  };
  for (const auto& c : cases) {
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      QtCanvas canvas(painter);
      canvas.SetBrush(0x0000FF, c.brush);
      canvas.SetPen(0x000000, 0, c.outline ? PenStyle::Solid : PenStyle::Clear);
      canvas.Ellipse(c.x1, c.y1, c.x2, c.y2);
    }
    const std::array<int, 4> expected{c.x1, c.y1, c.x2 - 1, c.y2 - 1};
    EXPECT_EQ(InkBox(image), expected) << c.x1 << "," << c.y1 << " outline " << c.outline;
  }
}

TEST_F(CanvasFixture, PolygonFillsEvenOdd) {
  // A square drawn twice over itself through a second loop: the overlap stays unfilled.
  Paint([](Canvas& c) {
    c.SetPen(0, 0, PenStyle::Clear);
    c.SetBrush(0x000000, BrushStyle::Solid);
    c.Polygon({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}, {10, 10}, {20, 10}, {20, 20},
               {10, 20}, {10, 10}});
  });
  EXPECT_EQ(At(5, 5), kBlack);
  EXPECT_EQ(At(15, 15), kWhite);
}

TEST_F(CanvasFixture, HatchesRunInTheirDirections) {
  struct Case {
    BrushStyle style;
    bool horizontalRun;  // pixels along a row are all set
    bool verticalRun;
  };
  for (const Case& k : {Case{BrushStyle::Horizontal, true, false},
                        Case{BrushStyle::Vertical, false, true},
                        Case{BrushStyle::Cross, true, true}}) {
    image_.fill(Qt::white);
    Paint([&](Canvas& c) {
      c.SetBrush(0x000000, k.style);
      c.FillRect(0, 0, 40, 40);
    });
    bool anyFullRow = false, anyFullColumn = false;
    for (int i = 0; i < 40; ++i) {
      bool row = true, column = true;
      for (int j = 0; j < 40; ++j) {
        row = row && At(j, i) == kBlack;
        column = column && At(i, j) == kBlack;
      }
      anyFullRow = anyFullRow || row;
      anyFullColumn = anyFullColumn || column;
    }
    EXPECT_EQ(anyFullRow, k.horizontalRun) << static_cast<int>(k.style);
    EXPECT_EQ(anyFullColumn, k.verticalRun) << static_cast<int>(k.style);
  }
  // Rising to the right: a set pixel continues up-right, not down-right.
  for (auto [diagonal, rising] : {std::pair{BrushStyle::BDiagonal, true},
                                  std::pair{BrushStyle::FDiagonal, false}}) {
    const BrushStyle style = diagonal;  // a lambda may not capture a structured binding (C++20)
    image_.fill(Qt::white);
    Paint([&](Canvas& c) {
      c.SetBrush(0x000000, style);
      c.FillRect(0, 0, 40, 40);
    });
    int up = 0, down = 0;
    for (int y = 1; y < 39; ++y)
      for (int x = 0; x < 39; ++x)
        if (At(x, y) == kBlack) {
          up += At(x + 1, y - 1) == kBlack;
          down += At(x + 1, y + 1) == kBlack;
        }
    EXPECT_EQ(up > down, rising) << static_cast<int>(style);
  }
}

TEST(CanvasText, SymbolFontsShowTheirSigns) {
  EXPECT_EQ(QtCanvas::DisplayText("Symbol", "-0.5p"), QString::fromUtf8("-0.5π"));
  EXPECT_EQ(QtCanvas::DisplayText("Symbol", "\xAD\xAF"), QString::fromUtf8("↑↓"));
  EXPECT_EQ(QtCanvas::DisplayText("Webdings", "56"), QString::fromUtf8("▲▼"));
  EXPECT_EQ(QtCanvas::DisplayText("Arial", "p"), QStringLiteral("p"));
}

TEST_F(CanvasFixture, TextStandsBelowAndRightOfItsCorner) {
  TextExtent extent;
  Paint([&](Canvas& c) {
    c.SetBrush(0, BrushStyle::Clear);
    c.SetFont("Symbol", 12, 0x000000);
    extent = c.TextSize("8");
    c.TextOut(10, 10, "8");
  });
  EXPECT_GT(extent.Width, 0);
  EXPECT_GE(extent.Height, 12);
  int minX = 99, minY = 99, maxX = -1, maxY = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      if (qGray(At(x, y)) < 128) {
        minX = std::min(minX, x), minY = std::min(minY, y);
        maxX = std::max(maxX, x), maxY = std::max(maxY, y);
      }
  EXPECT_GE(minX, 10);
  EXPECT_GE(minY, 10);
  EXPECT_LT(maxX, 10 + extent.Width);
  EXPECT_LT(maxY, 10 + extent.Height);
}

// Labels of a view whose origin lies at the end of the coordinates: nothing overflows, and
// nothing of them reaches the picture.
TEST_F(CanvasFixture, TextAtTheEndsOfTheCoordinatesIsHarmless) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  Paint([&](Canvas& c) {
    c.SetBrush(0x000000, BrushStyle::Solid);
    c.SetFont("Symbol", 12, 0x000000);
    for (const auto& [x, y] : {std::pair{0, kMax}, std::pair{kMax, kMax}, std::pair{kMax, 0},
                              std::pair{kMin, kMin}, std::pair{kMin, kMax}})
      c.TextOut(x, y, "-12");
  });
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(At(x, y), kWhite) << x << "," << y;
}

}  // namespace
}  // namespace zw
