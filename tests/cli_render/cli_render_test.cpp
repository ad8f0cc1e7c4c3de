// zeichwerk-cli render: the files it writes, read back, and its refusals.
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "../widgets/pdf_pixels.h"
#include "cli_run.h"
#include "persistence/project_file.h"

namespace zw {
namespace {

using clitest::CliResult;
using clitest::RunCli;

constexpr QRgb kAxis = 0xFF000000;
constexpr QRgb kGraph = 0xFFFF0000;  // slot a drawn in red (0x0000FF)
constexpr QRgb kWhite = 0xFFFFFFFF;

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class CliRender : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[] = "/tmp/zw-render-test-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    dir = name;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // a = x^2 in red with the default view: surface 600 x 581, origin (300, 290), 50 px/unit.
  static ProjectDocument Parabola() {
    ProjectDocument doc;
    doc.Functions[0].Term = doc.Functions[0].EntryText = "x^2";
    doc.Functions[0].Enabled = true;
    doc.Functions[0].Color = 0x0000FF;
    return doc;
  }
  std::string Save(const ProjectDocument& doc, const std::string& name = "in.plt") {
    const std::string path = dir + "/" + name;
    SaveProject(path, doc);
    return path;
  }
  // Renders doc into OUT with the further arguments; the image read back (null for vector).
  QImage Render(const ProjectDocument& doc, const std::string& out,
                const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"render", Save(doc), dir + "/" + out};
    args.insert(args.end(), more.begin(), more.end());
    const CliResult run = RunCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return QImage(QString::fromStdString(dir + "/" + out));
  }

  std::string dir;
};

TEST_F(CliRender, DefaultPictureIsTheSurfaceWithAxesAndGraph) {
  const QImage image = Render(Parabola(), "out.png");
  ASSERT_EQ(image.size(), QSize(600, 581));
  EXPECT_EQ(image.pixel(10, 290), kAxis);   // x axis on the origin's row
  EXPECT_EQ(image.pixel(300, 10), kAxis);   // y axis on its column
  EXPECT_EQ(image.pixel(350, 240), kGraph);  // (1, 1)
  EXPECT_EQ(image.pixel(400, 90), kGraph);   // (2, 4)
  EXPECT_EQ(image.pixel(450, 500), kWhite);
}

TEST_F(CliRender, DefaultSizeIsTheStoredSurfaceWithinTheSizeLimits) {
  const struct {
    int windowWidth, windowHeight;
    QSize size;
  } cases[] = {{400, 319, {400, 300}}, {12000, 300, {10240, 281}}, {1, 20, {2, 2}}};
  for (const auto& c : cases) {
    ProjectDocument doc = Parabola();
    doc.View.WindowWidth = c.windowWidth;
    doc.View.WindowHeight = c.windowHeight;
    EXPECT_EQ(Render(doc, "out.png").size(), c.size) << c.windowWidth << "x" << c.windowHeight;
  }
}

TEST_F(CliRender, BreakAtPolesLeavesOutTheLineThroughAJump) {
  // Trunc(x/1.01): at x = 1.01 (between columns 350 and 351) the graph jumps from row 290 to 240.
  ProjectDocument doc = Parabola();
  doc.Functions[0].Term = doc.Functions[0].EntryText = "Trunc(x/1.01)";
  doc.View.ShowYAxis = false;
  const auto litBetweenLevels = [](const QImage& image) {
    int lit = 0;
    for (int y = 245; y <= 285; ++y)
      for (int x = 345; x <= 356; ++x) lit += image.pixel(x, y) == kGraph ? 1 : 0;
    return lit;
  };
  EXPECT_GT(litBetweenLevels(Render(doc, "joined.png")), 30);
  const QImage broken = Render(doc, "broken.png", {"--break-at-poles"});
  EXPECT_EQ(litBetweenLevels(broken), 0);
  EXPECT_EQ(broken.pixel(340, 290), kGraph);  // both levels are still drawn
  EXPECT_EQ(broken.pixel(360, 240), kGraph);
}

// Where the origin and the point (1, 1) land on a picture of another size than the surface.
TEST_F(CliRender, KeptPropertyDecidesScalesOfOtherSizes) {
  const struct {
    const char* size;
    const char* keep;
    int K, R;   // canvas midpoint
    int px, py;  // (1, 1)
  } cases[] = {
      {"1200x581", "region", 600, 290, 700, 240},  // x scale doubled
      {"1200x581", "ratio", 600, 290, 650, 240},   // height-limited: scales kept
      {"600x1162", "region", 300, 580, 350, 480},  // y scale doubled
      {"600x1162", "ratio", 300, 580, 350, 530},   // width-limited: scales kept
      {"1200x1162", "ratio", 600, 580, 700, 480},  // both doubled
      {"300x290", "ratio", 150, 145, 175, 120},    // halved: f = 290 / 581
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.size) + " " + c.keep);
    const QImage image = Render(Parabola(), "out.png", {"--size", c.size, "--keep", c.keep});
    const QStringList wh = QString(c.size).split('x');
    ASSERT_EQ(image.size(), QSize(wh[0].toInt(), wh[1].toInt()));
    EXPECT_EQ(image.pixel(5, c.R), kAxis);
    EXPECT_EQ(image.pixel(c.K, 5), kAxis);
    EXPECT_EQ(image.pixel(c.px, c.py), kGraph);
  }
}

