// Writes the example projects into the folder given: small projects that each show one thing
// the program does, with a comment that says what to try. Run by the build; the files are
// installed to share/zeichwerk/examples/.
#include <cstdio>
#include <exception>
#include <iterator>
#include <string>

#include "document/project_document.h"
#include "persistence/example_projects.h"
#include "persistence/project_file.h"

namespace zw {
namespace {

constexpr double kCommentDate = 46022.5;  // 31.12.2025, noon: a fixed date keeps the files stable

void Term(ProjectDocument& doc, int slot, const std::string& term) {
  FunctionSlot& s = doc.Functions[static_cast<std::size_t>(slot)];
  s.Term = s.EntryText = term;
  s.Enabled = true;
  s.Width = 2;
  s.Color = 0xB04010;  // a strong blue, 0x00BBGGRR
}

std::string FamilyOfParabolas(ProjectDocument& doc) {
  Term(doc, 0, "(x-k)^2-k");
  FunctionFamily& family = doc.Functions[0].Family;
  family.Active = true;
  family.Parameter = 'k';
  family.From = -2;
  family.To = 2;
  family.Increment = 0.5L;
  return "a(x) = (x-k)^2-k wird für k von -2 bis 2 in Schritten von 0.5 gezeichnet: neun "
         "Parabeln, deren Scheitel auf der Geraden y = -x wandern.\r\nDie Schar stellen Sie "
         "unter \"...\" neben a(x) ein (Funktionenschar).";
}

std::string PiecewiseFunction(ProjectDocument& doc) {
  // As "Funktion abschnittsweise definieren" builds it: x+2 below -1, x^2 up to 1, 2-x
  // beyond, each boundary belonging to the piece above it.
  Term(doc, 0, "Sctn(x,-1,2,1,2,x+2,x^2,2-x)");
  return "Drei Stücke, die an den Grenzen -1 und 1 stetig aneinander schließen.\r\nÖffnen Sie "
         "unter \"...\" neben a(x) \"Abschnittsweise definieren...\": der Dialog liest den "
         "Term wieder ein.";
}

std::string SineAndItsArea(ProjectDocument& doc) {
  Term(doc, 0, "Sin(x)");
  DifferenceFill& fill = doc.Differences[0];
  fill.Function1 = 1;  // a(x)
  fill.Function2 = 0;  // the x axis
  fill.Color = 0xF0C080;  // light blue
  fill.BrushStyle = 0;
  return "Die Fläche zwischen Sin(x) und der x-Achse ist ausgefüllt.\r\nÄndern Sie sie unter "
         "\"Bearbeiten\" > \"Funktionsdifferenzen...\".";
}

std::string Wave(ProjectDocument& doc) {
  Term(doc, 0, "A*Sin(x)");
  doc.Constants[0] = 1;
  TAnimation wave;
  wave.Name = "Welle";
  AnimationStep grow;
  grow.Parameter = 0;  // A
  grow.StartValue = -2;
  grow.Increment = 0.05L;
  grow.EndValue = 2;
  wave.Steps = {grow};
  doc.Animations.push_back(wave);
  // The frames are left out: they are collected on the first "Abspielen".
  return "Die Animation \"Welle\" lässt die Konstante A von -2 bis 2 laufen.\r\nÖffnen Sie "
         "\"Animation\" > \"Animationen...\", wählen Sie \"Welle\" und drücken Sie "
         "\"Abspielen\".";
}

std::string TableWithPoints(ProjectDocument& doc) {
  Term(doc, 0, "x^3-3*x");
  doc.ValueTable.Expressions = {"a(x)"};
  doc.ValueTable.XValues = {-2, -1, 0, 1, 2};
  doc.ValueTable.Visible = true;
  for (const char* x : {"-1", "1"}) {
    TGraphPoint point;
    point.X = x;
    point.Y = std::string("a(") + x + ")";
    point.BrushColor = 0x0000FF;
    doc.Points.push_back(point);
  }
  return "Die Wertetabelle zeigt a(x) an fünf Stellen; die Hoch- und Tiefpunkte bei -1 und 1 "
         "sind als Punkte markiert.\r\nEin Rechtsklick auf einen Wert setzt oder entfernt "
         "seinen Punkt.";
}

// Each example fills the document and says in its comment what it shows.
ProjectDocument Build(std::size_t index, std::string_view title) {
  using Example = std::string (*)(ProjectDocument&);
  constexpr Example kBuilders[] = {FamilyOfParabolas, PiecewiseFunction, SineAndItsArea, Wave,
                                   TableWithPoints};
  static_assert(std::size(kBuilders) == kExampleProjects.size());
  ProjectDocument doc;
  // Opened from a file manager, an example puts the main window here: right of where the
  // functions window stands at the screen's left edge, with its title bar on the screen.
  doc.View.WindowLeft = 220;
  doc.View.WindowTop = 60;
  const std::string text = kBuilders[index](doc);
  doc.Comments.push_back({"Allgemein", std::string(title), text, "Zeichwerk", kCommentDate, false});
  return doc;
}

}  // namespace
}  // namespace zw

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make_example_projects FOLDER\n", stderr);
    return 2;
  }
  try {
    for (std::size_t i = 0; i < zw::kExampleProjects.size(); ++i) {
      const zw::ExampleProject& example = zw::kExampleProjects[i];
      zw::SaveProject(std::string(argv[1]) + "/" + std::string(example.File),
                      zw::Build(i, example.Title));
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_example_projects: %s\n", error.what());
    return 1;
  }
  return 0;
}
