#include "view/graph_view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "view/cache_invalidation.h"
#include "view/curves.h"

namespace zw {

GraphView::GraphView(ProjectDocument& doc, const FunctionLibraries* libraries)
    : doc_(doc), env_{&doc.Functions, libraries} {
  SetSurfaceSize(surface_.Width, surface_.Height);
  // The caches hear of a change before anyone else; the picture follows once the user
  // action is over.
  cacheListener_ = doc_.Changes.Subscribe(
      {.Stage = ChangeStage::Caches,
       .Kinds = KindsThatStaleCaches(),
       .Changed = [this](const DocumentChange& change) { DropStaleCaches(doc_, change, caches_); },
       .StepClosed = {},
       .Saved = {}});
  pictureListener_ = doc_.Changes.Subscribe({.Stage = ChangeStage::Picture,
                                             .Kinds = {},
                                             .Changed = {},
                                             .StepClosed =
                                                 [this](const ChangeStep& step) {
                                                   if (step.PictureDue) Redraw();
                                                 },
                                             .Saved = {}});
}

void GraphView::SetFont(std::string name, std::int32_t height) {
  fontName_ = std::move(name);
  fontHeight_ = height;
}

RenderRequest GraphView::ScreenRequest() const {
  const ViewSettings& view = doc_.View;
  RenderRequest request;
  request.Width = surface_.Width;
  request.Height = surface_.Height;
  request.Intricacy = view.Intricacy;
  request.xScale = view.xScale;
  request.yScale = view.yScale;
  request.SurfaceWidth = surface_.Width;
  request.SurfaceHeight = surface_.Height;
  request.FontName = fontName_;
  request.FontHeight = fontHeight_;
  return request;
}

bool GraphView::Prefetch(std::chrono::steady_clock::duration budget) {
  if (surface_.Empty()) return true;
  const auto deadline = std::chrono::steady_clock::now() + budget;
  RenderControl control;
  control.Stop = [deadline] { return std::chrono::steady_clock::now() >= deadline; };
  return TakePictureSamples(ScreenRequest(), doc_, env_, caches_, &counter_, &control);
}

std::unique_ptr<BackgroundSampling> GraphView::SampleInBackground(
    std::function<void(BackgroundSampling&)> finished) const {
  return std::make_unique<BackgroundSampling>(doc_, env_.Libraries, caches_, ScreenRequest(),
                                              std::move(finished));
}

bool GraphView::AdoptSamples(BackgroundSampling& sampling) {
  if (!sampling.Completed() ||
      !SameSampleInputs(sampling.Inputs(), SampleInputsOf(doc_, env_.Libraries, caches_.Length())))
    return false;
  caches_ = sampling.TakeCaches();
  return true;
}

void GraphView::DrawGraph(Canvas& canvas) {
  if (surface_.Empty()) return;
  const ViewSettings& view = doc_.View;
  canvas.SetBrush(view.BackgroundColor, BrushStyle::Solid);
  canvas.FillRect(0, 0, surface_.Width, surface_.Height);
  RenderRequest request = ScreenRequest();
  if (preview_.Slot >= 0) {
    // Cold at every draw: the text changes with each keystroke, and the view may have moved.
    previewCaches_.SetLength(caches_.Length());
    previewCaches_.ClearSlot(preview_.Slot);
    request.Preview = preview_;
  }
  lastPicture_ = PlotRenderer(canvas, request, doc_, env_, &caches_, &counter_);
  DrawTemporaryMarks(canvas, view, surface_, temporaryMarks_);
}

void GraphView::SetPreview(int slot, std::string text) {
  if (slot < 0 || slot >= kSlotCount) return;
  preview_ = GraphPreview{slot, std::move(text), &previewCaches_};
  Redraw();
}

bool GraphView::ClearPreview(bool redraw) {
  if (preview_.Slot < 0) return false;
  previewCaches_.ClearSlot(preview_.Slot);  // kept at its length for the next preview
  preview_ = GraphPreview{};
  if (redraw) Redraw();
  return true;
}

SampledGraph GraphView::PreviewSampled() const {
  return preview_.Slot < 0 ? SampledGraph::NotSampled : previewCaches_.Sampled(preview_.Slot);
}

void GraphView::SetTemporaryMarks(std::vector<WorldPoint> marks) {
  temporaryMarks_ = std::move(marks);
  Redraw();
}

void GraphView::CentreOn(Real x, Real y) {
  ApplyCentre(doc_.View, surface_, x, y);
  caches_.ClearAll();
  MarkMovedAndRedraw();
}

std::optional<int> GraphView::GraphAt(PixelPoint p, std::int32_t tolerance) const {
  const Real x = PixelToWorldX(doc_.View, p.X);
  std::optional<int> nearest;
  std::int64_t best = static_cast<std::int64_t>(tolerance) + 1;
  const auto consider = [&](int slot, char letter, Real u) {
    bool undefined = true;
    const Real y = Evaluate(env_, doc_.Functions[slot].Term, undefined, doc_.Constants, x, 0,
                            letter, u);
    if (undefined) return;
    const std::int64_t distance = std::abs(static_cast<std::int64_t>(WorldToPixelY(doc_.View, y)) - p.Y);
    if (distance < best) {
      best = distance;
      nearest = slot;
    }
  };
  for (int s = 0; s < kSlotCount; ++s) {
    const FunctionSlot& slot = doc_.Functions[s];
    if (!slot.Enabled || slot.Term.empty()) continue;
    if (!slot.Family.Active) {
      consider(s, 0, 0);
      continue;
    }
    for (const Real u : FamilyMemberValues(slot.Family)) consider(s, slot.Family.Parameter, u);
  }
  return nearest;
}

void GraphView::Redraw() {
  if (Hooks.Redraw) Hooks.Redraw();
  if (Hooks.Drawn) Hooks.Drawn();
}

void GraphView::SetSurfaceSize(std::int32_t width, std::int32_t height) {
  surface_ = {width, height};
  caches_.SetLength(width >= 0 ? static_cast<std::size_t>(width) + 1 : 0);
}

void GraphView::FormResize(std::int32_t width, std::int32_t height) {
  SetSurfaceSize(width, height);
  doc_.ClearAnimationBuffers();
  Redraw();
}

void GraphView::MarkMovedAndRedraw(bool continues) {
  doc_.Report({.Kind = ChangeKind::ViewMoved, .Index = -1, .Continues = continues});
  Redraw();
}

void GraphView::ZoomAt(PixelPoint p, Real f, bool redraw) {
  ApplyZoom(doc_.View, p, f);
  if (Hooks.ScalesChanged) Hooks.ScalesChanged();
  caches_.ClearAll();
  doc_.Report({ChangeKind::ViewMoved});
  if (redraw) Redraw();
}

void GraphView::ZoomMenu(int tag, PixelPoint popupPoint) {
  ZoomAt(popupPoint, std::ldexp(1.0L, tag), true);
}

void GraphView::ScrollView(std::int32_t dx, std::int32_t dy) {
  ApplyScroll(doc_.View, dx, dy);
  if (dx != 0) caches_.ShiftCaches(dx);
}

std::optional<Real> GraphView::EvaluateAt(const std::string& text, Real x) const {
  return EvaluateOrNone(env_, text, doc_.Constants, x);
}

bool GraphView::SetScale(Axis axis, std::string_view text) {
  const std::optional<Real> value = EvaluateAt(std::string(text), 0);
  if (!value || !(*value > 0)) return false;
  ApplyScale(doc_.View, surface_, axis, *value);
  caches_.ClearAll();
  MarkMovedAndRedraw();
  return true;
}

void GraphView::SetRegion(const WorldRegion& region) {
  ApplyRegion(doc_.View, surface_, region);
  if (Hooks.ScalesChanged) Hooks.ScalesChanged();
  caches_.ClearAll();
  MarkMovedAndRedraw();
}

void GraphView::AdjustMidpoint(int code) {
  ApplyAdjustMidpoint(doc_.View, surface_, code);
  caches_.ClearAll();
  MarkMovedAndRedraw();
}

void GraphView::UpdateGraph(ViewSwitch which) {
  ViewSettings& v = doc_.View;
  bool& field = which == ViewSwitch::XAxis    ? v.ShowXAxis
                : which == ViewSwitch::YAxis  ? v.ShowYAxis
                : which == ViewSwitch::Labeling ? v.AxisLabeling
                                                : v.ShowGrid;
  field = !field;
  doc_.Report({ChangeKind::ViewSwitch});
  Redraw();
}

void GraphView::Wheel(PixelPoint p, bool up, bool shift, bool ctrl) {
  const ChangeHub::Action notch(doc_.Changes);
  ++continuedChanges_;
  if (ctrl)
    ZoomAt(p, up ? 1.25L : 0.8L, false);
  else if (shift)
    ScrollView(up ? -(surface_.Width / 10) : surface_.Width / 10, 0);
  else
    ScrollView(0, up ? surface_.Height / 10 : -(surface_.Height / 10));
  PointerMove(p, ctrl);
  MarkMovedAndRedraw(true);
}

namespace {
constexpr double kNotch = 120;

// The whole pixels of rest + amount; what is left of a pixel stays in rest.
std::int32_t WholePixels(double& rest, double amount) {
  const double total = rest + amount;
  const double whole = std::trunc(total);
  rest = total - whole;
  return static_cast<std::int32_t>(std::clamp(whole, -1e9, 1e9));
}
}  // namespace

void GraphView::SmoothWheel(PixelPoint p, WheelTurn turn, bool shift, bool ctrl) {
  const ChangeHub::Action turning(doc_.Changes);
  ++continuedChanges_;
  if (ctrl) {
    if (turn.AngleY == 0) return;
    ZoomAt(p, std::pow(1.25L, static_cast<Real>(turn.AngleY) / kNotch), false);
  } else {
    // Pixels follow the fingers; angles go a notch's distance (a tenth of the surface) per 120.
    const bool pixels = turn.PixelX != 0 || turn.PixelY != 0;
    double x = pixels ? turn.PixelX : turn.AngleX * (surface_.Width / 10) / kNotch;
    double y = pixels ? turn.PixelY : turn.AngleY * (surface_.Height / 10) / kNotch;
    // Shift turns the vertical part sideways, as with the wheel: up looks to the right.
    if (shift) {
      x -= pixels ? turn.PixelY : turn.AngleY * (surface_.Width / 10) / kNotch;
      y = 0;
    }
    const std::int32_t dx = WholePixels(smoothRestX_, x);
    const std::int32_t dy = WholePixels(smoothRestY_, y);
    if (dx == 0 && dy == 0) return;
    ScrollView(dx, dy);
  }
  PointerMove(p, ctrl);
  MarkMovedAndRedraw(true);
}

void GraphView::Pinch(PixelPoint p, Real factor) {
  if (!(factor > 0) || factor == 1 || !std::isfinite(factor)) return;
  ZoomAt(p, factor, true);
}

void GraphView::Navigate(ViewKey key, bool fine, bool repeated) {
  const ChangeHub::Action press(doc_.Changes);
  if (repeated) ++continuedChanges_;
  const std::int32_t dx = fine ? 1 : surface_.Width / 10;
  const std::int32_t dy = fine ? 1 : surface_.Height / 10;
  const PixelPoint centre{surface_.Width / 2, surface_.Height / 2};
  switch (key) {
    case ViewKey::ZoomIn:
    case ViewKey::ZoomOut:
      ZoomAt(centre, key == ViewKey::ZoomIn ? 2.0L : 0.5L, true);
      return;
    case ViewKey::Left: ScrollView(dx, 0); break;
    case ViewKey::Right: ScrollView(-dx, 0); break;
    case ViewKey::Up: ScrollView(0, dy); break;
    case ViewKey::Down: ScrollView(0, -dy); break;
    case ViewKey::Centre: {
      // A move like a drag, so that the caches shift; from far away the caches hold
      // nothing of the new place anyway.
      const std::int64_t mx = static_cast<std::int64_t>(centre.X) - doc_.View.Midpoint.X;
      const std::int64_t my = static_cast<std::int64_t>(centre.Y) - doc_.View.Midpoint.Y;
      if (mx == static_cast<std::int32_t>(mx) && my == static_cast<std::int32_t>(my)) {
        ScrollView(static_cast<std::int32_t>(mx), static_cast<std::int32_t>(my));
      } else {
        doc_.View.Midpoint = centre;
        caches_.ClearAll();
      }
      break;
    }
  }
  MarkMovedAndRedraw(repeated);
}

void GraphView::MouseDown(PixelPoint p) {
  dragAnchor_ = p;
  SetGesture(dragging_, true);
}

void GraphView::MouseUp() { SetGesture(dragging_, false); }
void GraphView::PinchBegin() { SetGesture(pinching_, true); }
void GraphView::PinchEnd() { SetGesture(pinching_, false); }

void GraphView::SetGesture(bool& flag, bool on) {
  flag = on;
  if (!GestureOpen())
    gestureAction_.reset();
  else if (!gestureAction_)
    gestureAction_.emplace(doc_.Changes);
}

void GraphView::PointerMove(PixelPoint p, bool ctrl) {
  if (dragging_) {
    const std::int64_t dx = static_cast<std::int64_t>(p.X) - dragAnchor_.X;
    const std::int64_t dy = static_cast<std::int64_t>(p.Y) - dragAnchor_.Y;
    ScrollView(SaturatedAdd(0, dx), SaturatedAdd(0, dy));
    dragAnchor_ = p;
    MarkMovedAndRedraw();
    return;
  }
  RefreshStatus(p);
  if (ctrl && !doc_.FollowExpression.empty()) FollowPointer(p);
}

void GraphView::RefreshStatus(std::optional<PixelPoint> p) {
  if (dragging_) return;
  if (p) statusPoint_ = p;
  if (statusPoint_ && Hooks.StatusChanged) Hooks.StatusChanged(ComputeStatus(doc_, env_, *statusPoint_));
}

std::optional<std::int32_t> GraphView::BringIntoView(Real v) {
  const std::optional<VerticalAdjustment> adjust = AdjustVertically(doc_.View, surface_, v);
  if (!adjust) return std::nullopt;
  if (adjust->NewMidpointY) {
    doc_.View.Midpoint.Y = *adjust->NewMidpointY;
    MarkMovedAndRedraw();
  }
  return adjust->TargetRow;
}

void GraphView::FollowPointer(PixelPoint p) {
  if (p.X == 0) {
    ScrollView(3, 0);
    MarkMovedAndRedraw();
  } else if (p.X == surface_.Width - 1) {
    ScrollView(-3, 0);
    MarkMovedAndRedraw();
  }
  const std::optional<Real> v = EvaluateAt(doc_.FollowExpression, PixelToWorldX(doc_.View, p.X));
  if (!v) return;
  const std::optional<std::int32_t> row = BringIntoView(*v);
  if (row && *row != p.Y && Hooks.MovePointer) Hooks.MovePointer({p.X, *row});
}

void GraphView::GoTo(int slot, PixelPoint popupPoint) {
  if (slot < 0 || slot >= kSlotCount) return;
  const Real x = PixelToWorldX(doc_.View, popupPoint.X);
  const std::optional<Real> v = EvaluateAt(doc_.Functions[slot].Term, x);
  if (!v) {
    if (Hooks.Inform) Hooks.Inform(UndefinedAtMessage(slot, x), kUndefinedAtCaption);
    return;
  }
  const std::optional<std::int32_t> row = BringIntoView(*v);
  if (row && Hooks.MovePointer) Hooks.MovePointer({popupPoint.X, *row});
}

void GraphView::TermCommitted(int slot) {
  DropStaleCaches(doc_, {ChangeKind::Term, slot}, caches_);
}

void GraphView::ConstantChanged(int index) {
  DropStaleCaches(doc_, {ChangeKind::Constant, index}, caches_);
}

}  // namespace zw
