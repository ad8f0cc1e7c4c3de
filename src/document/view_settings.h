#pragma once
// Display settings of a project; field names are the settings-file keys.
#include <cstdint>

#include "document/real.h"

namespace zw {

struct PixelPoint {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// The 80-bit float nearest to pi.
inline constexpr Real kPi = 3.14159265358979323851280895940618620443274267017841339111328125L;

struct ViewSettings {
  PixelPoint Midpoint{300, 290};
  Real xScale = 50;
  Real yScale = 50;
  std::int32_t xAxisDivisions = 25;
  std::int32_t yAxisDivisions = 25;
  Real xFixedDivision = 0;
  Real yFixedDivision = 0;
  Real xSubUnit = 1;
  Real ySubUnit = 1;
  bool xPiMode = false;
  bool yPiMode = false;
  Color BackgroundColor = 0xFFFFFF;
  Color AxisColor = 0x000000;
  Color GridColor = 0xC0C0C0;
  bool ShowXAxis = true;
  bool ShowYAxis = true;
  bool AxisLabeling = true;
  bool ShowGrid = false;
  std::int32_t Intricacy = 100;
  // Graphs are not joined across poles and jumps. A program option kept in Settings.ini
  // (section "Zeichwerk", key "BreakAtPoles"); project files do not store it.
  bool BreakAtPoles = false;
  // A term row being typed draws a preview of its text; kept like BreakAtPoles (key
  // "PreviewWhileTyping").
  bool PreviewWhileTyping = false;
  std::int32_t WindowLeft = 0;
  std::int32_t WindowTop = 0;
  std::int32_t WindowWidth = 600;
  std::int32_t WindowHeight = 600;
};

// Height of the status bar below the drawing surface.
inline constexpr int kStatusBarHeight = 19;

}  // namespace zw
