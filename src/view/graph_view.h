#pragma once
// The graph view of the main window, without the window: it owns the screen's sample
// caches and carries out navigation, pointer handling and redraws on the document.
//
// How a window uses it:
//   GraphView view(doc, &libraries);
//   view.Hooks.Redraw = [&] { render the back buffer: view.DrawGraph(canvas); present; };
//   view.Hooks.MovePointer = [&](PixelPoint p) { QCursor::setPos(surface->mapToGlobal(p)); };
//   view.Hooks.ScalesChanged = [&] { functions window shows FormatGeneral(doc.View.xScale) ... };
//   view.Hooks.StatusChanged = [&](const StatusTexts& t) { the four status panels show t; };
//   view.Hooks.Inform = [&](text, caption) { information message box };
//   before the resize handling is attached: view.SetSurfaceSize(w, h);
//   afterwards, on every size change of the surface: view.FormResize(w, h);
//   events: MouseDown/MouseUp/PointerMove, Wheel, ZoomMenu, AdjustMidpoint, GoTo, ...
//   editing windows: SetScale, SetRegion, UpdateGraph; every other edit is reported with
//   doc.Report(...): the view drops the stale caches at once and redraws when the user
//   action is over.
// Every operation that the program's handlers end with a redraw calls Hooks.Redraw itself.
#include <chrono>
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/project_document.h"
#include "engine/evaluate.h"
#include "platform/canvas.h"
#include "view/background_sampling.h"
#include "view/plot_renderer.h"
#include "view/pointer_logic.h"
#include "view/sample_source.h"
#include "view/temporary_marks.h"
#include "view/value_cache.h"
#include "view/view_geometry.h"

namespace zw {

class FunctionLibraries;

struct GraphViewHooks {
  std::function<void()> Redraw;                   // DrawGraph into the surface, then present
  std::function<void(PixelPoint)> MovePointer;    // set the pointer to this surface point
  std::function<void()> ScalesChanged;            // the scale fields show the current scales
  std::function<void(const StatusTexts&)> StatusChanged;
  std::function<void(const std::string& text, const std::string& caption)> Inform;
  std::function<void()> Drawn;  // after each Redraw: windows that show what was drawn
};

// The keys that move and zoom the view in the graph window.
enum class ViewKey { Left, Right, Up, Down, ZoomIn, ZoomOut, Centre };

// A wheel turn of a high-resolution device such as a touchpad: in eighths of a degree (120 a
// notch), and in pixels where the device reports them (then 0 when it does not).
struct WheelTurn {
  std::int32_t AngleX = 0, AngleY = 0;
  std::int32_t PixelX = 0, PixelY = 0;
};

// The four check items of the view menus.
enum class ViewSwitch { XAxis, YAxis, Labeling, Grid };

class GraphView {
 public:
  GraphView(ProjectDocument& doc, const FunctionLibraries* libraries);

  GraphViewHooks Hooks;

  ProjectDocument& Document() { return doc_; }
  const EvalEnvironment& Environment() const { return env_; }
  SurfaceSize Surface() const { return surface_; }
  CacheSet& Caches() { return caches_; }
  // x values handed to the evaluator by screen draws so far.
  std::uint64_t EvaluatedSamples() const { return counter_.Evaluated; }
  // Main window font for the renderer's text after the axes.
  void SetFont(std::string name, std::int32_t height);
  const std::string& FontName() const { return fontName_; }
  std::int32_t FontHeight() const { return fontHeight_; }

  // --- drawing
  // Fills the surface with the background colour and runs the renderer with the caches.
  // Draws nothing on a surface of zero size.
  void DrawGraph(Canvas& canvas);
  // The request DrawGraph runs the renderer with.
  RenderRequest ScreenRequest() const;
  // Takes the samples the next picture needs into the caches, for at most `budget`; false
  // when the time ran out first (the caches keep what was taken; nothing is drawn).
  bool Prefetch(std::chrono::steady_clock::duration budget);
  // Takes the samples of the next picture on a thread of its own; finished runs there.
  std::unique_ptr<BackgroundSampling> SampleInBackground(
      std::function<void(BackgroundSampling&)> finished) const;
  // Takes over the caches of a completed sampling whose samples still hold for the document
  // and the surface; false, changing nothing, otherwise.
  bool AdoptSamples(BackgroundSampling& sampling);
  // What the last DrawGraph left out to stay within the renderer's work bound.
  const PictureWork& LastPicture() const { return lastPicture_; }
  // Hooks.Redraw, when set, then Hooks.Drawn; the status texts follow the new picture.
  void Redraw();

  // --- surface size
  // Sets the size and the cache lengths, nothing else (before resizing is handled).
  void SetSurfaceSize(std::int32_t width, std::int32_t height);
  // The resize handler: caches to width + 1 columns, collected frames discarded, redraw.
  void FormResize(std::int32_t width, std::int32_t height);

