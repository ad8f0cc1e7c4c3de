#pragma once
// What the pointer shows and where it goes: the status-bar texts for a surface point, the
// vertical origin adjustment that brings a graph value into view, the "Gehe zu" message.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "view/view_geometry.h"

namespace zw {

// Widths of the four status panels (the last one extends to the right edge).
inline constexpr std::array<int, 4> kStatusPanelWidths = {100, 100, 200, 50};

struct StatusTexts {
  std::array<std::string, 4> Panels;
};

// The four panels for the pointer at surface point p.
StatusTexts ComputeStatus(const ProjectDocument& doc, const EvalEnvironment& env, PixelPoint p);

// Where the origin must go so that the value v lies on the surface, and the row it lands on.
struct VerticalAdjustment {
  std::optional<std::int32_t> NewMidpointY;  // set when the origin moves
  std::int32_t TargetRow = 0;
};
// Nullopt when v * yScale is not a number.
std::optional<VerticalAdjustment> AdjustVertically(const ViewSettings& view, SurfaceSize surface,
                                                   Real v);

// "Die Funktion b ist an der Stelle x = 1.5 nicht definiert."
std::string UndefinedAtMessage(int slot, Real x);
inline constexpr const char* kUndefinedAtCaption = "Definitionslücke";

}  // namespace zw
