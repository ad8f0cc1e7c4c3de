// The PNG encoder of the export reads back pixel for pixel, with a palette for a plot's few
// colours and in full colour for more than 256.
#include "output/qt/png_writer.h"

#include <gtest/gtest.h>

#include <QImage>

namespace zw {
namespace {

QImage ReadBack(const QByteArray& png) {
  return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
}

TEST(PngWriter, ReadsBackUnchangedWithAndWithoutPalette) {
  QImage plot(301, 7, QImage::Format_RGB32);  // few colours, in runs
  plot.fill(Qt::white);
  for (int x = 0; x < plot.width(); ++x) plot.setPixel(x, x % 7, qRgb(x % 3 * 100, 0, 255));
  QImage rich(300, 200, QImage::Format_RGB32);  // 60000 colours
  for (int y = 0; y < rich.height(); ++y)
    for (int x = 0; x < rich.width(); ++x) rich.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
  QImage single(1, 1, QImage::Format_RGB32);
  single.fill(qRgb(1, 2, 3));
  for (const QImage* image : {&plot, &rich, &single}) {
    QByteArray png;
    ASSERT_TRUE(EncodePng(*image, png));
    EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    EXPECT_EQ(ReadBack(png), *image) << image->width();
  }
  // The palette form keeps a plot small: one byte per pixel before compression.
  QByteArray png;
  ASSERT_TRUE(EncodePng(plot, png));
  EXPECT_EQ(static_cast<unsigned char>(png[25]), 3u);  // colour type 3: palette
  QByteArray full;
  ASSERT_TRUE(EncodePng(rich, full));
  EXPECT_EQ(static_cast<unsigned char>(full[25]), 2u);  // colour type 2: 24-bit colour
}

}  // namespace
}  // namespace zw
