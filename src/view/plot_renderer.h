#pragma once
// The one routine that draws the whole picture of a document onto a canvas: difference
// fills, coordinate system, lines, graphs (families as one graph per member), point markers.
// The screen passes its caches; printing, export and playback evaluate directly.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "platform/canvas.h"
#include "view/sample_source.h"

namespace zw {

// Taking a picture's samples so that another thread may stop and watch it.
struct RenderControl {
  // Asked before each graph and fill edge and between pieces of samples; once it says so,
  // nothing more is taken (what is in the caches so far stays valid).
  std::function<bool()> Stop;
  std::atomic<std::int64_t> GraphsDone{0};   // graphs and fill edges taken so far
  std::atomic<std::int64_t> GraphsTotal{0};  // of this many, known once the work starts
};

// One slot's graph drawn from another text than its term (what is being typed), its samples
// kept in caches of their own so that the term's caches stay as they are.
struct GraphPreview {
  int Slot = -1;  // -1: none
  std::string Text;
  CacheSet* Caches = nullptr;  // only a run with caches draws the preview
};

struct RenderRequest {
  std::int32_t Width = 0;   // canvas size in canvas units
  std::int32_t Height = 0;
  std::int32_t Intricacy = 100;  // bounded to 1..100
  Real xScale = 50;  // canvas units per world unit
  Real yScale = 50;
  bool PrinterMode = false;       // y axis up, 0.1 mm units, longer ticks, 40-unit labels
  bool DirectEvaluation = false;  // evaluate every sample afresh, never touch the cache
  bool DrawGraphs = true;         // fills, graphs and markers
  std::int32_t PrinterOffsetY = 0;  // widens the clamping band in PrinterMode
  // Size of the screen surface, for the canvas midpoint of other canvases.
  std::int32_t SurfaceWidth = 0;
  std::int32_t SurfaceHeight = 0;
  // Font of the main window: name, and the height used for text outside PrinterMode.
  std::string FontName = "Sans";
  std::int32_t FontHeight = 13;
  // The screen's preview of a term being typed; none by default.
  GraphPreview Preview{};
};

// Takes into caches every sample that PlotRenderer with these caches will read for graphs,
// family members and fill edges, without drawing; false when control stopped it first.
bool TakePictureSamples(const RenderRequest& request, const ProjectDocument& doc,
                        const EvalEnvironment& env, CacheSet& caches, SampleCounter* counter,
                        RenderControl* control);

// What PlotRenderer would leave out of the picture of request, without drawing it.
PictureWork PlannedPictureWork(const RenderRequest& request, const ProjectDocument& doc);
// The status bar's note for a picture that left members out; empty when it did not.
std::string PictureWorkNotice(const PictureWork& work);

// Draws; does not clear the canvas. caches may be null (then every sample is evaluated);
// a request with DirectEvaluation or PrinterMode ignores them. Nothing is drawn for a
// canvas of zero size.
PictureWork PlotRenderer(Canvas& canvas, const RenderRequest& request, const ProjectDocument& doc,
                         const EvalEnvironment& env, CacheSet* caches,
                         SampleCounter* counter = nullptr);

}  // namespace zw