TEST_F(CliRender, RegionIsTheDefaultKeep) {
  const QImage image = Render(Parabola(), "out.png", {"--size", "1200x581"});
  EXPECT_EQ(image.pixel(700, 240), kGraph);
}

TEST_F(CliRender, NonWhiteBackgroundFillsEveryBitmap) {
  ProjectDocument doc = Parabola();
  doc.View.BackgroundColor = 0x408060;  // red 0x60, green 0x80, blue 0x40
  for (const char* out : {"grey.png", "grey.bmp", "grey.jpg"}) {
    SCOPED_TRACE(out);
    const QImage image = Render(doc, out, {"--quality", "100"});
    ASSERT_EQ(image.size(), QSize(600, 581));
    for (QPoint p : {QPoint(0, 0), QPoint(599, 580), QPoint(450, 500)}) {
      const QColor color = image.pixelColor(p);
      EXPECT_NEAR(color.red(), 0x60, 3);
      EXPECT_NEAR(color.green(), 0x80, 3);
      EXPECT_NEAR(color.blue(), 0x40, 3);
    }
  }
}

TEST_F(CliRender, ExtensionPicksTheFormat) {
  const struct {
    const char* out;
    std::string magic;
  } cases[] = {{"a.png", "\x89PNG"},      {"a.PNG", "\x89PNG"}, {"a.bmp", "BM"},
               {"a.jpg", "\xFF\xD8\xFF"}, {"a.JpEg", "\xFF\xD8\xFF"},
               {"a.svg", "<?xml"},        {"a.pdf", "%PDF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.out);
    Render(Parabola(), c.out, {"--size", "320x200"});
    const std::string bytes = ReadText(dir + "/" + c.out);
    EXPECT_EQ(bytes.substr(0, c.magic.size()), c.magic);
  }
  const QImage bmp(QString::fromStdString(dir + "/a.bmp"));
  EXPECT_EQ(bmp.size(), QSize(320, 200));
  EXPECT_EQ(QImage(QString::fromStdString(dir + "/a.jpg")).size(), QSize(320, 200));
  const std::string jpeg = ReadText(dir + "/a.jpg");
  EXPECT_NE(jpeg.find("\xFF\xC0"), std::string::npos);  // baseline frame
  EXPECT_EQ(jpeg.find("\xFF\xC2"), std::string::npos);  // not progressive
}

TEST_F(CliRender, VectorFormatsRecordDrawingAtThePictureSize) {
  Render(Parabola(), "a.svg", {"--size", "1200x581"});
  Render(Parabola(), "a.pdf", {"--size", "1200x581"});
  const std::string svg = ReadText(dir + "/a.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 1200 581\""), std::string::npos);
  EXPECT_NE(svg.find("<polyline"), std::string::npos);  // the graph as vector lines
  EXPECT_EQ(svg.find("<image"), std::string::npos);
  const std::string pdf = ReadText(dir + "/a.pdf");
  EXPECT_NE(pdf.find("/MediaBox [0 0 1200.000000 581.000000]"), std::string::npos);
  EXPECT_EQ(pdf.find("/Subtype /Image"), std::string::npos);
}

// Strokes in an SVG: the number of <polyline> elements drawn in each stroke colour, and
// whether any bitmap or one-pixel rectangle stands in for drawing.
struct SvgStrokes {
  std::map<QString, int> polylines;
  int images = 0;
  int pixelRects = 0;
};

SvgStrokes ReadSvgStrokes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&file);
  SvgStrokes strokes;
  std::vector<QString> stroke{QString()};  // the stroke in effect, per open element
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isEndElement()) stroke.pop_back();
    if (!xml.isStartElement()) continue;
    const QXmlStreamAttributes attributes = xml.attributes();
    stroke.push_back(attributes.hasAttribute("stroke") ? attributes.value("stroke").toString()
                                                       : stroke.back());
    if (xml.name() == QLatin1String("polyline")) ++strokes.polylines[stroke.back()];
    if (xml.name() == QLatin1String("image")) ++strokes.images;
    if (xml.name() == QLatin1String("rect") && attributes.value("width") == QLatin1String("1") &&
        attributes.value("height") == QLatin1String("1"))
      ++strokes.pixelRects;
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return strokes;
}

