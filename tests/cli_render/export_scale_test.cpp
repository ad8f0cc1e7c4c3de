// Scales of the image export for a target of another size than the screen surface, and
// the background it paints.
#include <gtest/gtest.h>

#include "output/export_picture.h"
#include "output/export_scale.h"
#include "platform/recording_canvas.h"

namespace zw {
namespace {

struct ScaleCase {
  std::int32_t width, height;
  ExportKeep keep;
  Real xScale, yScale;
};

// Surface 600 x 400 with 40 and 60 pixels per unit.
TEST(ExportScale, RatioKeepsOneFactorAndRegionScalesEachAxis) {
  ViewSettings view;
  view.xScale = 40;
  view.yScale = 60;
  const SurfaceSize surface{600, 400};
  const ScaleCase cases[] = {
      {600, 400, ExportKeep::AxisRatio, 40, 60},
      {1200, 800, ExportKeep::AxisRatio, 80, 120},   // f = 2
      {1200, 400, ExportKeep::AxisRatio, 40, 60},    // height-limited: f = 1, wider x range
      {600, 1200, ExportKeep::AxisRatio, 40, 60},    // width-limited: f = 1, taller y range
      {300, 400, ExportKeep::AxisRatio, 20, 30},     // f = 300 / 600
      {1200, 400, ExportKeep::Region, 80, 60},       // only x doubles
      {300, 800, ExportKeep::Region, 20, 120},
      {7, 3, ExportKeep::Region, 7 * 40 / Real(600), 3 * 60 / Real(400)},
  };
  for (const ScaleCase& c : cases) {
    const ExportScales s = ComputeExportScales(view, surface, c.width, c.height, c.keep);
    EXPECT_EQ(s.xScale, c.xScale) << c.width << "x" << c.height;
    EXPECT_EQ(s.yScale, c.yScale) << c.width << "x" << c.height;
  }
}

TEST(ExportScale, HugeScalesOfARegionStayFiniteAndTheExportDrawsAt1E4931) {
  ProjectDocument doc;
  doc.View.xScale = doc.View.yScale = 1E4931L;
  doc.Functions[0].Term = "x+0";
  doc.Functions[0].Enabled = true;
  const ExportScales s =
      ComputeExportScales(doc.View, {600, 581}, 1920, 1080, ExportKeep::Region);
  EXPECT_EQ(s.xScale, 1E4931L * (Real(1920) / 600));
  EXPECT_EQ(s.yScale, 1E4931L * (Real(1080) / 581));
  const RenderRequest request =
      ExportRenderRequest(doc.View, {600, 581}, 1920, 1080, ExportKeep::Region);
  RecordingCanvas canvas;
  DrawExportPicture(canvas, request, doc, EvalEnvironment{&doc.Functions, nullptr});
  // The diagonal graph and the axes with their ticks.
  EXPECT_GT(canvas.CallsOf(CallKind::LineTo).size(), 1900u);
  EXPECT_FALSE(canvas.CallsOf(CallKind::Text).empty());
}

TEST(ExportScale, RequestSamplesEveryColumnDirectlyAndNamesTheSurface) {
  ViewSettings view;
  const RenderRequest r = ExportRenderRequest(view, {600, 581}, 1200, 581, ExportKeep::Region);
  EXPECT_EQ(r.Width, 1200);
  EXPECT_EQ(r.Height, 581);
  EXPECT_EQ(r.Intricacy, 100);
  EXPECT_EQ(r.xScale, 100);
  EXPECT_EQ(r.yScale, 50);
  EXPECT_FALSE(r.PrinterMode);
  EXPECT_TRUE(r.DirectEvaluation);
  EXPECT_TRUE(r.DrawGraphs);
  EXPECT_EQ(r.SurfaceWidth, 600);
  EXPECT_EQ(r.SurfaceHeight, 581);
}

TEST(ExportPicture, OnlyANonWhiteBackgroundIsPainted) {
  const struct {
    Color background;
    bool painted;
  } cases[] = {{0xFFFFFF, false}, {0xFEFFFF, true}, {0xFFFFFE, true}, {0x808080, true}, {0, true}};
  ProjectDocument doc;
  doc.Functions[0].Term = std::string(1, 'x');  // a single-letter literal trips GCC 12's -Wrestrict
  doc.Functions[0].Enabled = true;
  for (const auto& c : cases) {
    doc.View.BackgroundColor = c.background;
    const RenderRequest request =
        ExportRenderRequest(doc.View, {600, 581}, 300, 200, ExportKeep::Region);
    RecordingCanvas canvas;
    DrawExportPicture(canvas, request, doc, EvalEnvironment{&doc.Functions, nullptr});
    ASSERT_FALSE(canvas.Calls().empty());
    const CanvasCall& first = canvas.Calls().front();
    const bool fillsAll = first.Kind == CallKind::FillRect &&
                          first.Points == std::vector<CanvasPoint>{{0, 0}, {300, 200}};
    EXPECT_EQ(fillsAll, c.painted) << std::hex << c.background;
    if (c.painted) {
      EXPECT_EQ(first.Brush, (BrushState{c.background, BrushStyle::Solid}));
    }
    // The graph is drawn after it, evaluated directly.
    EXPECT_FALSE(canvas.CallsOf(CallKind::LineTo).empty());
  }
}

}  // namespace
}  // namespace zw
