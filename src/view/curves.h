#pragma once
// The renderer's curve steps: difference fills and the graphs of the enabled slots.
#include <array>
#include <cstdint>
#include <string>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "platform/canvas.h"
#include "view/plot_renderer.h"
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
  const GraphPreview* preview = nullptr;
  RenderControl* control = nullptr;  // taking samples that may be stopped
};

// The properties dialog takes families of at most this many members; a file may hold more.
inline constexpr std::int64_t kMaxFamilyMembers = 1000;
// Members x sampled columns of all families of one picture together: the members past it
// are left out (each member's samples are evaluated and, on screen, kept in a cache of their
// own, so this bounds both the time and the memory of a picture).
inline constexpr std::int64_t kMaxFamilySamples = 2'000'000;

// How many members of each slot's family a picture draws when each member takes
// sampledColumns samples: the first ones, in slot order, within kMaxFamilySamples.
struct FamilyPlan {
  std::array<std::int64_t, kSlotCount> Members{};
  PictureWork Work;
};
FamilyPlan PlanFamilies(const ProjectDocument& doc, std::int64_t sampledColumns);

void DrawDifferenceFills(const CurveContext& ctx);
// Takes into ctx.caches what DrawDifferenceFills and DrawGraphs read from them (nothing
// without caches), stopping when control says so (then false).
bool TakeSamples(const CurveContext& ctx, RenderControl* control);
PictureWork DrawGraphs(const CurveContext& ctx);

// u and To count as equal when |u - To| <= max(min(|u|, |To|) * 1e-16, 1e-16).
bool FamilyValueWithin(Real u, Real to);
// Number of members of an active family as the drawing's additions reach them, or 0 when
// its settings break the invariants (From > To, Increment <= 0, values not finite) or it
// has more than `limit` members (a step too small to change the parameter has endless ones).
std::int64_t FamilyMemberCount(const FunctionFamily& family,
                               std::int64_t limit = kMaxFamilyMembers);
// The parameter values of the members, in member order (empty as above, or when the family is
// not active).
std::vector<Real> FamilyMemberValues(const FunctionFamily& family);

}  // namespace zw
