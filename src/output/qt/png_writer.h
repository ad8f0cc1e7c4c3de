#pragma once
// PNG encoding of export pictures, tuned for plots: few colours and long runs of one colour.
// A picture of at most 256 colours is written with a palette, 1, 2, 4 or 8 bits per pixel
// as the palette's size allows and no row filter, compressed by libdeflate; others as
// 24-bit colour through libpng, where zlib matches runs only (Z_RLE): several times faster
// than the default search and little bigger.
#include <QByteArray>
#include <QImage>

namespace zw {

// Appends the PNG file of image (any format; converted to 32-bit first when needed) to
// out. False when libpng failed.
bool EncodePng(const QImage& image, QByteArray& out);

}  // namespace zw
