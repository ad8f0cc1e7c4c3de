#include "output/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace zw {
namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFF;

// The fixed table for pictures of more than 256 colours: 6 levels of red and blue, 7 of
// green (252 colours).
constexpr int kRedLevels = 6, kGreenLevels = 7, kBlueLevels = 6;

int Level(std::uint32_t channel, int levels) {
  return static_cast<int>((channel * static_cast<std::uint32_t>(levels - 1) + 127) / 255);
}

std::uint32_t LevelValue(int level, int levels) {
  return static_cast<std::uint32_t>(level * 255 / (levels - 1));
}

[[noreturn]] void Fail(int error) {
  const char* text = GifErrorString(error);
  throw std::runtime_error(std::string("GIF: ") + (text != nullptr ? text : "Fehler"));
}

int AppendBytes(GifFileType* gif, const GifByteType* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + size);
  return size;
}

}  // namespace

void GifPalette::Add(const std::uint32_t* pixels, std::size_t count) {
  if (!exact_) return;
  std::uint32_t last = ~0u;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t rgb = pixels[i] & kRgbMask;
    if (rgb == last) continue;  // runs of one colour are the rule
    last = rgb;
    if (index_.count(rgb) != 0) continue;
    if (colours_.size() == 256) {
      exact_ = false;
      return;
    }
    index_.emplace(rgb, static_cast<std::uint8_t>(colours_.size()));
    colours_.push_back(rgb);
  }
}

void GifPalette::Finish() {
  if (exact_) {
    if (colours_.empty()) colours_.push_back(0);
    return;
  }
  index_.clear();
  colours_.clear();
  for (int r = 0; r < kRedLevels; ++r)
    for (int g = 0; g < kGreenLevels; ++g)
      for (int b = 0; b < kBlueLevels; ++b)
        colours_.push_back(LevelValue(r, kRedLevels) << 16 | LevelValue(g, kGreenLevels) << 8 |
                           LevelValue(b, kBlueLevels));
}

std::uint8_t GifPalette::IndexOf(std::uint32_t rgb) const {
  rgb &= kRgbMask;
  if (exact_) return index_.at(rgb);
  const int r = Level(rgb >> 16 & 0xFF, kRedLevels), g = Level(rgb >> 8 & 0xFF, kGreenLevels),
            b = Level(rgb & 0xFF, kBlueLevels);
  return static_cast<std::uint8_t>((r * kGreenLevels + g) * kBlueLevels + b);
}

int GifDelayOfMilliseconds(std::int64_t milliseconds) {
  return static_cast<int>(std::clamp<std::int64_t>((milliseconds + 5) / 10, 1, 65535));
}

struct GifEncoder::State {
  std::vector<std::uint8_t> bytes;
  GifFileType* gif = nullptr;
  const GifPalette* palette = nullptr;
  int width = 0, height = 0, delay = 1;
  std::vector<GifByteType> row;
};

GifEncoder::GifEncoder(int width, int height, const GifPalette& palette, int delayCentiseconds,
                       bool loop)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.palette = &palette;
  s.width = width;
  s.height = height;
  s.delay = std::clamp(delayCentiseconds, 1, 65535);
  s.row.resize(static_cast<std::size_t>(width));
  int error = 0;
  s.gif = EGifOpen(&s.bytes, AppendBytes, &error);
  if (s.gif == nullptr) Fail(error);
  EGifSetGifVersion(s.gif, true);

  // The table's size is a power of two, at least 2.
  int bits = 1;
  while ((1u << bits) < palette.Size()) ++bits;
  ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
  if (map == nullptr) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
  for (int i = 0; i < map->ColorCount; ++i) {
    const std::uint32_t rgb = static_cast<std::size_t>(i) < palette.Size() ? palette.Colour(static_cast<std::size_t>(i)) : 0;
    map->Colors[i] = {static_cast<GifByteType>(rgb >> 16), static_cast<GifByteType>(rgb >> 8),
                      static_cast<GifByteType>(rgb)};
  }
  const int written = EGifPutScreenDesc(s.gif, width, height, bits, 0, map);
  GifFreeMapObject(map);
  if (written == GIF_ERROR) Fail(s.gif->Error);
  if (loop) {
    // The application extension that viewers read as "repeat for ever".
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(s.gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, 11, kNetscape) == GIF_ERROR ||
        EGifPutExtensionBlock(s.gif, 3, kForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(s.gif) == GIF_ERROR)
      Fail(s.gif->Error);
  }
}

GifEncoder::~GifEncoder() {
  if (state_ && state_->gif != nullptr) {
    int error = 0;
    EGifCloseFile(state_->gif, &error);
  }
}

void GifEncoder::AddFrame(const std::uint32_t* pixels) {
  State& s = *state_;
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = s.delay;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(s.gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR ||
      EGifPutImageDesc(s.gif, 0, 0, s.width, s.height, false, nullptr) == GIF_ERROR)
    Fail(s.gif->Error);
  for (int y = 0; y < s.height; ++y) {
    const std::uint32_t* line = pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width);
    std::uint32_t last = ~0u;
    GifByteType lastIndex = 0;
    for (int x = 0; x < s.width; ++x) {
      if ((line[x] & kRgbMask) != last) {
        last = line[x] & kRgbMask;
        lastIndex = s.palette->IndexOf(last);
      }
      s.row[static_cast<std::size_t>(x)] = lastIndex;
    }
    if (EGifPutLine(s.gif, s.row.data(), s.width) == GIF_ERROR) Fail(s.gif->Error);
  }
}

std::vector<std::uint8_t> GifEncoder::Finish() {
  State& s = *state_;
  int error = 0;
  const int closed = EGifCloseFile(s.gif, &error);
  s.gif = nullptr;
  if (closed == GIF_ERROR) Fail(error);
  return std::move(s.bytes);
}

}  // namespace zw
