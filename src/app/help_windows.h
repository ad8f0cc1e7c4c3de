#pragma once
#include <QDialog>
#include <QString>

namespace zw {

// One built-in function of the help list: its name, the number of arguments and what it
// gives (P1, P2 ... are the arguments).
struct BuiltinFunctionHelp {
  const char* Name;
  const char* Arguments;
  const char* Meaning;
};

// Every function of Functions.so, in the order of the help list; the further spellings the
// library exports as well follow in kBuiltinFunctionSpellings.
extern const BuiltinFunctionHelp kBuiltinFunctions[];
extern const int kBuiltinFunctionCount;
extern const char* const kBuiltinFunctionSpellings;

// TForm18, "Integrierte Funktionen": the list of the built-in functions.
class TForm18 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm18(QWidget* parent = nullptr);
  // The list as the window shows it (HTML).
  static QString ListHtml();
};

// TForm11, "Eigene Funktionen einbinden": how to write, build and install MyFunctions.so.
class TForm11 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm11(QWidget* parent = nullptr);
  // The help text (Markdown), the same as examples/README.md.
  static QString HelpText();
};

}  // namespace zw
