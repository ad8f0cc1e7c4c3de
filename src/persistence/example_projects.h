#pragma once
// The example projects shipped with the program: their files in share/zeichwerk/examples/
// and the titles the "Beispiele" menu lists, in menu order.
#include <array>
#include <string_view>

namespace zw {

struct ExampleProject {
  std::string_view File;   // file name in the examples folder
  std::string_view Title;  // menu item and the caption of its comment
};

inline constexpr std::array<ExampleProject, 5> kExampleProjects{{
    {"parabelschar.plt", "Eine Schar von Parabeln"},
    {"abschnittsweise.plt", "Eine abschnittsweise definierte Funktion"},
    {"sinusflaeche.plt", "Der Sinus und seine Fläche"},
    {"welle.plt", "Eine Welle als Animation"},
    {"wertetabelle.plt", "Wertetabelle mit Punkten"},
}};

}  // namespace zw
