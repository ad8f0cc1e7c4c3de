#pragma once
// Document style codes to canvas styles; codes outside their range fall back to the plain
// style (solid pen, no fill) instead of reaching the canvas.
#include <cstdint>

#include "platform/canvas.h"

namespace zw {

// Fill style index 0..7 of fills and point markers.
inline BrushStyle FillBrush(std::uint8_t index) {
  switch (index) {
    case 0: return BrushStyle::Solid;
    case 1: return BrushStyle::BDiagonal;
    case 2: return BrushStyle::FDiagonal;
    case 3: return BrushStyle::Cross;
    case 4: return BrushStyle::DiagCross;
    case 5: return BrushStyle::Horizontal;
    case 6: return BrushStyle::Vertical;
    default: return BrushStyle::Clear;
  }
}

// Graph pen style 0..4; lines use 0..2 of the same codes.
inline PenStyle GraphPenStyle(std::uint8_t code) {
  switch (code) {
    case 1: return PenStyle::Dash;
    case 2: return PenStyle::Dot;
    case 3: return PenStyle::DashDot;
    case 4: return PenStyle::DashDotDot;
    default: return PenStyle::Solid;
  }
}

}  // namespace zw