  // --- navigation
  void ZoomAt(PixelPoint p, Real f, bool redraw);
  // Popup zoom items with tags 1, 2, -1, -2: factor 2^tag at the popup point, redrawn.
  void ZoomMenu(int tag, PixelPoint popupPoint);
  // Moves the origin; shifts the caches for dx != 0. No marking or redraw (the caller's).
  void ScrollView(std::int32_t dx, std::int32_t dy);
  // Evaluates the text; false, changing nothing, when it is undefined or not positive (the
  // caller then shows that axis's scale again in its field, and only there).
  bool SetScale(Axis axis, std::string_view text);
  void SetRegion(const WorldRegion& region);
  void AdjustMidpoint(int code);
  // Toggles one of the four check items, marks modified without dropping frames, redraws.
  void UpdateGraph(ViewSwitch which);
  // One wheel notch at surface point p.
  void Wheel(PixelPoint p, bool up, bool shift, bool ctrl);
  // A turn that is not whole notches (a two-finger scroll): moves the view in proportion, by
  // the device's pixels where it has them, otherwise a notch's distance per 120; with ctrl it
  // zooms by 1.25 per notch's worth. Part of the same run of turns as the notches.
  void SmoothWheel(PixelPoint p, WheelTurn turn, bool shift, bool ctrl);
  // A pinch zooms about p by factor at each of its steps; the gesture is one change.
  void PinchBegin();
  void Pinch(PixelPoint p, Real factor);
  void PinchEnd();
  // A drag or a pinch is under way: what it changes becomes one step when it ends.
  bool GestureOpen() const { return dragging_ || pinching_; }
  // Changes so far that continue the one before them: wheel notches and the repeats of a
  // held key (a run of them is one undo step).
  std::uint64_t ContinuedChanges() const { return continuedChanges_; }
  // A key of the graph window: the arrows look further that way by a tenth of the surface
  // (fine: one pixel) and move the caches as a drag does; zoom by 2 about the centre; the
  // origin to the centre. Marked and redrawn. repeated: the key is held (a repeat of it).
  void Navigate(ViewKey key, bool fine, bool repeated = false);

  // --- pointer
  void MouseDown(PixelPoint p);
  void MouseUp();
  bool Dragging() const { return dragging_; }
  // Drags while a button is held; otherwise updates the status texts and, with ctrl and a
  // follow expression, keeps the pointer on that graph (scrolling at the side edges).
  void PointerMove(PixelPoint p, bool ctrl);
  // The status texts anew for the pointer at p, or, without p (the pointer is elsewhere),
  // at the point they last described; nothing while dragging.
  void RefreshStatus(std::optional<PixelPoint> p);
  // "Gehe zu" item of slot k, the popup having opened at popupPoint: moves the pointer onto
  // the graph, or shows the undefined message and changes nothing.
  void GoTo(int slot, PixelPoint popupPoint);
  // The enabled slot whose graph (or a member of its family) passes nearest to p, within
  // tolerance pixels vertically; none when no graph is that near.
  std::optional<int> GraphAt(PixelPoint p, std::int32_t tolerance) const;

  // --- examination results
  // Points drawn over the picture until replaced (not stored); redraws.
  void SetTemporaryMarks(std::vector<WorldPoint> marks);
  const std::vector<WorldPoint>& TemporaryMarks() const { return temporaryMarks_; }
  // The world point to the centre of the surface: a move of the view, marked and redrawn.
  void CentreOn(Real x, Real y);

  // --- the preview of a term being typed
  // From now on the slot's graph is drawn from text, as it would show once taken, its
  // samples taken afresh at each draw in caches of their own (an empty text draws none).
  // The document, the term and its caches stay as they are. Redrawn.
  void SetPreview(int slot, std::string text);
  // Back to the term; redrawn when redraw and a preview was shown. Whether one was shown.
  bool ClearPreview(bool redraw);
  int PreviewSlot() const { return preview_.Slot; }
  // What the last draw of the preview found (NotSampled without a preview).
  SampledGraph PreviewSampled() const;

  // --- cache invalidation after edits (no marking, no redraw)
  // The slot's term was committed: clears it and every slot whose row text calls it.
  void TermCommitted(int slot);
  // Constant `index` (0..25 for A..Z) changed: clears the slots that use it.
  void ConstantChanged(int index);
  void ClearSlotCaches(int slot) { caches_.ClearSlot(slot); }
  void DropFamilyCaches(int slot) { caches_.DropFamilyCaches(slot); }
  void ClearAllCaches() { caches_.ClearAll(); }

 private:
  // Reports the moved view, then the redraw. continues: a further notch or key repeat.
  void MarkMovedAndRedraw(bool continues = false);
  void FollowPointer(PixelPoint p);
  // Moves the origin vertically so that v lies on the surface (marked and redrawn when it
  // moves); the row v lands on, or nullopt when v cannot be placed.
  std::optional<std::int32_t> BringIntoView(Real v);
  // The slot's term (or another text) at x, nullopt when undefined or failing.
  std::optional<Real> EvaluateAt(const std::string& text, Real x) const;

  ProjectDocument& doc_;
  EvalEnvironment env_;
  SurfaceSize surface_;
  CacheSet caches_;
  SampleCounter counter_;
  PictureWork lastPicture_;
  GraphPreview preview_;
  CacheSet previewCaches_;
  std::string fontName_ = "Sans";
  std::int32_t fontHeight_ = 13;
  bool dragging_ = false;
  bool pinching_ = false;
  // The parts of a pixel that smooth turns moved by so far and no whole pixel took up.
  double smoothRestX_ = 0, smoothRestY_ = 0;
  std::uint64_t continuedChanges_ = 0;
  PixelPoint dragAnchor_;
  std::optional<PixelPoint> statusPoint_;  // where the status texts were computed
  // Open from the press or pinch start until the gesture ends: its changes are one step.
  void SetGesture(bool& flag, bool on);
  std::optional<ChangeHub::Action> gestureAction_;
  std::vector<WorldPoint> temporaryMarks_;
  ChangeSubscription cacheListener_;
  ChangeSubscription pictureListener_;
};

}  // namespace zw
