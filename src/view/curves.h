#pragma once
// The renderer's curve steps: difference fills and the graphs of the enabled slots.
#include "document/project_document.h"
#include "engine/evaluate.h"
#include "platform/canvas.h"
#include "view/render_frame.h"
#include "view/sample_source.h"

namespace zw {

// Shared inputs of the curve steps of one run.
struct CurveContext {
  Canvas* canvas = nullptr;
  const ProjectDocument* doc = nullptr;
  const EvalEnvironment* env = nullptr;
  CacheSet* caches = nullptr;  // null when evaluating directly
  SampleCounter* counter = nullptr;
  TrackedPen* pen = nullptr;
  RenderFrame frame;
  Real sampleCount = 0;            // n = Width * (Intricacy / 100)
  std::int64_t clampExtra = 0;     // PrinterOffsetY in PrinterMode, else 0
  bool breakAtPoles = false;       // graphs are not joined across poles and jumps
};

// Families beyond this many members are not drawn (each member owns a full-width cache).
inline constexpr std::int64_t kMaxFamilyMembers = 1000;

void DrawDifferenceFills(const CurveContext& ctx);
void DrawGraphs(const CurveContext& ctx);

// u and To count as equal when |u - To| <= max(min(|u|, |To|) * 1e-16, 1e-16).
bool FamilyValueWithin(Real u, Real to);
// Number of members of an active family, or 0 when its settings break the invariants
// (From > To, Increment <= 0, values not finite, more than kMaxFamilyMembers members).
std::int64_t FamilyMemberCount(const FunctionFamily& family);
// The parameter values of the members, in member order (empty as above, or when the family is
// not active).
std::vector<Real> FamilyMemberValues(const FunctionFamily& family);

}  // namespace zw