TEST_F(CliRender, SvgHoldsEachGraphAsOnePath) {
  ProjectDocument doc = Parabola();
  doc.Functions[1].Term = doc.Functions[1].EntryText = "Sin(3*x)";
  doc.Functions[1].Enabled = true;
  doc.Functions[1].Color = 0x00FF00;
  doc.Functions[1].PenStyle = 1;  // dashed
  Render(doc, "a.svg");
  const QString path = QString::fromStdString(dir + "/a.svg");
  EXPECT_TRUE(QSvgRenderer(path).isValid());
  const SvgStrokes strokes = ReadSvgStrokes(path);
  EXPECT_EQ(strokes.polylines.at("#ff0000"), 1);
  EXPECT_EQ(strokes.polylines.at("#00ff00"), 1);
  EXPECT_EQ(strokes.images, 0);
  EXPECT_EQ(strokes.pixelRects, 0);
  // Drawn pixel by pixel the same picture took 1.6 MB.
  EXPECT_LT(std::filesystem::file_size(dir + "/a.svg"), 160'000u);
}

TEST_F(CliRender, PdfGraphShowsInGhostscriptAndPoppler) {
  // A gentle line: drawn as one-pixel steps of zero length, Ghostscript showed none of it.
  ProjectDocument doc = Parabola();
  doc.Functions[0].Term = doc.Functions[0].EntryText = "0.5*x+1";
  Render(doc, "a.pdf");
  for (const auto renderer : {testing::PdfRenderer::Ghostscript, testing::PdfRenderer::Poppler}) {
    SCOPED_TRACE(renderer == testing::PdfRenderer::Ghostscript ? "gs" : "pdftoppm");
    const QImage page = testing::RenderPdfPage(QString::fromStdString(dir + "/a.pdf"), 72, renderer);
    ASSERT_EQ(page.size(), QSize(600, 581));
    int columnsOnTheLine = 0;
    for (int px = 0; px < 600; ++px) {
      const int row = 290 - 50 - (px - 300) / 2;  // y = 0.5 x + 1 at 50 pixels per unit
      for (int y = row - 2; y <= row + 2; ++y) {
        const QColor c = page.pixelColor(px, y);
        if (c.red() > 150 && c.green() < 120 && c.blue() < 120) {
          ++columnsOnTheLine;
          break;
        }
      }
    }
    EXPECT_GT(columnsOnTheLine, 590);
  }
}

TEST_F(CliRender, JpegQualityReachesTheEncoder) {
  Render(Parabola(), "low.jpg", {"--quality", "5"});
  Render(Parabola(), "default.jpg");
  Render(Parabola(), "high.jpg", {"--quality", "100"});
  const auto size = [&](const char* name) { return std::filesystem::file_size(dir + "/" + name); };
  EXPECT_LT(size("low.jpg"), size("default.jpg"));
  EXPECT_LT(size("default.jpg"), size("high.jpg"));
}

TEST_F(CliRender, BadUsageExitsTwoAndWritesNothing) {
  const std::string in = Save(Parabola());
  const std::string out = dir + "/out.png";
  const std::vector<std::vector<std::string>> cases = {
      {"render", in, dir + "/out.gif"},
      {"render", in, dir + "/out"},
      {"render", in},
      {"render", in, out, "extra"},
      {"render", in, out, "--size", "1x5"},
      {"render", in, out, "--size", "10241x5"},
      {"render", in, out, "--size", "100x7681"},
      {"render", in, out, "--size", "100x"},
      {"render", in, out, "--size", "100*100"},
      {"render", in, out, "--size", "-5x100"},
      {"render", in, out, "--size"},
      {"render", in, out, "--keep", "both"},
      {"render", in, out, "--quality", "0"},
      {"render", in, out, "--quality", "101"},
      {"render", in, out, "--quality", "8o"},
      {"render", in, out, "--dpi", "300"},
  };
  for (const auto& args : cases) {
    const CliResult run = RunCli(args);
    EXPECT_EQ(run.exitCode, 2) << args.back();
    EXPECT_FALSE(run.err.empty()) << args.back();
  }
  EXPECT_FALSE(std::filesystem::exists(out));
  EXPECT_FALSE(std::filesystem::exists(dir + "/out.gif"));
  EXPECT_EQ(RunCli({"render", "--help"}).exitCode, 0);
}

TEST_F(CliRender, FileThatFailsToLoadIsReportedAndNothingWritten) {
  const std::string broken = dir + "/broken.plt";
  std::vector<std::uint8_t> bytes = SaveProjectBytes(Parabola());
  bytes.resize(50);
  std::ofstream(broken, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 50);
  const struct {
    std::string in;
    std::string message;
  } cases[] = {{dir + "/missing.plt", "kann nicht geöffnet werden"},
               {broken, "Stream-Lesefehler"}};
  for (const auto& c : cases) {
    const CliResult run = RunCli({"render", c.in, dir + "/out.png"});
    EXPECT_EQ(run.exitCode, 1) << c.in;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir + "/out.png"));
  }
}

TEST_F(CliRender, WriteFailureExitsOne) {
  const CliResult run = RunCli({"render", Save(Parabola()), dir + "/no/such/dir/out.svg"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("kann nicht erstellt werden"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
  // Reading images back needs the codecs of a GUI application; no display is used.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
