#include "output/qt/png_writer.h"

#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace zw {

namespace {

constexpr std::size_t kMaxPaletteSize = 256;

void WriteToArray(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<QByteArray*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
void NoFlush(png_structp) {}

// Palette slots found by a small open-addressing table, so a picture where colours change
// often (text, crossing graphs) does not search the palette at every change.
class PaletteIndex {
 public:
  // The colour's index, added when new; -1 when the palette is full.
  int Find(QRgb colour, std::vector<QRgb>& palette) {
    std::uint32_t slot = (colour * 2654435761u) >> (32 - kBits);
    for (;;) {
      if (index_[slot] < 0) {
        if (palette.size() == kMaxPaletteSize) return -1;
        index_[slot] = static_cast<int>(palette.size());
        palette.push_back(colour);
        return index_[slot];
      }
      if (palette[static_cast<std::size_t>(index_[slot])] == colour) return index_[slot];
      slot = (slot + 1) & (kSlots - 1);
    }
  }

 private:
  static constexpr int kBits = 10;
  static constexpr std::uint32_t kSlots = 1u << kBits;
  std::array<int, kSlots> index_ = MakeEmpty();
  static std::array<int, kSlots> MakeEmpty() {
    std::array<int, kSlots> empty;
    empty.fill(-1);
    return empty;
  }
};

// The end of the run of colour from x on: eight pixels at a time while they all match (a
// branch-free block the compiler vectorises), then one by one.
int RunEnd(const QRgb* line, int x, int width, QRgb colour) {
  constexpr int kBlock = 8;
  while (x + kBlock <= width) {
    QRgb differ = 0;
    for (int i = 0; i < kBlock; ++i) differ |= line[x + i] ^ colour;
    if (differ != 0) break;
    x += kBlock;
  }
  while (x < width && line[x] == colour) ++x;
  return x;
}

// The image's colours, or false when it holds more than 256. A plot is long runs of one
// colour, so the palette is looked up once per run.
bool CollectPalette(const QImage& image, PaletteIndex& lookup, std::vector<QRgb>& palette) {
  const int w = image.width(), h = image.height();
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; x = RunEnd(line, x, w, line[x]))
      if (lookup.Find(line[x], palette) < 0) return false;
  }
  return true;
}

// One row as palette indices (every colour is in the palette already).
void IndexRow(const QRgb* line, int width, PaletteIndex& lookup, std::vector<QRgb>& palette,
              png_byte* row) {
  for (int x = 0; x < width;) {
    const int end = RunEnd(line, x, width, line[x]);
    std::memset(row + x, lookup.Find(line[x], palette), static_cast<std::size_t>(end - x));
    x = end;
  }
}

// libpng reports errors by longjmp: everything with a destructor lives outside this frame.
bool WritePng(const QImage& image, std::vector<QRgb>* palette, PaletteIndex& lookup,
              std::vector<png_byte>& row, QByteArray& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const int w = image.width(), h = image.height();
  png_set_write_fn(png, &out, WriteToArray, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8,
               palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[kMaxPaletteSize];
  if (palette) {
    for (std::size_t i = 0; i < palette->size(); ++i)
      colours[i] = {static_cast<png_byte>(qRed((*palette)[i])),
                    static_cast<png_byte>(qGreen((*palette)[i])),
                    static_cast<png_byte>(qBlue((*palette)[i]))};
    png_set_PLTE(png, info, colours, static_cast<int>(palette->size()));
  }
  // Runs of one colour are what a plot consists of: run-length matching finds them at a
  // fraction of the time of the full search and loses little size.
  png_set_compression_strategy(png, Z_RLE);
  // Palette indices gain nothing from row filters; colour rows from the left neighbour.
  png_set_filter(png, 0, palette ? PNG_FILTER_NONE : PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (palette) {
      IndexRow(line, w, lookup, *palette, row.data());
    } else {
      for (int x = 0; x < w; ++x) {
        row[3 * x] = static_cast<png_byte>(qRed(line[x]));
        row[3 * x + 1] = static_cast<png_byte>(qGreen(line[x]));
        row[3 * x + 2] = static_cast<png_byte>(qBlue(line[x]));
      }
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libdeflate's level for the palette path: on the 26-graph picture about 30 % smaller than
// zlib's run-length strategy in about 9 ms; level 7 saves 3 % more at twice the time, the
// levels from 10 on another 10 % at 30 to 80 times the time.
constexpr int kDeflateLevel = 6;

void AppendBigEndian(QByteArray& out, std::uint32_t value) {
  const char bytes[4] = {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                         static_cast<char>(value >> 8), static_cast<char>(value)};
  out.append(bytes, 4);
}

// One chunk: length, type, data and the CRC over type and data.
void AppendChunk(QByteArray& out, const char type[4], const std::uint8_t* data, std::size_t size) {
  AppendBigEndian(out, static_cast<std::uint32_t>(size));
  const qsizetype start = out.size();
  out.append(type, 4);
  if (size > 0) out.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto* crcData = reinterpret_cast<const std::uint8_t*>(out.constData() + start);
  AppendBigEndian(out, libdeflate_crc32(0, crcData, size + 4));
}

struct CompressorFree {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// The paletted picture as a PNG of its own making: every row filtered with "none", the whole
// index data compressed in one zlib stream by libdeflate.
bool WritePalettePng(const QImage& image, std::vector<QRgb>& palette, PaletteIndex& lookup,
                     QByteArray& out) {
  const int w = image.width(), h = image.height();
  const std::size_t stride = static_cast<std::size_t>(w) + 1;
  std::vector<std::uint8_t> raw(stride * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = raw.data() + stride * static_cast<std::size_t>(y);
    row[0] = 0;  // filter type none
    IndexRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), w, lookup, palette, row + 1);
  }
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(kDeflateLevel));
  if (!compressor) return false;
  std::vector<std::uint8_t> packed(libdeflate_zlib_compress_bound(compressor.get(), raw.size()));
  const std::size_t packedSize = libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(),
                                                          packed.data(), packed.size());
  if (packedSize == 0) return false;

  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  out.append(kSignature, 8);
  std::uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (24 - 8 * i));
  }
  header[8] = 8;  // bit depth
  header[9] = 3;  // colour type: palette; compression, filter and interlace stay 0
  AppendChunk(out, "IHDR", header, sizeof header);
  std::vector<std::uint8_t> colours;
  for (QRgb c : palette) {
    colours.push_back(static_cast<std::uint8_t>(qRed(c)));
    colours.push_back(static_cast<std::uint8_t>(qGreen(c)));
    colours.push_back(static_cast<std::uint8_t>(qBlue(c)));
  }
  AppendChunk(out, "PLTE", colours.data(), colours.size());
  AppendChunk(out, "IDAT", packed.data(), packedSize);
  AppendChunk(out, "IEND", nullptr, 0);
  return true;
}

}  // namespace

bool EncodePng(const QImage& source, QByteArray& out) {
  if (source.isNull()) return false;
  // RGB32 keeps 0xFF in every alpha byte, so equal colours are equal words.
  const QImage image = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
  std::vector<QRgb> palette;
  PaletteIndex lookup;
  if (CollectPalette(image, lookup, palette)) return WritePalettePng(image, palette, lookup, out);
  std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
  return WritePng(image, nullptr, lookup, row, out);
}

}  // namespace zw
