// Thin graphs drawn into the image's memory: every vertex on its own pixel, nothing off the
// segments, the dash pattern running on along the curve, and the screen equal to the export.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/function_libraries.h"
#include "output/qt/picture_file.h"
#include "platform/qt/qt_canvas.h"
#include "platform/thin_line_raster.h"
#include "view/graph_view.h"

namespace zw {
namespace {

constexpr int kSize = 600;  // a square surface with the origin at (300, 300), 50 px per unit
constexpr QRgb kGraph = qRgb(0, 0, 255);

ProjectDocument OneGraph(const std::string& term, PenStyle style = PenStyle::Solid) {
  ProjectDocument doc;
  doc.View.ShowXAxis = doc.View.ShowYAxis = false;
  doc.View.Midpoint = {300, 300};
  FunctionSlot& a = doc.Functions[0];
  a.Term = a.EntryText = term;
  a.Enabled = true;
  a.Color = 0xFF0000;  // blue
  a.PenStyle = static_cast<std::uint8_t>(style);
  return doc;
}

const FunctionLibraries& Libraries() {
  static const FunctionLibraries* libraries = [] {
    auto* loaded = new FunctionLibraries;
    loaded->LoadDefault();  // Sin, Cos, Sqrt, Abs from Functions.so beside the test
    return loaded;
  }();
  return *libraries;
}

QImage Screen(ProjectDocument& doc, int width = kSize, int height = kSize) {
  QImage image(width, height, QImage::Format_RGB32);
  GraphView view(doc, &Libraries());
  view.SetSurfaceSize(width, height);
  QPainter painter(&image);
  QtCanvas canvas(painter);
  view.DrawGraph(canvas);
  return image;
}

// The graph's vertices as the renderer computes them, from the term's own formula (pen
// width 1: rows clamped to the band from -2 to 601).
std::vector<QPoint> Vertices(const std::function<long double(long double)>& f) {
  std::vector<QPoint> points;
  for (int c = 0; c <= kSize; ++c) {
    const long double row = std::nearbyint(300 - f((c - 300) / 50.0L) * 50);
    points.emplace_back(c, static_cast<int>(std::clamp(row, -2.0L, 601.0L)));
  }
  return points;
}

// True when (x, y) is within half a pixel, across the major axis, of a segment between
// consecutive vertices.
bool OnSomeSegment(const std::vector<QPoint>& v, int x, int y) {
  for (std::size_t i = 0; i + 1 < v.size(); ++i) {
    const QPoint a = v[i], b = v[i + 1];
    const long double dx = b.x() - a.x(), dy = b.y() - a.y();
    if (std::abs(dy) <= dx) {
      if (x < a.x() || x > b.x()) continue;
      if (std::abs(a.y() + dy * (x - a.x()) / dx - y) <= 0.5L) return true;
    } else {
      if (y < std::min(a.y(), b.y()) || y > std::max(a.y(), b.y())) continue;
      if (std::abs(a.x() + dx * (y - a.y()) / dy - x) <= 0.5L) return true;
    }
  }
  return false;
}

TEST(ThinLinePicture, EveryVertexIsSetAndNothingLiesOffTheSegments) {
  const struct {
    const char* term;
    std::function<long double(long double)> f;
  } cases[] = {
      {"x^2", [](long double x) { return x * x; }},
      {"5*Cos(5x)", [](long double x) { return 5 * std::cos(5 * x); }},
      {"3*Sqrt(Abs(x))", [](long double x) { return 3 * std::sqrt(std::abs(x)); }},
      {"2*Sin(3x)+x", [](long double x) { return 2 * std::sin(3 * x) + x; }},
  };
  for (const auto& c : cases) {
    ProjectDocument doc = OneGraph(c.term);
    const QImage image = Screen(doc);
    const std::vector<QPoint> vertices = Vertices(c.f);
    int missing = 0, stray = 0;
    QPoint firstStray;
    for (int i = 0; i < kSize; ++i) {
      const QPoint p = vertices[static_cast<std::size_t>(i)];
      if (p.y() >= 0 && p.y() < kSize && image.pixel(p) != kGraph) ++missing;
    }
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (image.pixel(x, y) == kGraph && !OnSomeSegment(vertices, x, y) && stray++ == 0)
          firstStray = QPoint(x, y);
    EXPECT_EQ(missing, 0) << c.term;
    EXPECT_EQ(stray, 0) << c.term << ", first at " << firstStray.x() << "," << firstStray.y();
  }
}

TEST(ThinLinePicture, TroughAndCuspPixelsOfTheAudit) {
  ProjectDocument parabola = OneGraph("x^2");
  const QImage x2 = Screen(parabola);
  EXPECT_EQ(x2.pixel(325, 288), kGraph);  // the vertex at x = 0.5, where the line turns steep
  ProjectDocument wave = OneGraph("5*Cos(5x)");
  const QImage cos5 = Screen(wave);
  // The troughs at 5x = pi and -pi reach row 550.
  EXPECT_EQ(cos5.pixel(331, 550), kGraph);
  EXPECT_EQ(cos5.pixel(269, 550), kGraph);
  ProjectDocument cusp = OneGraph("3*Sqrt(Abs(x))");
  const QImage root = Screen(cusp);
  EXPECT_EQ(root.pixel(300, 300), kGraph);  // the tip of the cusp
}

TEST(ThinLinePicture, DashPatternRunsOnAlongAGentleCurve) {
  // 0.8*Sin(x) moves at most one row per column: the pattern decides every column alone.
  const struct {
    PenStyle style;
    const char* period;  // lit ('#') and unlit ('.') columns from column 0 on
  } cases[] = {
      {PenStyle::Dash, "####.."},
      {PenStyle::Dot, "#.."},
      {PenStyle::DashDot, "####..#.."},
      {PenStyle::DashDotDot, "####..#..#.."},
  };
  for (const auto& c : cases) {
    ProjectDocument doc = OneGraph("0.8*Sin(x)", c.style);
    const QImage image = Screen(doc);
    const std::string period = c.period;
    int wrong = 0;
    for (int x = 0; x < kSize; ++x) {
      bool lit = false;
      for (int y = 250; y < 350; ++y) lit = lit || image.pixel(x, y) == kGraph;
      wrong += lit != (period[static_cast<std::size_t>(x) % period.size()] == '#');
    }
    EXPECT_EQ(wrong, 0) << period;
  }
}

TEST(ThinLinePicture, ScreenEqualsTheExportedBitmap) {
  ProjectDocument doc;
  doc.View.ShowGrid = true;
  const char* terms[] = {"x^2", "Sin(3x)", "1/x", "Sqrt(x)-2"};
  const PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDotDot,
                             PenStyle::Dot};
  for (int i = 0; i < 4; ++i) {
    FunctionSlot& slot = doc.Functions[static_cast<std::size_t>(i)];
    slot.Term = slot.EntryText = terms[i];
    slot.Enabled = true;
    slot.PenStyle = static_cast<std::uint8_t>(styles[i]);
    slot.Width = i == 3 ? 3 : 0;
  }
  doc.Functions[1].Family = {true, 'k', 1, 3, 1};
  doc.Functions[1].Term = doc.Functions[1].EntryText = "k*Sin(3x)";
  const QImage screen = Screen(doc, 600, 581);

