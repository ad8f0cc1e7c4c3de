// The path of a change: listeners in stage order, one step per user action, a picture held
// back, listeners that go away, and copies of the document that keep none.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/project_document.h"

namespace zw {
namespace {

struct Log {
  std::vector<std::string> Lines;
  ChangeSubscription Listen(ChangeHub& hub, ChangeStage stage, const std::string& name) {
    return hub.Subscribe({.Stage = stage,
                          .Kinds = ChangeKinds::All(),
                          .Changed =
                              [this, name](const DocumentChange& c) {
                                Lines.push_back(name + " " + std::to_string(c.Index));
                              },
                          .StepClosed =
                              [this, name](const ChangeStep& s) {
                                Lines.push_back(name + (s.PictureDue ? " step+picture" : " step"));
                              },
                          .Saved = [this, name] { Lines.push_back(name + " saved"); }});
  }
};

TEST(ChangeHub, ListenersHearInStageOrderAndOneStepPerAction) {
  ProjectDocument doc;
  Log log;
  ChangeSubscription picture = log.Listen(doc.Changes, ChangeStage::Picture, "P");
  ChangeSubscription window = log.Listen(doc.Changes, ChangeStage::Windows, "W");
  ChangeSubscription caches = log.Listen(doc.Changes, ChangeStage::Caches, "C");
  doc.Report({ChangeKind::Comments, 1});
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"C 1", "W 1", "P 1", "C step", "W step",
                                                 "P step"}));
  log.Lines.clear();
  {
    const ChangeHub::Action action(doc.Changes);
    doc.Report({ChangeKind::Term, 2});
    doc.Report({ChangeKind::Constant, 3});
    EXPECT_EQ(log.Lines.size(), 6u);  // told at once, the step still open
  }
  ASSERT_EQ(log.Lines.size(), 9u);
  EXPECT_EQ(log.Lines[6], "C step+picture");
  doc.Changes.NotifySaved();
  EXPECT_EQ(log.Lines.back(), "P saved");
}

TEST(ChangeHub, AHeldPictureComesDueOnceWhenReleased) {
  ProjectDocument doc;
  Log log;
  ChangeSubscription s = log.Listen(doc.Changes, ChangeStage::Picture, "P");
  {
    const ChangeHub::PictureHold hold(doc.Changes);
    doc.Report({ChangeKind::Lines, 0});
    doc.Report({ChangeKind::Lines, 1});
  }
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"P 0", "P step", "P 1", "P step",
                                                 "P step+picture"}));
}

TEST(ChangeHub, ReportsFromAListenerJoinTheStepAndListenersMayLeave) {
  ProjectDocument doc;
  Log log;
  auto later = std::make_unique<ChangeSubscription>(log.Listen(doc.Changes, ChangeStage::Picture, "P"));
  ChangeSubscription first = doc.Changes.Subscribe(
      {.Stage = ChangeStage::Caches,
       .Kinds = {ChangeKind::Term},
       .Changed =
           [&](const DocumentChange&) {
             later.reset();  // the next listener goes before its turn
             doc.Report({ChangeKind::Constant, 7});
           },
       .StepClosed = {},
       .Saved = {}});
  int steps = 0;
  ChangeSubscription counter = doc.Changes.Subscribe(
      {.Stage = ChangeStage::Windows, .Kinds = {}, .Changed = {},
       .StepClosed = [&](const ChangeStep& s) {
         ++steps;
         EXPECT_TRUE(s.Kinds.Has(ChangeKind::Term) && s.Kinds.Has(ChangeKind::Constant));
       },
       .Saved = {}});
  doc.Report({ChangeKind::Term, 0});
  EXPECT_TRUE(log.Lines.empty());
  EXPECT_EQ(steps, 1);
}

TEST(ChangeHub, CopiesKeepNoListenersAndSubscriptionsOutliveTheHub) {
  Log log;
  ChangeSubscription outliving;
  {
    ProjectDocument doc;
    ChangeSubscription s = log.Listen(doc.Changes, ChangeStage::Windows, "W");
    ProjectDocument copy = doc;
    copy.Report({ChangeKind::Comments, 0});
    EXPECT_TRUE(log.Lines.empty());
    doc = ProjectDocument();  // a loaded project put in place: still heard
    doc.Report({ChangeKind::Comments, 1});
    EXPECT_EQ(log.Lines.front(), "W 1");
    outliving = log.Listen(doc.Changes, ChangeStage::Windows, "X");
  }
  outliving.Reset();
}

}  // namespace
}  // namespace zw
