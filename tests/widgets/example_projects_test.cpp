// The example projects: each loads, reads back to its very bytes, and "Datei" > "Beispiele"
// opens it untitled in the program, whose picture then shows its graph.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/main_window.h"
#include "functions/piecewise_term.h"
#include "persistence/example_projects.h"
#include "persistence/project_file.h"
#include "recording_messages.h"

namespace zw {
namespace {

std::string ExamplePath(std::string_view file) {
  return std::string(ZW_EXAMPLES_DIR) + "/" + std::string(file);
}

std::vector<std::uint8_t> FileBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
  const QByteArray bytes = file.readAll();
  return {bytes.begin(), bytes.end()};
}

TEST(ExampleProjects, EachLoadsAndReadsBackToItsBytes) {
  for (const ExampleProject& example : kExampleProjects) {
    const std::string path = ExamplePath(example.File);
    ProjectDocument doc;
    ASSERT_NO_THROW(LoadProject(path, doc)) << path;
    EXPECT_EQ(SaveProjectBytes(doc), FileBytes(path)) << path;
    ASSERT_FALSE(doc.Comments.empty()) << path;
    EXPECT_EQ(doc.Comments[0].Caption, example.Title);
    EXPECT_FALSE(doc.FramesCollected) << path;
    for (const TAnimation& animation : doc.Animations) EXPECT_EQ(animation.FrameCount(), 0u);
  }
  // The piecewise term is the one its dialog builds and reads back.
  ProjectDocument piecewise;
  LoadProject(ExamplePath(kExampleProjects[1].File), piecewise);
  const std::optional<PiecewiseTerm> read = ReadPiecewiseTerm(piecewise.Functions[0].Term);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->Rows.size(), 2u);
  EXPECT_EQ(BuildPiecewiseTerm(*read), piecewise.Functions[0].Term);
}

TEST(ExampleProjects, TheMenuOpensEachUntitledAndItsGraphIsDrawn) {
  QTemporaryDir dir;
  RecordingMessages messages;
  ZeichwerkApplication program(&messages, dir.filePath("Settings.ini").toStdString(),
                               dir.filePath("state").toStdString());
  TForm1& main = program.MainWindow();
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  auto* menu = main.findChild<QMenu*>(QStringLiteral("MenuItem_Examples"));
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(kExampleProjects.size()));
  ProjectDocument& doc = program.Document();
  // The examples carry no place for this screen: the main window stays where the user has it.
  main.move(310, 170);
  const QPoint place = main.pos();
  for (std::size_t i = 0; i < kExampleProjects.size(); ++i) {
    QAction* item = menu->actions()[static_cast<qsizetype>(i)];
    const QString title = QString::fromUtf8(kExampleProjects[i].Title.data(),
                                            static_cast<qsizetype>(kExampleProjects[i].Title.size()));
    EXPECT_EQ(item->text(), title);
    ASSERT_TRUE(item->isEnabled()) << title.toStdString();
    item->trigger();
    ASSERT_FALSE(doc.Comments.empty()) << title.toStdString();
    EXPECT_EQ(doc.Comments[0].Caption, kExampleProjects[i].Title);
    EXPECT_TRUE(doc.FileName.empty());
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(main.windowTitle(), QStringLiteral("Zeichwerk"));
    EXPECT_EQ(main.pos(), place) << title.toStdString();
    QCoreApplication::processEvents();
    // Pixels of a(x)'s colour: its graph is on the surface.
    const QImage picture = main.Surface()->BackBuffer().convertToFormat(QImage::Format_RGB32);
    const Color c = doc.Functions[0].Color;
    const QRgb pen = qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) drawn += picture.pixel(x, y) == pen;
    EXPECT_GT(drawn, 50) << title.toStdString();
  }
  EXPECT_TRUE(messages.Messages.empty());
}

}  // namespace
}  // namespace zw
