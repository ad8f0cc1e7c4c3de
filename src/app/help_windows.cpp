#include "app/help_windows.h"

#include <QDialogButtonBox>
#include <iterator>
#include <QFile>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include "platform/qt/accessible_names.h"

namespace zw {

const BuiltinFunctionHelp kBuiltinFunctions[] = {
    {"Sin, Cos, Tan", "1", "Sinus, Kosinus, Tangens eines Winkels im Bogenmaß"},
    {"ArcSin, ArcCos, ArcTan", "1", "Umkehrfunktionen, Ergebnis im Bogenmaß"},
    {"Sinh, Cosh, Tanh", "1", "Hyperbelfunktionen"},
    {"Pi", "0", "die Kreiszahl π"},
    {"e", "1", "e hoch P1 – in einem Term ist e(…) aber stets die Funktion e(x) des Projekts "
               "(nicht definiert, solange sie leer ist); schreiben Sie dafür Exp(…)"},
    {"Exp", "1", "e hoch P1"},
    {"Sqrt", "1", "Quadratwurzel von P1"},
    {"Abs", "1", "Betrag"},
    {"Log", "2", "Logarithmus von P2 zur Basis P1"},
    {"Ln", "1", "natürlicher Logarithmus"},
    {"Ran", "1", "ganze Zufallszahl von 0 bis P1 − 1"},
    {"Trunc", "1", "ganzzahliger Anteil (zur Null hin)"},
    {"Rnd", "1", "auf die nächste ganze Zahl gerundet"},
    {"Floor, Ceil", "1", "nächste ganze Zahl darunter, darüber"},
    {"Sctn", "3n + 2", "abschnittsweise definierte Funktion (im Dialog „Funktion "
                         "abschnittsweise definieren“ zusammengestellt)"},
    {"Sgn", "1", "−1, 0 oder 1 nach dem Vorzeichen"},
    {"Keep", "3", "P1, wenn es zwischen P2 und P3 liegt, sonst die nähere der Grenzen P2, P3"},
    {"Md", "2", "Rest von P1 geteilt durch P2; P1, wenn P2 nicht definiert ist"},
    {"Min, Max", "1 oder mehr", "kleinstes, größtes Argument"},
};
const int kBuiltinFunctionCount = static_cast<int>(std::size(kBuiltinFunctions));
const char* const kBuiltinFunctionSpellings =
    "Jede Funktion lässt sich auch klein geschrieben aufrufen (sin, arctan, sqrt, md …). Eigene "
    "Funktionen aus MyFunctions.so werden mit einem vorangestellten Unterstrich aufgerufen: "
    "_F1(x,1).";

namespace {

QTextBrowser* Browser(QDialog* dialog, const char* name) {
  auto* browser = new QTextBrowser(dialog);
  browser->setObjectName(QString::fromLatin1(name));
  browser->setOpenExternalLinks(true);
  NameControl(browser, dialog->windowTitle());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("&Schließen"));
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(browser);
  layout->addWidget(buttons);
  return browser;
}

}  // namespace

QString TForm18::ListHtml() {
  QString html = QStringLiteral(
      "<p>Diese Funktionen stehen in jedem Term zur Verfügung. P1, P2 … sind die Argumente "
      "in ihrer Reihenfolge.</p><table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
      "<tr><th>Funktion</th><th>Argumente</th><th>Bedeutung</th></tr>");
  for (const BuiltinFunctionHelp& f : kBuiltinFunctions) {
    html += QStringLiteral("<tr><td><b>%1</b></td><td align=\"center\">%2</td><td>%3</td></tr>")
                .arg(QString::fromUtf8(f.Name), QString::fromUtf8(f.Arguments),
                     QString::fromUtf8(f.Meaning).toHtmlEscaped());
  }
  html += QStringLiteral("</table><p>%1</p>").arg(QString::fromUtf8(kBuiltinFunctionSpellings));
  return html;
}

TForm18::TForm18(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm18"));
  setWindowTitle(QStringLiteral("Integrierte Funktionen"));
  Browser(this, "Browser_Functions")->setHtml(ListHtml());
  resize(640, 560);
}

QString TForm11::HelpText() {
  QFile file(QStringLiteral(":/help/README.md"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

TForm11::TForm11(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm11"));
  setWindowTitle(QStringLiteral("Eigene Funktionen einbinden"));
  Browser(this, "Browser_Help")->setMarkdown(HelpText());
  resize(680, 600);
}

}  // namespace zw
