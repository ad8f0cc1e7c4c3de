#pragma once
// Ranges of the document's fields that loaded values must keep, so that nothing later draws,
// loops or indexes outside what the model allows.
#include <cmath>
#include <cstdint>

#include "document/real.h"

namespace zw::limits {

inline constexpr int kMaxFunctionPenStyle = 4;
inline constexpr int kMaxLinePenStyle = 2;
inline constexpr int kMinFunctionWidth = 1;
inline constexpr int kMaxWidth = 20;
inline constexpr int kMaxPointBrushStyle = 7;
inline constexpr int kMaxFillBrushStyle = 6;
inline constexpr int kMaxFillFunction = 26;  // 0 = y=0, 1..26 = a..z
inline constexpr int kMinRadius = 1;
inline constexpr int kMaxRadius = 30;
inline constexpr int kMinResolution = 1;
inline constexpr int kMaxResolution = 3600000;
inline constexpr int kMaxDivisions = 100;
inline constexpr int kMinIntricacy = 1;
inline constexpr int kMaxIntricacy = 100;
// Client size of the main window; the drawing surface (height minus the status bar) keeps at
// least one pixel row.
inline constexpr int kMinWindowWidth = 1;
inline constexpr int kMinWindowHeight = 20;
inline constexpr int kMaxWindowSize = 32767;

inline bool InRange(std::int64_t v, std::int64_t lo, std::int64_t hi) { return v >= lo && v <= hi; }
// Scales and sub-units: the drawing divides by them and steps with them.
inline bool PositiveFinite(Real v) { return std::isfinite(v) && v > 0; }
inline bool ValidWindowSize(std::int64_t w, std::int64_t h) {
  return InRange(w, kMinWindowWidth, kMaxWindowSize) &&
         InRange(h, kMinWindowHeight, kMaxWindowSize);
}
inline bool ValidParameterLetter(char c) { return c >= 'a' && c <= 'z' && c != 'x'; }

}  // namespace zw::limits
