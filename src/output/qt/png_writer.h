#pragma once
// PNG encoding of export pictures, tuned for plots: few colours and long runs of one colour.
// A picture of at most 256 colours is written with a palette, one byte per pixel and no
// row filter; others as 24-bit colour. zlib matches runs only (Z_RLE): the picture
// compresses well anyway, several times faster than the default search on a 32-bit image.
#include <QByteArray>
#include <QImage>

namespace zw {

// Appends the PNG file of image (any format; converted to 32-bit first when needed) to
// out. False when libpng failed.
bool EncodePng(const QImage& image, QByteArray& out);

}  // namespace zw
