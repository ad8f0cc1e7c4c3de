#pragma once
// The records of a project. Records the project file stores byte for byte keep their exact
// sizes and offsets (padding included); the static_asserts below pin them.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/frame_storage.h"
#include "document/real.h"

namespace zw {

inline constexpr int kSlotCount = 26;
inline constexpr int kConstantCount = 26;
inline constexpr int kConstantX = 23;  // index of 'X': never used, never stored
inline constexpr int kDifferenceCount = 8;
inline constexpr std::uint8_t kDifferenceUnused = 255;

struct FunctionFamily {
  bool Active = false;
  char Parameter = 0;  // 'a'..'z' without 'x'; 0 when cleared
  Real From = 0;
  Real To = 0;
  Real Increment = 0;
  friend bool operator==(const FunctionFamily& a, const FunctionFamily& b) {
    return a.Active == b.Active && a.Parameter == b.Parameter && SameReal(a.From, b.From) &&
           SameReal(a.To, b.To) && SameReal(a.Increment, b.Increment);
  }
};

struct FunctionSlot {
  std::string Term;       // committed term, used by evaluation
  std::string EntryText;  // text of the slot's entry field (what the project file stores)
  bool Enabled = false;
  std::uint32_t Color = 0;  // pen colour, 0x00BBGGRR
  std::int32_t Width = 1;     // 1..20
  std::uint8_t PenStyle = 0;  // 0..4
  FunctionFamily Family;
};

using ConstantTable = std::array<Real, kConstantCount>;

#pragma pack(push, 1)
struct LineMark {
  Real10 At;                       // 0
  std::uint8_t Pad0[2] = {};       // 10
  std::uint32_t Color = 0;         // 12
  std::int32_t Width = 0;          // 16
  std::uint8_t Iterative = 0;      // 20
  std::uint8_t PenStyle = 0;       // 21: 0 solid, 1 dashed, 2 dotted
  std::uint8_t Pad1[2] = {};       // 22
};

// Stored form of a point marker: the two string slots are zero on disk and the strings
// follow separately; in memory the strings live in TGraphPoint below.
struct TGraphPointRecord {
  std::uint32_t XRef = 0;          // 0
  std::uint32_t YRef = 0;          // 4
  std::uint8_t BrushStyle = 0;     // 8
  std::uint8_t Radius = 5;         // 9
  std::uint8_t PenVisible = 1;     // 10
  std::uint8_t Pad0 = 0;           // 11
  std::uint32_t BrushColor = 0xFFFFFF;  // 12
  std::uint32_t PenColor = 0;      // 16
};

struct AnimationStep {
  std::int32_t StartFrame = 0;     // 0
  std::uint8_t Parameter = 0;      // 4: constant index 0..25, never 23
  std::uint8_t Pad0[3] = {};       // 5
  Real10 StartValue;               // 8
  Real10 Increment;                // 18
  Real10 EndValue;                 // 28
  std::uint8_t Pad1[2] = {};       // 38
};

struct GraphColumn {
  std::int32_t Y = 0;              // 0
  std::uint8_t Undefined = 0;      // 4
  std::uint8_t Pad0[3] = {};       // 5
};

struct FramePoint {
  std::uint8_t Hidden = 0;         // 0
  std::int32_t X = 0;              // 1
  std::int32_t Y = 0;              // 5
};
#pragma pack(pop)

static_assert(sizeof(LineMark) == 24 && offsetof(LineMark, Color) == 12 &&
              offsetof(LineMark, Width) == 16 && offsetof(LineMark, Iterative) == 20 &&
              offsetof(LineMark, PenStyle) == 21);
static_assert(sizeof(TGraphPointRecord) == 20 && offsetof(TGraphPointRecord, BrushStyle) == 8 &&
              offsetof(TGraphPointRecord, Radius) == 9 &&
              offsetof(TGraphPointRecord, PenVisible) == 10 &&
              offsetof(TGraphPointRecord, BrushColor) == 12 &&
              offsetof(TGraphPointRecord, PenColor) == 16);
static_assert(sizeof(AnimationStep) == 40 && offsetof(AnimationStep, Parameter) == 4 &&
              offsetof(AnimationStep, StartValue) == 8 && offsetof(AnimationStep, Increment) == 18 &&
              offsetof(AnimationStep, EndValue) == 28);
// What a step may hold: a start tick from 0 on, a constant other than x, and an increment
// that moves the constant (neither 0 nor NaN). Collection relies on all three.
inline bool ValidAnimationStep(const AnimationStep& step) {
  const Real increment = step.Increment;
  return step.StartFrame >= 0 && step.Parameter < kConstantCount &&
         step.Parameter != kConstantX && !std::isnan(increment) && increment != 0;
}

static_assert(sizeof(GraphColumn) == 8 && offsetof(GraphColumn, Undefined) == 4);
static_assert(sizeof(FramePoint) == 9 && offsetof(FramePoint, X) == 1 &&
              offsetof(FramePoint, Y) == 5);

struct TGraphPoint {
  std::string X;  // expression of the x coordinate
  std::string Y;  // expression of the y coordinate
  std::uint8_t BrushStyle = 0;  // fill style index 0..7
  std::uint8_t Radius = 5;      // 1..30
  bool PenVisible = true;
  Color BrushColor = 0xFFFFFF;
  Color PenColor = 0x000000;
  friend bool operator==(const TGraphPoint&, const TGraphPoint&) = default;
};

// Fill style index shared by point markers and difference fills.
enum FillStyle : std::uint8_t {
  kFillSolid = 0, kFillBDiagonal = 1, kFillFDiagonal = 2, kFillCross = 3,
  kFillDiagCross = 4, kFillHorizontal = 5, kFillVertical = 6, kFillNone = 7,
};

struct DifferenceFill {
  std::uint8_t Function1 = kDifferenceUnused;  // 0 = y=0, 1..26 = a..z, 255 unused
  std::uint8_t Function2 = kDifferenceUnused;
  std::uint32_t Color = 0;
  std::uint8_t BrushStyle = kDifferenceUnused;  // 0..6; 255 when unused
  bool Used() const { return Function1 != kDifferenceUnused; }
  friend bool operator==(const DifferenceFill&, const DifferenceFill&) = default;
};

struct ValueTableContents {
  std::vector<std::string> Expressions;
  std::vector<Real> XValues;
  bool Visible = false;
};

using GraphColumns = std::vector<GraphColumn>;
using PixelPolygon = std::vector<std::array<std::int32_t, 2>>;  // x then y
// One frame's sample arrays of the 26 slots, its 8 fill polygons and its constants. Each
// reads like a std::array of them and converts from one.
using FrameGraphSet = SparseArrays<GraphColumns, kSlotCount>;
using FramePolygonSet = SparseArrays<PixelPolygon, kDifferenceCount>;
using FrameConstantTable = CompactRealTable<kConstantCount>;

struct TAnimation {
  std::string Name;
  std::int32_t Resolution = 25;  // ms, 1..3600000
  bool DelOldGraphs = true;
  std::vector<AnimationStep> Steps;
  // Frame data: the four lists always have the same length F.
  FrameList<FrameGraphSet> FrameGraphs;
  FrameList<FramePolygonSet> FrameDifferences;
  FrameList<std::vector<FramePoint>> FramePoints;
  FrameList<FrameConstantTable> FrameConstants;
  std::size_t FrameCount() const { return FrameConstants.size(); }
};

struct TComment {
  std::string Key;
  std::string Caption;
  std::string Text;    // lines separated by CR LF
  std::string Author;
  double Date = 0;     // days since 1899-12-30
  bool EditorOpen = false;  // an editor window shows this comment
  friend bool operator==(const TComment&, const TComment&) = default;
};

}  // namespace zw
