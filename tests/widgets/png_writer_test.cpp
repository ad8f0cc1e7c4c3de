// The PNG encoder of the export reads back pixel for pixel, with a palette packed as small
// as its colours allow for a plot and in full colour for more than 256.
#include "output/qt/png_writer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <set>

namespace zw {
namespace {

QImage ReadBack(const QByteArray& png) {
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

// A picture of exactly colours colours: white runs with strokes of the others, so each
// row mixes runs with single pixels and the colours cross byte boundaries when packed.
QImage Strokes(int width, int height, int colours) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  int next = 1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if ((x * 7 + y * 3) % 5 == 0 && colours > 1) {
        image.setPixel(x, y, qRgb(next % 256, next / 256, 200));
        next = next % (colours - 1) + 1;
      }
  return image;
}

TEST(PngWriter, ReadsBackUnchangedAtEveryDepth) {
  struct Case {
    int width, height, colours;
    unsigned depth, colourType;  // IHDR bytes 24 and 25
  };
  const Case cases[] = {
      {1, 1, 1, 1, 3},       {7, 3, 2, 1, 3},       {9, 5, 2, 1, 3},
      {13, 4, 3, 2, 3},      {5, 6, 4, 2, 3},       {301, 7, 16, 4, 3},
      {3, 40, 16, 4, 3},     {33, 9, 17, 8, 3},     {257, 11, 256, 8, 3},
      {301, 11, 257, 8, 2},  {1921, 5, 5, 4, 3},
  };
  for (const Case& c : cases) {
    const QImage image = Strokes(c.width, c.height, c.colours);
    std::set<QRgb> distinct;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) distinct.insert(image.pixel(x, y));
    ASSERT_EQ(distinct.size(), static_cast<std::size_t>(c.colours));
    QByteArray png;
    ASSERT_TRUE(EncodePng(image, png)) << c.colours;
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(static_cast<unsigned char>(png[24]), c.depth) << c.width << " " << c.colours;
    EXPECT_EQ(static_cast<unsigned char>(png[25]), c.colourType) << c.colours;
    EXPECT_EQ(ReadBack(png), image) << c.width << " " << c.colours;
  }
}

TEST(PngWriter, FullColourPictureReadsBackUnchanged) {
  QImage rich(300, 200, QImage::Format_RGB32);  // 60000 colours
  for (int y = 0; y < rich.height(); ++y)
    for (int x = 0; x < rich.width(); ++x) rich.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
  QByteArray png;
  ASSERT_TRUE(EncodePng(rich, png));
  EXPECT_EQ(static_cast<unsigned char>(png[25]), 2u);  // colour type 2: 24-bit colour
  EXPECT_EQ(ReadBack(png), rich);
}

}  // namespace
}  // namespace zw
