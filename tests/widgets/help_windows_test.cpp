// The help windows and the about box: every function Functions.so exports is explained,
// the library help is the example's README, the about box names the build's version.
#include "app/help_windows.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>

#include "app/about_box.h"

namespace zw {
namespace {

// The names in the library's export list ("global: Sin; sin; ...").
QSet<QString> ExportedNames() {
  QFile file(QStringLiteral(ZW_EXPORTS_MAP));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  const QString global = text.section(QStringLiteral("global:"), 1).section(QStringLiteral("local:"), 0, 0);
  QSet<QString> names;
  for (const QString& name : global.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts))
    names.insert(name);
  return names;
}

TEST(HelpWindows, EveryExportedFunctionIsListedOnce) {
  QSet<QString> listed;
  for (int i = 0; i < kBuiltinFunctionCount; ++i) {
    for (const QString& name : QString::fromUtf8(kBuiltinFunctions[i].Name).split(QStringLiteral(", "))) {
      EXPECT_FALSE(listed.contains(name)) << name.toStdString();
      listed.insert(name);
    }
  }
  const QSet<QString> exported = ExportedNames();
  ASSERT_GT(exported.size(), 20);
  // Each listed name is exported; each exported one is listed itself or as its lower-case
  // spelling, which the text under the table names.
  for (const QString& name : listed) EXPECT_TRUE(exported.contains(name)) << name.toStdString();
  for (const QString& name : exported) {
    bool found = listed.contains(name);
    for (const QString& l : listed) found = found || l.toLower() == name;
    EXPECT_TRUE(found) << name.toStdString();
  }
  TForm18 form18;
  EXPECT_EQ(form18.windowTitle(), QStringLiteral("Integrierte Funktionen"));
  const QString shown = form18.findChild<QTextBrowser*>()->toPlainText();
  EXPECT_TRUE(shown.contains(QStringLiteral("Logarithmus von P2 zur Basis P1")));
  EXPECT_TRUE(shown.contains(QStringLiteral("3n + 2")));
  // The dialog by its name; e(…) is the project's function, with no fallback to e^x.
  EXPECT_TRUE(shown.contains(QStringLiteral("„Funktion abschnittsweise definieren“")));
  EXPECT_FALSE(shown.contains(QStringLiteral("Stückweise definieren")));
  EXPECT_TRUE(shown.contains(QStringLiteral("schreiben Sie dafür Exp(…)")));
  EXPECT_FALSE(shown.contains(QStringLiteral("wenn sie definiert ist")));
}

TEST(HelpWindows, LibraryHelpIsTheExamplesReadme) {
  QFile readme(QStringLiteral(ZW_EXAMPLES_README));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  EXPECT_EQ(TForm11::HelpText(), QString::fromUtf8(readme.readAll()));
  TForm11 form11;
  EXPECT_EQ(form11.windowTitle(), QStringLiteral("Eigene Funktionen einbinden"));
  EXPECT_TRUE(form11.findChild<QTextBrowser*>()->toPlainText().contains(QStringLiteral("g++ -shared")));
  // A window has no folder: the example is named by where it is installed.
  EXPECT_FALSE(TForm11::HelpText().contains(QStringLiteral("in diesem Verzeichnis")));
  EXPECT_TRUE(TForm11::HelpText().contains(QStringLiteral("share/doc/zeichwerk/examples/")));
}

TEST(HelpWindows, AboutBoxShowsTheBuildsVersion) {
  TInfo info;
  EXPECT_EQ(ProgramVersion(), QStringLiteral(ZW_EXPECTED_VERSION));
  EXPECT_EQ(info.findChild<QLabel*>(QStringLiteral("Label_Version"))->text(),
            QStringLiteral("Version ") + QStringLiteral(ZW_EXPECTED_VERSION));
}

}  // namespace
}  // namespace zw