  RenderRequest request;
  request.Width = request.SurfaceWidth = 600;
  request.Height = request.SurfaceHeight = 581;
  request.DirectEvaluation = true;
  QByteArray png;
  const EvalEnvironment env{&doc.Functions, &Libraries()};
  ASSERT_TRUE(EncodePicture(PictureOptions{}, request, doc, env, png));
  const QImage exported = QImage::fromData(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(exported.size(), screen.size());
  int differing = 0;
  for (int y = 0; y < 581; ++y)
    for (int x = 0; x < 600; ++x) differing += exported.pixel(x, y) != screen.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// The raster alone, on a small buffer.
struct SmallImage {
  static constexpr int kW = 8, kH = 6;
  std::uint32_t bits[kW * kH] = {};
  ThinLineRaster raster{PixelMemory{bits, kW, kH, kW}};
  std::string Rows() const {
    std::string out;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) out += bits[y * kW + x] != 0 ? '#' : '.';
      out += '\n';
    }
    return out;
  }
};

TEST(ThinLineRaster, EndPixelOfTheRunOnlyIsLeftOut) {
  SmallImage image;
  image.raster.SetPen(1, PenStyle::Solid);
  image.raster.MoveTo(0, 0);
  image.raster.LineTo(3, 3);  // down the diagonal, then up steeply: the joint (3, 3) is set
  image.raster.LineTo(4, 0);
  image.raster.LineTo(7, 0);
  EXPECT_EQ(image.Rows(),
            "#...###.\n"
            ".#..#...\n"
            "..##....\n"
            "...#....\n"
            "........\n"
            "........\n");
}

TEST(ThinLineRaster, ClipsFarEndsWithoutLosingTheVisibleTrack) {
  const struct {
    std::int32_t x0, y0, x1, y1;
    const char* rows;
  } cases[] = {
      // A horizontal line from far left to far right crosses row 2 completely.
      {-2000000000, 2, 2000000000, 2, "........\n........\n########\n........\n........\n........\n"},
      // A vertical one in column 5, the same.
      {5, 2000000000, 5, -2000000000, ".....#..\n.....#..\n.....#..\n.....#..\n.....#..\n.....#..\n"},
      // Entirely beyond one side: nothing.
      {-10, -5, 20, -1, "........\n........\n........\n........\n........\n........\n"},
      // A steep line from far above: it has stepped over to column 4 at row 0, its midpoint.
      {3, -1000, 4, 1000, "....#...\n....#...\n....#...\n....#...\n....#...\n....#...\n"},
  };
  for (const auto& c : cases) {
    SmallImage image;
    image.raster.SetPen(1, PenStyle::Solid);
    image.raster.MoveTo(c.x0, c.y0);
    image.raster.LineTo(c.x1, c.y1);
    EXPECT_EQ(image.Rows(), c.rows) << c.x0 << "," << c.y0;
  }
}

}  // namespace
}  // namespace zw
