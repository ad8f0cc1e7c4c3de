#include "output/qt/png_writer.h"

#include "output/qt/large_pages.h"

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

// One row as palette indices, adding new colours to the palette; false when the picture
// holds more than 256. A plot is long runs of one colour, so each run is looked up once.
bool IndexRow(const QRgb* line, int width, PaletteIndex& lookup, std::vector<QRgb>& palette,
              std::uint8_t* row) {
  for (int x = 0; x < width;) {
    const int end = RunEnd(line, x, width, line[x]);
    const int index = lookup.Find(line[x], palette);
    if (index < 0) return false;
    std::memset(row + x, index, static_cast<std::size_t>(end - x));
    x = end;
  }
  return true;
}

// The picture in 24-bit colour through libpng, which reports errors by longjmp: everything
// with a destructor lives outside this frame.
bool WriteColourPng(const QImage& image, std::vector<png_byte>& row, QByteArray& out) {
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
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Runs of one colour are what a plot consists of: run-length matching finds them at a
  // fraction of the time of the full search and loses little size; colour rows gain from
  // their left neighbour.
  png_set_compression_strategy(png, Z_RLE);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < w; ++x) {
      row[3 * x] = static_cast<png_byte>(qRed(line[x]));
      row[3 * x + 1] = static_cast<png_byte>(qGreen(line[x]));
      row[3 * x + 2] = static_cast<png_byte>(qBlue(line[x]));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// libdeflate's level for the palette path: on the 26-graph picture about 30 % smaller than
// zlib's run-length strategy in about 9 ms; level 7 saves 3 % more at twice the time, the
// levels from 10 on another 10 % at 30 to 80 times the time. Packed indices keep the same
// proportions at a half to a quarter of the time.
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

enum class PaletteOutcome { Written, Failed, TooManyColours };

// The bits per index a palette of this size needs: 1, 2, 4 or 8.
int BitDepthFor(std::size_t colours) {
  if (colours <= 2) return 1;
  if (colours <= 4) return 2;
  if (colours <= 16) return 4;
  return 8;
}

// One row of one-byte indices packed to Depth bits each, leftmost pixel in the high bits,
// the unused low bits of the last byte zero. A constant depth lets the compiler unroll and
// vectorise the full bytes.
template <int Depth>
void PackRow(const std::uint8_t* __restrict in, int width, std::uint8_t* __restrict out) {
  constexpr int kPerByte = 8 / Depth;
  const int full = width / kPerByte;
  for (int b = 0; b < full; ++b) {
    unsigned byte = 0;
    for (int i = 0; i < kPerByte; ++i)
      byte |= static_cast<unsigned>(in[b * kPerByte + i]) << (8 - Depth * (i + 1));
    out[b] = static_cast<std::uint8_t>(byte);
  }
  if (full * kPerByte < width) {
    unsigned byte = 0;
    for (int i = 0; full * kPerByte + i < width; ++i)
      byte |= static_cast<unsigned>(in[full * kPerByte + i]) << (8 - Depth * (i + 1));
    out[full] = static_cast<std::uint8_t>(byte);
  }
}

// Packs the rows of one-byte indices (each after its filter byte, stride width + 1) in place
// to depth bits per index. A packed row is never longer, so it lands at or before the row it
// came from; each row goes through a copy, as the two may overlap. Returns the new size.
std::size_t PackRows(std::uint8_t* raw, int width, int height, int depth) {
  const std::size_t stride = static_cast<std::size_t>(width) + 1;
  const int perByte = 8 / depth;
  const std::size_t packedStride = 1 + (static_cast<std::size_t>(width) + perByte - 1) / perByte;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    std::memcpy(row.data(), raw + y * stride + 1, row.size());
    std::uint8_t* out = raw + y * packedStride;
    out[0] = 0;  // filter type none
    switch (depth) {
      case 1: PackRow<1>(row.data(), width, out + 1); break;
      case 2: PackRow<2>(row.data(), width, out + 1); break;
      default: PackRow<4>(row.data(), width, out + 1); break;
    }
  }
  return packedStride * static_cast<std::size_t>(height);
}

// The picture as a paletted PNG of its own making, in one pass that collects the palette
// and indexes the rows: every row filtered with "none" (on plots neither Sub nor Up nor a
// per-row choice between them compresses better), the indices packed to 1, 2 or 4 bits when
// the palette allows it, all in one zlib stream by libdeflate. Nothing is written when the
// picture holds more than 256 colours.
PaletteOutcome WritePalettePng(const QImage& image, QByteArray& out) {
  const int w = image.width(), h = image.height();
  const std::size_t stride = static_cast<std::size_t>(w) + 1;
  // Every byte is written below: no zero fill first.
  const LargePageBuffer raw(stride * static_cast<std::size_t>(h));
  std::size_t rawSize = stride * static_cast<std::size_t>(h);
  std::vector<QRgb> palette;
  PaletteIndex lookup;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = raw.data() + stride * static_cast<std::size_t>(y);
    row[0] = 0;  // filter type none
    if (!IndexRow(reinterpret_cast<const QRgb*>(image.constScanLine(y)), w, lookup, palette,
                  row + 1))
      return PaletteOutcome::TooManyColours;
  }
  const int depth = BitDepthFor(palette.size());
  if (depth < 8) rawSize = PackRows(raw.data(), w, h, depth);
  const std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(
      libdeflate_alloc_compressor(kDeflateLevel));
  if (!compressor) return PaletteOutcome::Failed;
  // Only the compressed bytes are touched: the bound is reserved, not filled.
  const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
  const std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[bound]);
  const std::size_t packedSize =
      libdeflate_zlib_compress(compressor.get(), raw.data(), rawSize, packed.get(), bound);
  if (packedSize == 0) return PaletteOutcome::Failed;

  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  out.append(kSignature, 8);
  std::uint8_t header[13] = {};
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(w) >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(h) >> (24 - 8 * i));
  }
  header[8] = static_cast<std::uint8_t>(depth);
  header[9] = 3;  // colour type: palette; compression, filter and interlace stay 0
  AppendChunk(out, "IHDR", header, sizeof header);
  std::vector<std::uint8_t> colours;
  for (QRgb c : palette) {
    colours.push_back(static_cast<std::uint8_t>(qRed(c)));
    colours.push_back(static_cast<std::uint8_t>(qGreen(c)));
    colours.push_back(static_cast<std::uint8_t>(qBlue(c)));
  }
  AppendChunk(out, "PLTE", colours.data(), colours.size());
  AppendChunk(out, "IDAT", packed.get(), packedSize);
  AppendChunk(out, "IEND", nullptr, 0);
  return PaletteOutcome::Written;
}

}  // namespace

bool EncodePng(const QImage& source, QByteArray& out) {
  if (source.isNull()) return false;
  // RGB32 keeps 0xFF in every alpha byte, so equal colours are equal words.
  const QImage image = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
  switch (WritePalettePng(image, out)) {
    case PaletteOutcome::Written: return true;
    case PaletteOutcome::Failed: return false;
    case PaletteOutcome::TooManyColours: break;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(image.width()) * 3);
  return WriteColourPng(image, row, out);
}

}  // namespace zw
