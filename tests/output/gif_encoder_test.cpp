// Animated GIF encoding: the file decoded again holds the frames' exact colours when they
// fit one table, the nearest ones of the fixed table when they do not, and the delay.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "output/gif_encoder.h"

namespace zw {
namespace {

struct Reader {
  const std::vector<std::uint8_t>* bytes;
  std::size_t at = 0;
};

int ReadBytes(GifFileType* gif, GifByteType* out, int size) {
  auto* r = static_cast<Reader*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), r->bytes->size() - r->at);
  std::memcpy(out, r->bytes->data() + r->at, n);
  r->at += n;
  return static_cast<int>(n);
}

// The frames decoded to 0x00RRGGBB pixels, and the delay of the first frame.
std::vector<std::vector<std::uint32_t>> Decode(const std::vector<std::uint8_t>& bytes, int& delay) {
  Reader reader{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadBytes, &error);
  EXPECT_NE(gif, nullptr);
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  std::vector<std::vector<std::uint32_t>> frames;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    std::vector<std::uint32_t> pixels;
    for (int p = 0; p < image.ImageDesc.Width * image.ImageDesc.Height; ++p) {
      const GifColorType c = gif->SColorMap->Colors[image.RasterBits[p]];
      pixels.push_back(static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue);
    }
    frames.push_back(pixels);
  }
  GraphicsControlBlock control;
  DGifSavedExtensionToGCB(gif, 0, &control);
  delay = control.DelayTime;
  DGifCloseFile(gif, &error);
  return frames;
}

std::vector<std::uint8_t> Encode(const std::vector<std::vector<std::uint32_t>>& frames, int w,
                                 int h) {
  GifPalette palette;
  for (const auto& f : frames) palette.Add(f.data(), f.size());
  palette.Finish();
  GifEncoder encoder(w, h, palette, 4, true);
  for (const auto& f : frames) encoder.AddFrame(f.data());
  return encoder.Finish();
}

TEST(GifEncoder, FewColoursComeBackExactly) {
  const std::vector<std::vector<std::uint32_t>> frames = {
      {0xFFFFFFFF, 0xFF000000, 0xFFFF0000, 0xFFFFFFFF, 0xFF123456, 0xFFFFFFFF},
      {0xFF000000, 0xFF000000, 0xFFC0C0C0, 0xFFFFFFFF, 0xFF123456, 0xFFFF0000}};
  int delay = 0;
  const auto decoded = Decode(Encode(frames, 3, 2), delay);
  ASSERT_EQ(decoded.size(), 2u);
  for (std::size_t f = 0; f < 2; ++f)
    for (std::size_t p = 0; p < 6; ++p) EXPECT_EQ(decoded[f][p], frames[f][p] & 0xFFFFFF);
  EXPECT_EQ(delay, 4);
}

TEST(GifEncoder, ManyColoursTakeTheNearestOfTheFixedTable) {
  std::vector<std::uint32_t> ramp;
  for (std::uint32_t i = 0; i < 300; ++i) ramp.push_back(0xFF000000 | i << 8 | (i * 7 % 256));
  int delay = 0;
  const auto decoded = Decode(Encode({ramp}, 300, 1), delay);
  ASSERT_EQ(decoded.size(), 1u);
  for (std::size_t p = 0; p < ramp.size(); ++p)
    for (int shift : {0, 8, 16}) {
      const int want = static_cast<int>(ramp[p] >> shift & 0xFF);
      const int got = static_cast<int>(decoded[0][p] >> shift & 0xFF);
      EXPECT_LE(std::abs(want - got), 26) << p;  // half a step of 6 levels
    }
}

TEST(GifEncoder, DelayInHundredths) {
  const std::pair<std::int64_t, int> cases[] = {{40, 4}, {25, 3}, {24, 2}, {1, 1}, {0, 1},
                                                {3600000, 65535}};
  for (const auto& [ms, cs] : cases) EXPECT_EQ(GifDelayOfMilliseconds(ms), cs) << ms;
}

}  // namespace
}  // namespace zw
