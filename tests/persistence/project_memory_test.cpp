// Memory of loading project files that hold many frames or items or only claim to: the lists
// grow with what is read, so a file that lies about a count is refused cheaply and a file of
// many empty frames stays near the size the frame collection gives for them.
#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

#include "allocation_meter.h"
#include "persistence/project_file.h"
#include "sample_documents.h"

namespace zw {
namespace {

using test::Bytes;

constexpr std::size_t kMegabyte = 1 << 20;
// Memory of one empty collected frame: the 25 constants and the frame's own bookkeeping.
constexpr std::size_t kEmptyFrameBytes = 260;

struct FrameFile {
  Bytes bytes;
  std::size_t countAt;  // offset of the frame count's four bytes
};

// The worked example with one animation of `frames` empty frames, every value in its
// smallest form: 54 bytes per frame (two empty lists and 25 one-byte integer constants).
FrameFile EmptyFrames(std::int32_t frames) {
  ProjectDocument doc = test::WorkedExample();
  doc.Animations.resize(1);
  const Bytes base = SaveProjectBytes(doc);
  // The animation record: empty name, resolution 25, erase, no steps, no frames.
  const Bytes record = test::Hex("02 01 06 00 02 19 09 02 00 02 00");
  auto at = std::search(base.begin(), base.end(), record.begin(), record.end());
  EXPECT_NE(at, base.end());
  const std::size_t head = static_cast<std::size_t>(at - base.begin()) + record.size() - 2;

  FrameFile file;
  file.bytes.assign(base.begin(), base.begin() + static_cast<long>(head));
  file.bytes.push_back(0x04);
  file.countAt = file.bytes.size();
  file.bytes.resize(file.countAt + 4);
  std::memcpy(&file.bytes[file.countAt], &frames, 4);
  for (int list = 0; list < 2; ++list)
    for (std::int32_t f = 0; f < frames; ++f) file.bytes.insert(file.bytes.end(), {0x01, 0x00});
  for (std::int64_t c = 0; c < std::int64_t{25} * frames; ++c)
    file.bytes.insert(file.bytes.end(), {0x02, 0x00});
  file.bytes.insert(file.bytes.end(), base.begin() + static_cast<long>(head + 2), base.end());
  return file;
}

struct Measured {
  std::string error;  // empty when loaded
  std::size_t peak;
  std::size_t frames;
};

Measured MeasureLoad(const Bytes& bytes) {
  ProjectDocument doc;
  Measured m;
  test::AllocationMeter meter;
  try {
    LoadProjectBytes(bytes.data(), bytes.size(), doc, "");
  } catch (const FileError& e) {
    m.error = e.what();
  }
  m.peak = meter.PeakAboveStart();
  m.frames = doc.Animations.empty() ? 0 : doc.Animations[0].FrameCount();
  return m;
}

TEST(ProjectFileMemory, FilesThatClaimMoreFramesThanTheyHoldAreRefusedCheaply) {
  // As many empty frames as fit into 1 MB; the file is then spoilt in several ways.
  const std::int32_t fitting = static_cast<std::int32_t>(kMegabyte / 54) - 8;
  const FrameFile file = EmptyFrames(fitting);
  ASSERT_LT(file.bytes.size(), kMegabyte);

  auto withCount = [&](std::int32_t count) {
    Bytes b = file.bytes;
    std::memcpy(&b[file.countAt], &count, 4);
    return b;
  };
  Bytes garbage = file.bytes;  // nothing but invalid tags after the count
  std::fill(garbage.begin() + static_cast<long>(file.countAt + 4), garbage.end(), 0xFF);
  const Bytes cut(file.bytes.begin(), file.bytes.end() - 1);  // all frames, the end cut off
  Bytes spoiltConstant = file.bytes;  // the very last frame constant has a wrong tag
  spoiltConstant[file.countAt + 4 + 54 * static_cast<std::size_t>(fitting) - 2] = 0x07;

  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;
  };
  const Case cases[] = {
      {"a million frames claimed", withCount(1000000), kStreamReadError},
      {"every frame claimed, garbage after the count", garbage, kInvalidPropertyValue},
      {"twice the frames that are there", withCount(2 * fitting), kStreamReadError},
      {"all frames there, the file cut at its end", cut, kStreamReadError},
      {"all frames there, the last constant spoilt", spoiltConstant, kInvalidPropertyValue},
  };
  for (const Case& c : cases) {
    const Measured m = MeasureLoad(c.bytes);
    EXPECT_EQ(m.error, c.error) << c.what;
    EXPECT_LT(m.peak, 8 * kMegabyte) << c.what;
  }
}

TEST(ProjectFileMemory, CountedListsThatClaimMoreThanTheFileHoldsAreRefusedCheaply) {
  // The worked example up to a count, the count of as many smallest items as 1 MB holds,
  // then nothing but invalid tags.
  const Bytes example = SaveProjectBytes(test::WorkedExample());
  auto claim = [&](std::size_t countAt, std::size_t minItemBytes) {
    Bytes b(example.begin(), example.begin() + static_cast<long>(countAt));
    const std::int32_t count = static_cast<std::int32_t>(kMegabyte / minItemBytes) - 64;
    b.push_back(0x04);
    b.resize(b.size() + 4);
    std::memcpy(&b[b.size() - 4], &count, 4);
    b.resize(kMegabyte, 0xFF);
    return b;
  };
  struct Case {
    const char* what;
    std::size_t countAt;  // offsets in the worked example
    std::size_t minItemBytes;
  };
  const Case cases[] = {
      {"value-table columns", 29, 2},
      {"x values", 31, 2},
      {"point markers", 42, 24},
      {"comments", 48, 11},
  };
  for (const Case& c : cases) {
    const Measured m = MeasureLoad(claim(c.countAt, c.minItemBytes));
    EXPECT_EQ(m.error, kInvalidPropertyValue) << c.what;
    EXPECT_LT(m.peak, kMegabyte) << c.what;
  }
}

TEST(ProjectFileMemory, ManyEmptyFramesStayWithinTwiceTheirFrameMemory) {
  constexpr std::int32_t kFrames = 200000;
  const FrameFile file = EmptyFrames(kFrames);
  const Measured m = MeasureLoad(file.bytes);
  ASSERT_EQ(m.error, "");
  EXPECT_EQ(m.frames, static_cast<std::size_t>(kFrames));
  EXPECT_LE(m.peak, 2 * kFrames * kEmptyFrameBytes + 2 * file.bytes.size());
}

}  // namespace
}  // namespace zw
