// Each kind of change through ProjectDocument::Report: what it marks, which frames it drops,
// which caches it empties (counted by the evaluations of the next redraw), whether the
// picture is redrawn and which listening windows hear of it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/recording_canvas.h"
#include "view/graph_view.h"

namespace zw {
namespace {

constexpr std::uint64_t kColumns = 601;  // the default surface is 600 wide

struct Case {
  ChangeKind Kind;
  int Index;
  bool Modified;
  bool DropsFrames;
  std::uint64_t Evaluated;  // by the next redraw, in columns
  bool Redrawn;
  std::string Told;  // F functions window, T value table, C comments
};

// a calls on constant C, b calls a, d stands alone, f is a family in c (three members).
struct Fixture {
  ProjectDocument doc;
  GraphView view{doc, nullptr};
  RecordingCanvas canvas;
  int redraws = 0;
  std::string told;
  ChangeSubscription functions, table, comments;

  Fixture() {
    view.Hooks.Redraw = [this] {
      ++redraws;
      canvas.Clear();
      view.DrawGraph(canvas);
    };
    Term(0, "C*x");
    Term(1, "a(x)+1");
    Term(3, "x^2");
    Term(5, "c*x");
    doc.Functions[5].Family = {true, 'c', 0, 1, 0.5L};
    TAnimation animation;
    animation.FrameConstants.resize(2);
    animation.FrameGraphs.resize(2);
    doc.Animations.push_back(animation);
    doc.FramesCollected = true;
    functions = Listen('F', {ChangeKind::Term, ChangeKind::SlotShown, ChangeKind::SlotProperties,
                             ChangeKind::Constant, ChangeKind::Everything});
    table = Listen('T', {ChangeKind::Term, ChangeKind::Constant, ChangeKind::ValueTable,
                         ChangeKind::Everything});
    comments = Listen('C', {ChangeKind::Comments, ChangeKind::Everything});
  }
  void Term(int s, std::string term) {
    doc.Functions[s].EntryText = term;
    doc.Functions[s].Term = std::move(term);
    doc.Functions[s].Enabled = true;
  }
  ChangeSubscription Listen(char name, ChangeKinds kinds) {
    return doc.Changes.Subscribe({.Stage = ChangeStage::Windows,
                                  .Kinds = kinds,
                                  .Changed = [this, name](const DocumentChange&) { told += name; },
                                  .StepClosed = {},
                                  .Saved = {}});
  }
};

TEST(DocumentChanges, EachKindMarksDropsAndTellsByItsRule) {
  const Case cases[] = {
      {ChangeKind::Term, 0, true, true, 2, true, "FT"},  // a and its caller b
      {ChangeKind::Term, 3, true, true, 1, true, "FT"},
      {ChangeKind::SlotShown, 3, true, true, 0, true, "F"},
      {ChangeKind::SlotProperties, 5, true, true, 3, true, "F"},  // the family's members
      {ChangeKind::Constant, 2, true, true, 2, true, "FT"},       // C: a and b, not f's c
      {ChangeKind::ViewMoved, -1, true, true, 0, false, ""},      // the view drew by itself
      {ChangeKind::ViewPlaced, -1, true, true, 6, true, ""},
      {ChangeKind::ViewSwitch, -1, true, false, 0, false, ""},
      {ChangeKind::Divisions, -1, true, true, 0, true, ""},
      {ChangeKind::Colors, -1, true, false, 0, true, ""},
      {ChangeKind::Fineness, -1, true, false, 0, true, ""},
      {ChangeKind::PoleBreaks, -1, false, false, 0, true, ""},
      {ChangeKind::Expressions, -1, true, false, 0, false, ""},
      {ChangeKind::Lines, -1, true, false, 0, true, ""},
      {ChangeKind::Points, -1, true, true, 0, true, ""},
      {ChangeKind::Fills, -1, true, true, 0, true, ""},
      {ChangeKind::ValueTable, -1, true, false, 0, false, "T"},
      {ChangeKind::Comments, -1, true, false, 0, false, "C"},
      {ChangeKind::Animations, -1, true, false, 0, false, ""},
      {ChangeKind::FramesDropped, -1, true, true, 0, false, ""},
      {ChangeKind::FramesCollected, -1, true, false, 0, false, ""},
      {ChangeKind::Everything, -1, false, false, 6, true, "FTC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    Fixture f;
    f.view.Redraw();  // every cache warm
    f.redraws = 0;
    const std::uint64_t before = f.view.EvaluatedSamples();
    f.doc.Report({c.Kind, c.Index});
    EXPECT_EQ(f.doc.Modified, c.Modified);
    EXPECT_EQ(f.doc.FramesCollected, !c.DropsFrames);
    EXPECT_EQ(f.doc.Animations[0].FrameCount(), c.DropsFrames ? 0u : 2u);
    EXPECT_EQ(f.redraws, c.Redrawn ? 1 : 0);
    EXPECT_EQ(f.told, c.Told);
    f.view.Redraw();
    EXPECT_EQ(f.view.EvaluatedSamples() - before, c.Evaluated * kColumns);
  }
}

// A term committed while another row is still being typed: the committed terms count too.
TEST(DocumentChanges, ACalleeDropsTheCallersOfItsCommittedAndTypedText) {
  Fixture f;
  f.doc.Functions[3].EntryText = "b(x)";  // typed into d, not yet committed
  f.view.Redraw();
  const std::uint64_t before = f.view.EvaluatedSamples();
  f.doc.Report({ChangeKind::Term, 0});  // redrawn
  EXPECT_EQ(f.view.EvaluatedSamples() - before, 3 * kColumns);  // a, b and d
}

}  // namespace
}  // namespace zw
