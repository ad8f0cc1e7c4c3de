// Test main of the widget tests: one QApplication for the whole run (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <clocale>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows read and write Settings.ini: keep the user's own file out of reach.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
  // Nor may the tests touch the user's recovery file.
  qputenv("XDG_STATE_HOME", configHome.path().toLocal8Bit());
  QApplication app(argc, argv);
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_NUMERIC, "C");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
