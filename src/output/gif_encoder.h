#pragma once
// Animated GIF files: frames of 32-bit pixels (0xAARRGGBB, alpha ignored) encoded with one
// colour table for the whole file. Pictures of graphs hold few colours, so the table is
// usually exact; beyond 256 colours every pixel takes the nearest one of a fixed table.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zw {

// The colour table of a set of frames: collect every frame first, then encode.
class GifPalette {
 public:
  void Add(const std::uint32_t* pixels, std::size_t count);
  // Fixes the table; no Add afterwards.
  void Finish();
  bool Exact() const { return exact_; }
  std::size_t Size() const { return colours_.size(); }
  std::uint32_t Colour(std::size_t index) const { return colours_[index]; }
  std::uint8_t IndexOf(std::uint32_t rgb) const;

 private:
  std::unordered_map<std::uint32_t, std::uint8_t> index_;
  std::vector<std::uint32_t> colours_;  // 0x00RRGGBB
  bool exact_ = true;
};

// Writes the file into memory frame by frame.
class GifEncoder {
 public:
  // delayCentiseconds: how long each frame stands (1..65535); loop: the viewer starts
  // again after the last frame. Throws std::runtime_error when giflib fails.
  GifEncoder(int width, int height, const GifPalette& palette, int delayCentiseconds,
             bool loop);
  ~GifEncoder();
  GifEncoder(const GifEncoder&) = delete;
  GifEncoder& operator=(const GifEncoder&) = delete;

  // One frame of width x height pixels, rows top to bottom.
  void AddFrame(const std::uint32_t* pixels);
  // Ends the file and hands over its bytes.
  std::vector<std::uint8_t> Finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A delay in hundredths of a second from milliseconds, rounded, at least 1.
int GifDelayOfMilliseconds(std::int64_t milliseconds);

}  // namespace zw
