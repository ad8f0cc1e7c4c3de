#include "project/undo_history.h"

#include <cstring>
#include <utility>

#include "persistence/project_file.h"

namespace zw {
namespace {

bool SameLook(const FunctionSlot& a, const FunctionSlot& b) {
  return a.Enabled == b.Enabled && a.Color == b.Color && a.Width == b.Width &&
         a.PenStyle == b.PenStyle && a.Family == b.Family;
}

// Packed records without gaps of unknown content: equal bytes, equal records.
template <typename T>
bool SameRecords(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool SameXValues(const std::vector<Real>& a, const std::vector<Real>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!SameReal(a[i], b[i])) return false;
  return true;
}

bool SameAnimations(const std::vector<TAnimation>& a, const std::vector<TAnimation>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].Resolution != b[i].Resolution ||
        a[i].DelOldGraphs != b[i].DelOldGraphs || !SameRecords(a[i].Steps, b[i].Steps))
      return false;
  return true;
}

bool SameViewLook(const ViewSettings& a, const ViewSettings& b) {
  return a.xAxisDivisions == b.xAxisDivisions && a.yAxisDivisions == b.yAxisDivisions &&
         SameReal(a.xFixedDivision, b.xFixedDivision) &&
         SameReal(a.yFixedDivision, b.yFixedDivision) &&
         SameReal(a.xSubUnit, b.xSubUnit) && SameReal(a.ySubUnit, b.ySubUnit) &&
         a.xPiMode == b.xPiMode && a.yPiMode == b.yPiMode &&
         a.BackgroundColor == b.BackgroundColor && a.AxisColor == b.AxisColor &&
         a.GridColor == b.GridColor && a.ShowXAxis == b.ShowXAxis && a.ShowYAxis == b.ShowYAxis &&
         a.AxisLabeling == b.AxisLabeling && a.ShowGrid == b.ShowGrid &&
         a.Intricacy == b.Intricacy;
}

// The comment whose text alone changed from before to after (typing in it), or -1.
int TypedComment(const ProjectDocument& before, const ProjectDocument& after) {
  if (before.Comments.size() != after.Comments.size()) return -1;
  int typed = -1;
  for (std::size_t i = 0; i < before.Comments.size(); ++i) {
    const TComment &a = before.Comments[i], &b = after.Comments[i];
    if (a.Key != b.Key || a.Caption != b.Caption || a.Author != b.Author || a.Date != b.Date)
      return -1;
    if (a.Text == b.Text) continue;
    if (typed >= 0) return -1;
    typed = static_cast<int>(i);
  }
  return typed;
}

std::string SlotName(int slot) { return std::string(1, static_cast<char>('a' + slot)) + "(x)"; }

std::string DescribeFunctions(const ProjectDocument& before, const ProjectDocument& after) {
  int termSlot = -1, lookSlot = -1, changed = 0;
  for (int s = 0; s < kSlotCount; ++s) {
    const FunctionSlot &a = before.Functions[s], &b = after.Functions[s];
    const bool term = a.Term != b.Term || a.EntryText != b.EntryText;
    const bool look = !SameLook(a, b);
    if (!term && !look) continue;
    ++changed;
    if (term) termSlot = s;
    else lookSlot = s;
  }
  if (changed == 0) return {};
  if (changed > 1) return "Funktionen";
  return termSlot >= 0 ? "Term von " + SlotName(termSlot) : "Eigenschaften von " + SlotName(lookSlot);
}

std::string DescribeConstants(const ProjectDocument& before, const ProjectDocument& after) {
  int index = -1, changed = 0;
  for (int c = 0; c < kConstantCount; ++c)
    if (!SameReal(before.Constants[c], after.Constants[c])) {
      index = c;
      ++changed;
    }
  if (changed == 0) return {};
  if (changed > 1) return "Konstanten";
  return std::string("Konstante ") + static_cast<char>('A' + index);
}

std::string DescribeView(const ViewSettings& before, const ViewSettings& after) {
  if (!SameReal(before.xScale, after.xScale) || !SameReal(before.yScale, after.yScale))
    return "Ansicht gezoomt";
  if (!SameViewLook(before, after)) return "Ansicht";
  if (!(before.Midpoint == after.Midpoint)) return "Ansicht verschoben";
  return {};
}

// Window places, the value table's and the comment editors' visibility: what windows show
// rather than what the user edited. States are compared and kept without them.
void NormaliseWindowState(ProjectDocument& doc) {
  const ViewSettings defaults;
  doc.View.WindowLeft = defaults.WindowLeft;
  doc.View.WindowTop = defaults.WindowTop;
  doc.View.WindowWidth = defaults.WindowWidth;
  doc.View.WindowHeight = defaults.WindowHeight;
  doc.ValueTable.Visible = false;
  for (TComment& comment : doc.Comments) comment.EditorOpen = false;
  doc.Modified = false;
  doc.FileName.clear();
  doc.ChangeCount = doc.FrameDropCount = 0;
}

}  // namespace

