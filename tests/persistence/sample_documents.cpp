#include "sample_documents.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "persistence/settings_file.h"

namespace zw::test {

ProjectDocument WorkedExample() {
  ProjectDocument doc;
  LoadSettings(doc, false, "");
  doc.Functions[0].EntryText = doc.Functions[0].Term = "x^2";
  doc.Functions[0].Enabled = true;
  doc.Constants[0] = 2;
  doc.View.WindowLeft = 100;
  doc.View.WindowTop = 50;
  doc.View.Midpoint = {300, 300};
  doc.Modified = false;
  return doc;
}

ProjectDocument EverySection() {
  ProjectDocument doc = WorkedExample();
  doc.Functions[1].EntryText = doc.Functions[1].Term = "sin(x)*A";
  doc.Functions[2].EntryText = "Größe(x)";  // uncommitted text with bytes >= 0x80
  doc.Functions[3].EntryText = doc.Functions[3].Term = std::string(300, 'x');
  doc.Functions[1].Color = 0x123456;
  doc.Functions[1].PenStyle = 3;
  doc.Functions[1].Width = 4;
  doc.Functions[1].Family = {true, 'k', -2, 2, 0.5L};
  doc.Constants[25] = -1.25L;
  doc.ValueTable.Expressions = {"a(x)", "b(x)+1"};
  doc.ValueTable.XValues = {-1, 0.1L, 1e300L};
  doc.ValueTable.Visible = true;
  doc.ValueExpression = "a(x)";
  doc.FollowExpression = "b(x)";
  LineMark h;
  h.At = 1;
  h.Color = 0xFF;
  h.Width = 2;
  doc.HorizontalLines = {h};
  LineMark v;
  v.At = 0.5L;
  v.Iterative = 1;
  v.PenStyle = 2;
  doc.VerticalLines = {v};
  TGraphPoint p;
  p.X = "2";
  p.Y = "a(2)";
  TGraphPoint q;
  q.X = "-1";
  q.Y = "ä";
  q.BrushStyle = 7;
  q.Radius = 30;
  q.PenVisible = false;
  doc.Points = {p, q};
  doc.Differences[0] = {0, 1, 0xABCDEF, 3};
  doc.Differences[1] = {2, 26, 0x00FF00, 6};

  TAnimation anim;
  anim.Name = "Welle";
  anim.Resolution = 40;
  anim.DelOldGraphs = false;
  AnimationStep step;
  step.StartFrame = 3;
  step.Parameter = 0;
  step.StartValue = 1;
  step.Increment = 0.25L;
  step.EndValue = 3;
  anim.Steps = {step};
  for (int f = 0; f < 2; ++f) {
    std::array<GraphColumns, kSlotCount> graphs{};
    graphs[0] = GraphColumns(600);
    for (int c = 0; c < 600; ++c) graphs[0][c] = GraphColumn{c * f, static_cast<std::uint8_t>(c % 7 == 0), {}};
    anim.FrameGraphs.push_back(graphs);
    std::array<PixelPolygon, kDifferenceCount> polygons{};
    polygons[0] = {{1, 2}, {3, 4}, {5, f}};  // polygon 1 stays empty and is written anyway
    anim.FrameDifferences.push_back(polygons);
    anim.FramePoints.push_back({FramePoint{0, 10, 20 + f}, FramePoint{1, -5, 7}});
    ConstantTable constants{};
    constants[0] = 1 + f * 0.25L;
    anim.FrameConstants.push_back(constants);
  }
  doc.Animations = {anim};
  doc.FramesCollected = true;

  doc.Comments = {TComment{"Allgemein", "Notiz", "Zeile 1\r\nZeile 2", "anna", 45000.5, true},
                  TComment{"Übung", "Zwei", "", "", 0, false}};
  doc.ConstantsPanelShown = true;
  doc.View.xScale = 40;
  doc.View.yScale = 25.5L;
  doc.View.xAxisDivisions = 10;
  doc.View.yAxisDivisions = 0;
  doc.View.xFixedDivision = 2 * kPi;
  doc.View.xSubUnit = kPi;
  doc.View.xPiMode = true;
  doc.View.BackgroundColor = 0x101010;
  doc.View.ShowGrid = true;
  doc.View.ShowYAxis = false;
  doc.View.WindowWidth = 800;
  doc.View.WindowHeight = 619;
  doc.View.Midpoint = {-40, 70000};
  return doc;
}

Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string byte;
  while (in >> byte) out.push_back(static_cast<std::uint8_t>(std::stoul(byte, nullptr, 16)));
  return out;
}

std::string TempDir() {
  std::string pattern = "/tmp/zw-persistence-XXXXXX";
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zw::test
