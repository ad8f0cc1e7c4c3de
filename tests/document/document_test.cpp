#include <gtest/gtest.h>

#include "document/project_document.h"

namespace zw {
namespace {

ProjectDocument WithCollectedFrames() {
  ProjectDocument doc;
  TAnimation animation;
  animation.Name = "A1";
  animation.Steps.resize(2);
  animation.FrameGraphs.resize(3);
  animation.FrameDifferences.resize(3);
  animation.FramePoints.resize(3);
  animation.FrameConstants.resize(3);
  doc.Animations.push_back(animation);
  doc.Animations.push_back(animation);
  doc.FramesCollected = true;
  return doc;
}

TEST(ProjectDocument, DefaultsMatchTheSlotColourTableAndUnusedDifferences) {
  ProjectDocument doc;
  EXPECT_EQ(doc.Functions[1].Color, 0x0000FFu);  // b is pure red
  EXPECT_EQ(doc.Functions[3].Color, 0xFF0000u);  // d is pure blue
  EXPECT_EQ(doc.Functions[25].Color, 0x00CCFFu);
  const Color expected[8] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFF00,
                             0x008000, 0x670293, 0x008080, 0x800000};
  for (int k = 0; k < kDifferenceCount; ++k) {
    EXPECT_FALSE(doc.Differences[k].Used());
    EXPECT_EQ(doc.Differences[k].BrushStyle, 255);
    EXPECT_EQ(doc.Differences[k].Color, expected[k]);
  }
  for (const FunctionSlot& slot : doc.Functions) {
    EXPECT_EQ(slot.Width, 1);
    EXPECT_FALSE(slot.Family.Active);
  }
}

TEST(ProjectDocument, MarkModifiedWithDropFramesEmptiesEveryAnimation) {
  ProjectDocument doc = WithCollectedFrames();
  doc.MarkModified(true);
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(doc.FramesCollected);
  for (const TAnimation& a : doc.Animations) {
    EXPECT_EQ(a.FrameCount(), 0u);
    EXPECT_TRUE(a.FrameGraphs.empty() && a.FrameDifferences.empty() && a.FramePoints.empty());
    EXPECT_EQ(a.Steps.size(), 2u);  // steps stay
  }
}

TEST(ProjectDocument, MarkModifiedWithoutDropFramesKeepsFrames) {
  ProjectDocument doc = WithCollectedFrames();
  doc.MarkModified(false);
  EXPECT_TRUE(doc.Modified);
  EXPECT_TRUE(doc.FramesCollected);
  EXPECT_EQ(doc.Animations[0].FrameCount(), 3u);
}

TEST(ProjectDocument, ClearAnimationBuffersLeavesModifiedAndActsOnlyWhenCollected) {
  ProjectDocument doc = WithCollectedFrames();
  doc.FramesCollected = false;  // the flag guards the work
  doc.ClearAnimationBuffers();
  EXPECT_EQ(doc.Animations[0].FrameCount(), 3u);
  doc.FramesCollected = true;
  doc.ClearAnimationBuffers();
  EXPECT_EQ(doc.Animations[1].FrameCount(), 0u);
  EXPECT_FALSE(doc.Modified);
}

TEST(ProjectDocument, DiscardFramesTouchesOneAnimationOnly) {
  ProjectDocument doc = WithCollectedFrames();
  ProjectDocument::DiscardFrames(doc.Animations[0]);
  EXPECT_EQ(doc.Animations[0].FrameCount(), 0u);
  EXPECT_EQ(doc.Animations[1].FrameCount(), 3u);
  EXPECT_TRUE(doc.FramesCollected);
}

TEST(Records, RealFieldsKeepTheir80BitValue) {
  LineMark line;
  line.At = 0.1L;
  EXPECT_EQ(static_cast<Real>(line.At), 0.1L);
  AnimationStep step;
  step.Increment = -1e4000L;
  EXPECT_EQ(static_cast<Real>(step.Increment), -1e4000L);
}

}  // namespace
}  // namespace zw
