// The undo history: names of steps, exact states back and forth, merged runs, the saved
// state, frames, and its bounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "persistence/project_file.h"
#include "project/undo_history.h"

namespace zw {
namespace {

using Clock = UndoHistory::Clock;

TEST(UndoHistory, NamesTheChange) {
  const struct {
    std::function<void(ProjectDocument&)> change;
    const char* name;
  } cases[] = {
      {[](ProjectDocument& d) { d.Functions[2].EntryText = d.Functions[2].Term = "x^2"; },
       "Term von c(x)"},
      {[](ProjectDocument& d) { d.Functions[0].Color = 0xFF; }, "Eigenschaften von a(x)"},
      {[](ProjectDocument& d) { d.Functions[0].Family.Active = true; }, "Eigenschaften von a(x)"},
      {[](ProjectDocument& d) { d.Functions[0].Width = 3; d.Functions[1].Width = 3; }, "Funktionen"},
      {[](ProjectDocument& d) { d.Constants[1] = 2; }, "Konstante B"},
      {[](ProjectDocument& d) { d.Constants[1] = 2; d.Constants[25] = 1; }, "Konstanten"},
      {[](ProjectDocument& d) { d.View.Midpoint.X += 10; }, "Ansicht verschoben"},
      {[](ProjectDocument& d) { d.View.xScale = 100; d.View.Midpoint.X = 7; }, "Ansicht gezoomt"},
      {[](ProjectDocument& d) { d.View.ShowGrid = true; }, "Ansicht"},
      {[](ProjectDocument& d) { d.View.GridColor = 0x123456; }, "Ansicht"},
      {[](ProjectDocument& d) { d.HorizontalLines.push_back(LineMark{}); }, "Geraden"},
      {[](ProjectDocument& d) { d.Points.push_back(TGraphPoint{}); }, "Punkte"},
      {[](ProjectDocument& d) { d.Differences[0].Function1 = 1; }, "Funktionsdifferenzen"},
      {[](ProjectDocument& d) { d.ValueTable.XValues.push_back(1); }, "Wertetabelle"},
      {[](ProjectDocument& d) { d.FollowExpression = "Sin(x)+1"; }, "Ausdrücke untersuchen"},
      {[](ProjectDocument& d) { d.Animations.push_back(TAnimation{}); }, "Animationen"},
      {[](ProjectDocument& d) { d.Comments.push_back(TComment{"k", "c", "t", "a", 1, false}); },
       "Kommentare"},
  };
  for (const auto& c : cases) {
    ProjectDocument doc;
    UndoHistory history;
    history.Reset(doc);
    c.change(doc);
    history.Record(doc, false, Clock::now());
    ASSERT_TRUE(history.CanUndo()) << c.name;
    EXPECT_EQ(history.UndoName(), c.name);
  }
}

TEST(UndoHistory, UndoAndRedoGiveTheExactStatesAndNothingRecordsWithoutAChange) {
  ProjectDocument doc;
  UndoHistory history;
  history.Reset(doc);
  const auto now = Clock::now();
  std::vector<std::vector<std::uint8_t>> states{CaptureState(doc).Bytes};
  const std::function<void(ProjectDocument&)> changes[] = {
      [](ProjectDocument& d) { d.Functions[0].EntryText = d.Functions[0].Term = "1/3*x"; },
      [](ProjectDocument& d) { d.Constants[0] = 1.0L / 3; },
      [](ProjectDocument& d) { d.View.Midpoint = {17, -4}; },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i](doc);
    history.Record(doc, false, now + std::chrono::seconds(static_cast<int>(i)));
    history.Record(doc, false, now + std::chrono::seconds(10));  // the same state: no step
    states.push_back(CaptureState(doc).Bytes);
  }
  doc.View.WindowLeft = 123;  // where the window stands is no step
  history.Record(doc, false, now + std::chrono::seconds(20));
  EXPECT_EQ(history.UndoCount(), 3u);

  for (std::size_t i = states.size() - 1; i > 0; --i) {
    const UndoHistory::Restore back = history.Undo();
    ASSERT_NE(back.State, nullptr);
    EXPECT_EQ(back.State->Bytes, states[i - 1]) << i;
  }
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.AtSavedState());
  for (std::size_t i = 1; i < states.size(); ++i) EXPECT_EQ(history.Redo().State->Bytes, states[i]);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_FALSE(history.AtSavedState());

