#include <gtest/gtest.h>

#include <cstdint>

#include "view/view_geometry.h"

namespace zw {
namespace {

ViewSettings ViewAt(std::int32_t mx, std::int32_t my, Real xs = 50, Real ys = 50) {
  ViewSettings v;
  v.Midpoint = {mx, my};
  v.xScale = xs;
  v.yScale = ys;
  return v;
}

TEST(ViewGeometry, TransformsBetweenPixelsAndWorld) {
  const ViewSettings v = ViewAt(300, 290);
  EXPECT_EQ(PixelToWorldX(v, 325), 0.5L);
  EXPECT_EQ(PixelToWorldY(v, 240), 1.0L);
  EXPECT_EQ(WorldToPixelX(v, 0.5L), 325);
  EXPECT_EQ(WorldToPixelY(v, 1), 240);
  EXPECT_EQ(WorldToPixelX(v, 0.01L), 300);  // 300.5 rounds to the even 300
  EXPECT_EQ(WorldToPixelX(v, 1e30L), INT32_MAX);
}

TEST(ViewGeometry, ZoomKeepsThePointUnderThePointer) {
  struct Case { PixelPoint origin; PixelPoint p; Real f; PixelPoint expected; };
  const Case cases[] = {
      {{300, 300}, {300, 300}, 2, {300, 300}},      // at the origin only the scales change
      {{300, 300}, {100, 100}, 0.25L, {150, 150}},  // 300 - Round(-0.75 * -200)
      {{300, 290}, {400, 190}, 2, {200, 390}},
  };
  for (const Case& c : cases) {
    ViewSettings v = ViewAt(c.origin.X, c.origin.Y);
    ApplyZoom(v, c.p, c.f);
    EXPECT_EQ(v.Midpoint, c.expected);
    EXPECT_EQ(v.xScale, 50 * c.f);
    EXPECT_EQ(v.yScale, 50 * c.f);
  }
}

TEST(ViewGeometry, SetScaleKeepsTheCentreInPlace) {
  struct Case { Axis axis; std::int32_t m; Real scale; std::int32_t expected; };
  const Case cases[] = {
      {Axis::X, 300, 100, 300},
      {Axis::X, 100, 100, -100},  // 100 - Round(1 * (300 - 100))
      {Axis::Y, 290, 25, 290},    // c = 290.5: 290 - Round(-0.5 * 0.5) = 290
      {Axis::Y, 0, 100, -290},    // 0 - Round(290.5): halves go to even
  };
  for (const Case& c : cases) {
    ViewSettings v = ViewAt(c.m, c.m);
    ApplyScale(v, {600, 581}, c.axis, c.scale);
    EXPECT_EQ(c.axis == Axis::X ? v.Midpoint.X : v.Midpoint.Y, c.expected);
    EXPECT_EQ(c.axis == Axis::X ? v.xScale : v.yScale, c.scale);
  }
}

TEST(ViewGeometry, RegionSetsScalesAndOriginAndIsTheVisibleRegion) {
  ViewSettings v;
  ApplyRegion(v, {600, 500}, {-5, 5, -2, 8});
  EXPECT_EQ(v.xScale, 60);
  EXPECT_EQ(v.yScale, 50);
  EXPECT_EQ(v.Midpoint, (PixelPoint{300, 400}));
  const WorldRegion r = VisibleRegion(v, {600, 500});
  EXPECT_EQ(r.xFrom, -5);
  EXPECT_EQ(r.xTo, 5);
  EXPECT_EQ(r.yFrom, -2);
  EXPECT_EQ(r.yTo, 8);
}

TEST(ViewGeometry, AdjustMidpointCodes) {
  struct Case { int code; PixelPoint expected; };
  const Case cases[] = {
      {0, {0, 0}}, {5, {300, 290}}, {10, {599, 580}}, {2, {599, 0}}, {8, {0, 580}},
      {15, {7, 9}},  // h = 3, v = 3: unchanged
      {3, {7, 0}},
  };
  for (const Case& c : cases) {
    ViewSettings v = ViewAt(7, 9);
    ApplyAdjustMidpoint(v, {600, 581}, c.code);
    EXPECT_EQ(v.Midpoint, c.expected) << c.code;
  }
}

TEST(ViewGeometry, CanvasMidpointScalesTheOriginToTheCanvas) {
  const ViewSettings v = ViewAt(300, 290);
  const CanvasOrigin same = CanvasMidpoint(v, {600, 581}, 600, 581);
  EXPECT_EQ(same.K, 300);
  EXPECT_EQ(same.R, 290);
  const CanvasOrigin big = CanvasMidpoint(v, {600, 581}, 1200, 1162);
  EXPECT_EQ(big.K, 600);
  EXPECT_EQ(big.R, 580);
  const CanvasOrigin odd = CanvasMidpoint(ViewAt(1, 1), {4, 4}, 6, 2);  // 1.5 and 0.5
  EXPECT_EQ(odd.K, 2);
  EXPECT_EQ(odd.R, 0);
}

TEST(ViewGeometry, ScrollAndZoomSaturateInsteadOfOverflowing) {
  ViewSettings v = ViewAt(INT32_MAX - 1, INT32_MIN + 1);
  ApplyScroll(v, 10, -10);
  EXPECT_EQ(v.Midpoint, (PixelPoint{INT32_MAX, INT32_MIN}));
  ViewSettings z = ViewAt(2000000000, 0);
  ApplyZoom(z, {0, 0}, 4);
  EXPECT_EQ(z.Midpoint.X, INT32_MAX);
}

TEST(ViewGeometry, OriginItemDotSitsWhereTheItemPutsTheOrigin) {
  EXPECT_EQ(OriginItemDot(0, 0, 16, 30, 0), (PixelPoint{3, 3}));
  EXPECT_EQ(OriginItemDot(0, 0, 16, 30, 5), (PixelPoint{8, 15}));
  EXPECT_EQ(OriginItemDot(0, 0, 16, 30, 10), (PixelPoint{13, 27}));
}

}  // namespace
}  // namespace zw