ProjectDocument CopyWithoutFrames(const ProjectDocument& doc) {
  // Every member but the animations' frames. A new member of the document must be added
  // here, or the history would lose it: the size check makes that a build error.
  ProjectDocument copy;
  copy.Functions = doc.Functions;
  copy.Constants = doc.Constants;
  copy.View = doc.View;
  copy.HorizontalLines = doc.HorizontalLines;
  copy.VerticalLines = doc.VerticalLines;
  copy.Points = doc.Points;
  copy.Differences = doc.Differences;
  copy.ValueTable = doc.ValueTable;
  copy.ValueExpression = doc.ValueExpression;
  copy.FollowExpression = doc.FollowExpression;
  copy.Animations.reserve(doc.Animations.size());
  for (const TAnimation& animation : doc.Animations) {
    TAnimation light;
    light.Name = animation.Name;
    light.Resolution = animation.Resolution;
    light.DelOldGraphs = animation.DelOldGraphs;
    light.Steps = animation.Steps;
    copy.Animations.push_back(std::move(light));
  }
  copy.Comments = doc.Comments;
  copy.ConstantsPanelShown = doc.ConstantsPanelShown;
  copy.FileName = doc.FileName;
  copy.Modified = doc.Modified;
  copy.FramesCollected = false;
  copy.ChangeCount = doc.ChangeCount;
  copy.FrameDropCount = doc.FrameDropCount;
  copy.DefaultSlotColors = doc.DefaultSlotColors;
  return copy;
}

namespace {

// The document as the history keeps it (no frames, no window state), one copy serving both
// for the state's bytes and for naming the next change.
ProjectDocument LightDocument(const ProjectDocument& doc) {
  ProjectDocument light = CopyWithoutFrames(doc);
  NormaliseWindowState(light);
  return light;
}

DocumentState StateOfLight(const ProjectDocument& light) {
  return {SaveProjectBytes(light), light.View.Intricacy};
}

}  // namespace

DocumentState CaptureState(const ProjectDocument& doc) { return StateOfLight(LightDocument(doc)); }

std::string DescribeChange(const ProjectDocument& before, const ProjectDocument& after) {
  for (std::string name : {DescribeFunctions(before, after), DescribeConstants(before, after),
                           DescribeView(before.View, after.View)})
    if (!name.empty()) return name;
  if (!SameRecords(before.HorizontalLines, after.HorizontalLines) ||
      !SameRecords(before.VerticalLines, after.VerticalLines))
    return "Geraden";
  if (before.Points != after.Points) return "Punkte";
  if (before.Differences != after.Differences) return "Funktionsdifferenzen";
  if (before.ValueTable.Expressions != after.ValueTable.Expressions ||
      !SameXValues(before.ValueTable.XValues, after.ValueTable.XValues))
    return "Wertetabelle";
  if (before.ValueExpression != after.ValueExpression ||
      before.FollowExpression != after.FollowExpression)
    return "Ausdrücke untersuchen";
  if (!SameAnimations(before.Animations, after.Animations)) return "Animationen";
  if (before.Comments != after.Comments) return "Kommentare";
  if (before.ConstantsPanelShown != after.ConstantsPanelShown) return "Konstantenanzeige";
  return "Änderung";
}

void UndoHistory::Reset(const ProjectDocument& doc, bool saved) {
  undo_.clear();
  redo_.clear();
  current_.Doc = LightDocument(doc);
  current_.State = StateOfLight(current_.Doc);
  mergeable_ = false;
  saved_.clear();  // no state is empty
  if (saved) saved_ = current_.State.Bytes;
}

void UndoHistory::Record(const ProjectDocument& doc, bool droppedFrames, Clock::time_point now,
                         bool partOfRun, std::string name) {
  ProjectDocument light = LightDocument(doc);
  DocumentState state = StateOfLight(light);
  if (state.Bytes == current_.State.Bytes && state.Intricacy == current_.State.Intricacy) return;
  if (name.empty()) name = DescribeChange(current_.Doc, light);
  // Typing in a note is a run as well, keystroke after keystroke in the same note.
  const int typed = name == "Kommentare" ? TypedComment(current_.Doc, light) : -1;
  const bool sameNote = typed >= 0 && typed == typedComment_;
  typedComment_ = typed;
  partOfRun = partOfRun || typed >= 0;
  redo_.clear();
  if (partOfRun && mergeable_ && (typed < 0 || sameNote) && !undo_.empty() && undo_.back().Name == name &&
      now - undo_.back().Time <= kMergeWindow) {
    undo_.back().Time = now;
    undo_.back().DropsFrames = undo_.back().DropsFrames || droppedFrames;
  } else {
    undo_.push_back({std::move(current_.State), std::move(name), droppedFrames, now});
  }
  current_ = {std::move(light), std::move(state)};
  mergeable_ = true;
  Trim();
}

void UndoHistory::MarkSaved() {
  saved_ = current_.State.Bytes;
  mergeable_ = false;  // the saved state stays reachable
}

UndoHistory::Restore UndoHistory::Undo() {
  if (undo_.empty()) return {};
  Step step = std::move(undo_.back());
  undo_.pop_back();
  redo_.push_back({std::move(current_.State), step.Name, step.DropsFrames, step.Time});
  current_.State = std::move(step.State);
  mergeable_ = false;
  return {&current_.State, step.DropsFrames};
}

UndoHistory::Restore UndoHistory::Redo() {
  if (redo_.empty()) return {};
  Step step = std::move(redo_.back());
  redo_.pop_back();
  undo_.push_back({std::move(current_.State), step.Name, step.DropsFrames, step.Time});
  current_.State = std::move(step.State);
  mergeable_ = false;
  return {&current_.State, step.DropsFrames};
}

void UndoHistory::Restored(const ProjectDocument& doc) { current_.Doc = LightDocument(doc); }

std::size_t UndoHistory::MemoryUsed() const {
  std::size_t total = current_.State.Size() + saved_.size();
  for (const Step& step : undo_) total += step.State.Size() + step.Name.size();
  for (const Step& step : redo_) total += step.State.Size() + step.Name.size();
  return total;
}

void UndoHistory::Trim() {
  while (undo_.size() + redo_.size() > kMaxSteps || (MemoryUsed() > kMaxBytes && !undo_.empty())) {
    if (!undo_.empty())
      undo_.pop_front();
    else
      redo_.pop_front();
  }
}

}  // namespace zw