  // A change after an undo throws the redo steps away.
  history.Undo();
  doc.Constants[5] = 9;
  history.Record(doc, false, now + std::chrono::seconds(30));
  EXPECT_FALSE(history.CanRedo());
}

TEST(UndoHistory, ARunOfTheSameChangeWithinHalfASecondIsOneStep) {
  ProjectDocument doc;
  UndoHistory history;
  history.Reset(doc);
  const auto start = Clock::now();
  for (int notch = 0; notch < 5; ++notch) {  // wheel turns 200 ms apart
    doc.View.Midpoint.Y += 58;
    history.Record(doc, false, start + std::chrono::milliseconds(200 * notch), true);
  }
  EXPECT_EQ(history.UndoCount(), 1u);
  doc.View.Midpoint.Y += 58;
  history.Record(doc, false, start + std::chrono::milliseconds(800 + 501), true);
  EXPECT_EQ(history.UndoCount(), 2u);
  doc.View.Midpoint.Y += 58;  // the same move by a key: a step of its own
  history.Record(doc, false, start + std::chrono::milliseconds(1350));
  EXPECT_EQ(history.UndoCount(), 3u);
  doc.View.Midpoint.Y += 58;  // the key held: its repeat goes with the press
  history.Record(doc, false, start + std::chrono::milliseconds(1400), true);
  EXPECT_EQ(history.UndoCount(), 3u);
  history.MarkSaved();  // never folded across a save
  doc.View.Midpoint.Y += 58;
  history.Record(doc, false, start + std::chrono::milliseconds(1450), true);
  EXPECT_EQ(history.UndoCount(), 4u);
  // Keystrokes in one note: one step; another note, or a new one, a step of its own.
  doc.Comments = {TComment{"k", "c", "", "", 0, false}, TComment{"k", "d", "", "", 0, false}};
  history.Record(doc, false, start + std::chrono::seconds(3));
  for (int key = 1; key <= 4; ++key) {
    doc.Comments[0].Text += "x";
    history.Record(doc, false, start + std::chrono::seconds(4) + std::chrono::milliseconds(200 * key));
  }
  EXPECT_EQ(history.UndoCount(), 6u);
  doc.Comments[1].Text = "y";
  history.Record(doc, false, start + std::chrono::seconds(5));
  EXPECT_EQ(history.UndoCount(), 7u);
}

TEST(UndoHistory, SavedStateAndFrames) {
  ProjectDocument doc;
  doc.Modified = true;
  UndoHistory history;
  history.Reset(doc, false);  // a new project that kept work: not on disk
  doc.Constants[0] = 1;
  history.Record(doc, true, Clock::now());
  history.MarkSaved();
  doc.Constants[0] = 2;
  history.Record(doc, false, Clock::now() + std::chrono::seconds(1));
  EXPECT_FALSE(history.AtSavedState());
  const UndoHistory::Restore back = history.Undo();
  EXPECT_TRUE(history.AtSavedState());
  EXPECT_FALSE(back.DropFrames);  // that change left the frames alone
  EXPECT_TRUE(history.Undo().DropFrames);
  EXPECT_FALSE(history.AtSavedState());
  EXPECT_TRUE(history.Redo().DropFrames);
}

TEST(UndoHistory, StaysWithinItsBounds) {
  ProjectDocument doc;
  UndoHistory history;
  history.Reset(doc);
  auto now = Clock::now();
  for (int i = 0; i < 10000; ++i) {
    doc.Constants[i % 25] = i;
    history.Record(doc, false, now += std::chrono::seconds(1));
  }
  EXPECT_EQ(history.UndoCount(), UndoHistory::kMaxSteps);
  // Large states: the memory bound cuts the history shorter.
  for (int i = 0; i < 200; ++i) {
    doc.Comments = {TComment{"k", "c", std::string(1 << 20, static_cast<char>('a' + i % 26)), "", 0, false}};
    history.Record(doc, false, now += std::chrono::seconds(1));
    ASSERT_LE(history.MemoryUsed(), UndoHistory::kMaxBytes);
  }
  EXPECT_LT(history.UndoCount(), 64u);
  EXPECT_GT(history.UndoCount(), 30u);
}

}  // namespace
}  // namespace zw
