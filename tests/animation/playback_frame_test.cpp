// Drawing a stored frame: pen lifts at undefined samples, only stored columns, and only the
// fills and markers both the document and the frame hold.
#include <gtest/gtest.h>

#include "animation/playback_frame.h"
#include "platform/recording_canvas.h"

namespace zw {
namespace {

TEST(StoredFrame, GraphsLiftThePenAndStopAtTheStoredColumns) {
  ProjectDocument doc;
  doc.Functions[2].Color = 0x0000FF;
  doc.Functions[2].Width = 3;
  doc.Functions[2].PenStyle = 1;
  TAnimation a;
  a.FrameGraphs.resize(1);
  a.FrameDifferences.resize(1);
  a.FramePoints.resize(1);
  a.FrameConstants.resize(1);
  GraphColumns& c = a.FrameGraphs[0][2];
  c.resize(6);
  for (int k = 0; k < 6; ++k) c[k].Y = 10 * k;
  c[2].Undefined = 1;
  RecordingCanvas canvas;
  DrawStoredFrame(canvas, doc, a, 0, 4);  // a narrower surface than the frame: columns 0..4
  const auto& calls = canvas.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].Kind, CallKind::MoveTo);
  EXPECT_EQ(calls[1].Kind, CallKind::LineTo);
  EXPECT_EQ(calls[1].Points.back(), (CanvasPoint{1, 10}));
  EXPECT_EQ(calls[2].Kind, CallKind::MoveTo);  // after the undefined column 2
  EXPECT_EQ(calls[2].Points.back(), (CanvasPoint{3, 30}));
  EXPECT_EQ(calls[3].Points.back(), (CanvasPoint{4, 40}));
  EXPECT_EQ(calls[3].Pen, (PenState{0x0000FF, 3, PenStyle::Dash}));
}

TEST(StoredFrame, FillsAndMarkersBoundedByDocumentAndFrame) {
  ProjectDocument doc;
  doc.Differences[0] = {1, 0, 0x00FF00, 0};
  doc.Differences[1] = {2, 0, 0x00FF00, 0};  // no polygon stored for it
  doc.Points.resize(3);
  doc.Points[0].PenVisible = false;
  doc.Points[0].Radius = 4;
  TAnimation a;
  a.FrameGraphs.resize(1);
  a.FrameDifferences.resize(1);
  a.FrameDifferences[0][0] = {{0, 1}, {5, 1}, {0, 9}};
  a.FrameDifferences[0][2] = {{0, 1}, {5, 1}, {0, 9}};  // not a used entry
  a.FramePoints = {{FramePoint{0, 10, 20}, FramePoint{1, 0, 0}}};  // one marker fewer
  a.FrameConstants.resize(1);
  RecordingCanvas canvas;
  DrawStoredFrame(canvas, doc, a, 0, 100);
  const std::vector<CanvasCall> polygons = canvas.CallsOf(CallKind::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  EXPECT_EQ(polygons[0].Pen.Style, PenStyle::Clear);
  EXPECT_EQ(polygons[0].Brush, (BrushState{0x00FF00, BrushStyle::Solid}));
  const std::vector<CanvasCall> ellipses = canvas.CallsOf(CallKind::Ellipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].Points[0], (CanvasPoint{6, 16}));
  EXPECT_EQ(ellipses[0].Points[1], (CanvasPoint{14, 24}));
  EXPECT_EQ(ellipses[0].Pen.Style, PenStyle::Clear);
}

}  // namespace
}  // namespace zw
