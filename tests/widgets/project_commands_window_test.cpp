// The project commands in the windows: the "&Datei" menu, the save question, the caption,
// dropped files, the command line and Settings.ini.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAbstractProxyModel>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "app/application.h"
#include "app/main_window.h"
#include "app/qt_project_ui.h"
#include "widgets/color_swatch.h"
#include "functions/windows/functions_window.h"
#include "project/windows/new_project_dialog.h"
#include "persistence/project_file.h"
#include "recording_messages.h"

namespace zw {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

QRgb Rgb(Color c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class ProjectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(); }

  void Start() {
    program_.reset();
    messages_ = RecordingMessages{};
    program_ =
        std::make_unique<ZeichwerkApplication>(&messages_, Path("Settings.ini"), Path("state"));
    QtProjectUi& ui = program_->ProjectWindowsUi();
    ui.OpenPathDialog = [this] {
      ++openDialogs_;
      return openPath_;
    };
    ui.SavePathDialog = [this] {
      ++saveDialogs_;
      return savePath_;
    };
    // The new-project dialog is worked directly: shown, its boxes clicked, then a button.
    ui.RunModal = [this](QDialog& dialog) {
      ++newDialogs_;
      dialog.show();
      for (const char* name : keepBoxes_) {
        auto* box = dialog.findChild<QCheckBox*>(QString::fromUtf8(name));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
      }
      auto* button = dialog.findChild<QPushButton*>(confirmNew_ ? "Button_OK" : "Button_Cancel");
      QTest::mouseClick(button, Qt::LeftButton);
      return dialog.result();
    };
    Form1().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Form1()));
    openDialogs_ = saveDialogs_ = newDialogs_ = 0;
  }

  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
  TForm1& Form1() { return program_->MainWindow(); }
  TForm2& Form2() { return program_->FunctionsWindow(); }
  ProjectDocument& Doc() { return program_->Document(); }
  std::string Caption() { return Form1().windowTitle().toStdString(); }
  QLineEdit* TermField(int n) {
    return Form2().findChild<QLineEdit*>(QStringLiteral("Edit_Function%1").arg(n));
  }
  void Trigger(const char* action) {
    QAction* item = Form1().findChild<QAction*>(QString::fromUtf8(action));
    ASSERT_NE(item, nullptr) << action;
    item->trigger();
  }
  // Saved under path through the save dialog: titled and unchanged.
  void Title(const std::string& path) {
    savePath_ = path;
    ASSERT_TRUE(program_->Commands().SaveAs());
    saveDialogs_ = 0;
  }
  // A change made the way the user makes it: a term typed into the functions window.
  void Change() {
    TermField(1)->setText(QStringLiteral("x+1"));
    Form2().Edit_FunctionExit(1);
    ASSERT_TRUE(Doc().Modified);
  }
  // A project whose slot a holds term; the window at (left, top) with a 500 x 400 client.
  std::string WriteProject(const char* name, const char* term, int left = 60, int top = 40) {
    ProjectDocument project;
    project.Functions[0].Term = project.Functions[0].EntryText = term;
    project.Functions[0].Enabled = true;
    project.View.WindowLeft = left;
    project.View.WindowTop = top;
    project.View.WindowWidth = 500;
    project.View.WindowHeight = 400;
    project.View.Midpoint = PixelPoint{250, 190};
    project.View.ShowGrid = true;
    SaveProject(Path(name), project);
    return Path(name);
  }
  void Drop(const QList<QUrl>& urls) {
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Form1(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Form1(), &drop);
    QCoreApplication::processEvents();
  }
  void DropFiles(const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& p : paths) urls << QUrl::fromLocalFile(QString::fromStdString(p));
    Drop(urls);
  }
  int Questions() const {
    int n = 0;
    for (const RecordedMessage& m : messages_.Messages) {
      if (m.Kind != "question") continue;
      EXPECT_EQ(m.Text, "Möchten Sie das aktuelle Projekt jetzt speichern?");
      EXPECT_EQ(m.Caption, "Bestätigung");
      ++n;
    }
    return n;
  }

  QTemporaryDir dir_;
  RecordingMessages messages_;
  std::unique_ptr<ZeichwerkApplication> program_;
  std::optional<std::string> openPath_, savePath_;
  std::vector<const char*> keepBoxes_;
  bool confirmNew_ = true;
  int openDialogs_ = 0, saveDialogs_ = 0, newDialogs_ = 0;
};

TEST_F(ProjectWindowTest, FileMenuHoldsTheProjectCommandsInOrder) {
  QMenu* file = Form1().menuBar()->actions().at(0)->menu();
  ASSERT_EQ(file->title(), QStringLiteral("&Datei"));
  std::vector<std::pair<QString, QKeySequence>> items;
  for (QAction* a : file->actions())
    if (!a->isSeparator()) items.emplace_back(a->text(), a->shortcut());
  const std::vector<std::pair<QString, QKeySequence>> expected = {
      {"Neu", QKeySequence("Ctrl+N")},
      {"Öffnen", QKeySequence("Ctrl+O")},
      {"Speichern", QKeySequence("Ctrl+S")},
      {"Speichern &unter", QKeySequence("Ctrl+Shift+S")},
      {"&Beispiele", QKeySequence()},
      {"Exportieren", QKeySequence("Ctrl+E")},
      {"&Drucken", QKeySequence("Ctrl+P")},
      {"Be&enden", QKeySequence("Alt+F4")},
  };
  EXPECT_EQ(items, expected);
  QAction* saveSettings = Form1().findChild<QAction*>("MenuItem_SaveSettings");
  ASSERT_NE(saveSettings, nullptr);
  EXPECT_EQ(saveSettings->text(),
            QStringLiteral("Aktuelle Ansicht als Standardeinstellung speichern"));
  EXPECT_TRUE(Form1().menuBar()->actions().at(2)->menu()->actions().contains(saveSettings));
  EXPECT_TRUE(Form1().acceptDrops());
}

// Every command from each of the four states, the save question answered "&Nein".
TEST_F(ProjectWindowTest, CommandsMoveThroughTheStateTable) {
  enum Command { New, Open, Save, SaveAs, DropFile, Quit };
  const char* names[] = {"new", "open", "save", "save as", "drop", "quit"};
  const std::string a = Path("a.plt"), b = WriteProject("b.plt", "sin(x)"), c = Path("c.plt");
  for (bool titled : {false, true}) {
    for (bool changed : {false, true}) {
      for (Command command : {New, Open, Save, SaveAs, DropFile, Quit}) {
        SCOPED_TRACE(std::string(titled ? "titled, " : "untitled, ") +
                     (changed ? "changed, " : "unchanged, ") + names[command]);
        std::filesystem::remove(c);
        Start();
        if (titled) Title(a);
        if (changed) Change();
        messages_.Answers = {QuestionAnswer::No};
        openPath_ = b;
        savePath_ = c;
        switch (command) {
          case New: Trigger("MenuItem_New"); break;
          case Open: Trigger("MenuItem_Open"); break;
          case Save: Trigger("MenuItem_Save"); break;
          case SaveAs: Trigger("MenuItem_SaveAs"); break;
          case DropFile: DropFiles({b}); break;
          case Quit: Trigger("MenuItem_Exit"); break;
        }
        const std::string before = titled ? a : "";
        const std::string file = command == New                      ? ""
                                 : command == Open || command == DropFile ? b
                                 : command == SaveAs || (command == Save && !titled) ? c
                                                                                     : before;
        EXPECT_EQ(Doc().FileName, file);
        EXPECT_EQ(Caption(), file.empty() ? "Zeichwerk" : "Zeichwerk - [" + file + "]");
        EXPECT_EQ(Doc().Modified, command == Quit && changed);
        const bool asks = changed && command != Save && command != SaveAs;
        EXPECT_EQ(Questions(), asks ? 1 : 0);
        EXPECT_EQ(saveDialogs_, command == SaveAs || (command == Save && !titled) ? 1 : 0);
        EXPECT_EQ(Form1().isVisible(), command != Quit);
        if (command == Save || command == SaveAs) {
          EXPECT_EQ(ReadBytes(file), SaveProjectBytes(Doc()));
        }
        if (command == Open || command == DropFile) {
          EXPECT_EQ(Doc().Functions[0].Term, "sin(x)");
          EXPECT_EQ(TermField(0)->text(), QStringLiteral("sin(x)"));
        }
        if (command == New) {
          EXPECT_EQ(TermField(1)->text(), QString());
        }
      }
    }
  }
}

// The answers to the save question, seen through the close query.
TEST_F(ProjectWindowTest, SaveQuestionDecidesWhetherTheWindowCloses) {
  struct Case {
    const char* name;
    QuestionAnswer answer;
    bool titled;
    std::optional<std::string> savePath;
    bool closes, saved, error;
  };
  const std::string a = Path("a.plt"), c = Path("c.plt"), bad = Path("missing/c.plt");
  const Case cases[] = {
      {"yes, chosen file", QuestionAnswer::Yes, false, c, true, true, false},
      {"yes, dialog cancelled", QuestionAnswer::Yes, false, std::nullopt, false, false, false},
      {"yes, save fails", QuestionAnswer::Yes, false, bad, false, false, true},
      {"yes, titled", QuestionAnswer::Yes, true, std::nullopt, true, true, false},
      {"no", QuestionAnswer::No, false, c, true, false, false},
      {"cancel", QuestionAnswer::Cancel, true, c, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::filesystem::remove(c);
    Start();
    if (k.titled) {
      Title(a);
      std::filesystem::remove(a);
    }
    Change();
    const Bytes before = SaveProjectBytes(Doc());
    const std::string caption = Caption();
    messages_.Answers = {k.answer};
    savePath_ = k.savePath;
    EXPECT_EQ(Form1().close(), k.closes);
    EXPECT_EQ(Form1().isVisible(), !k.closes);
    EXPECT_EQ(Questions(), 1);
    const std::string target = k.titled ? a : c;
    EXPECT_EQ(std::filesystem::exists(target), k.saved);
    if (k.saved) {
      EXPECT_EQ(ReadBytes(target), before);
    }
    EXPECT_EQ(Doc().Modified, !k.saved);
    EXPECT_EQ(SaveProjectBytes(Doc()), before);
    if (!k.saved) {
      EXPECT_EQ(Caption(), caption);
    }
    const bool warned = !messages_.Messages.empty() && messages_.Messages.back().Kind == "warning";
    EXPECT_EQ(warned, k.error);
  }
}

TEST_F(ProjectWindowTest, OpeningShowsTheProjectInTheWindows) {
  const std::string b = WriteProject("b.plt", "1", 60, 40);
  openPath_ = b;
  Trigger("MenuItem_Open");
  EXPECT_EQ(openDialogs_, 1);
  EXPECT_EQ(Questions(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(Form1().pos(), QPoint(60, 40));
  EXPECT_EQ(Form1().ClientSize(), QSize(500, 400));
  EXPECT_TRUE(Form1().findChild<QAction*>("MenuItem_ShowGrid")->isChecked());
  EXPECT_TRUE(Form2().findChild<QCheckBox*>("CheckBox_Function0")->isChecked());
  // The picture is the project's: y = 1 one scale unit above the loaded origin.
  EXPECT_EQ(Form1().Surface()->BackBuffer().pixel(10, 190 - 50), Rgb(kBuiltinSlotColors[0]));

  // Saving again writes the window's place and size as they are now.
  Form1().move(70, 45);
  QCoreApplication::processEvents();
  Trigger("MenuItem_Save");
  EXPECT_EQ(saveDialogs_, 0);
  ProjectDocument saved;
  LoadProject(b, saved, "");
  EXPECT_EQ(saved.View.WindowLeft, 70);
  EXPECT_EQ(saved.View.WindowTop, 45);
  EXPECT_EQ(saved.View.WindowWidth, 500);
  EXPECT_EQ(saved.View.WindowHeight, 400);
}

// The size the project sets is the one its frames were collected for: they stay.
TEST_F(ProjectWindowTest, OpenedProjectKeepsItsCollectedFrames) {
  ProjectDocument project;
  project.View.WindowWidth = 500;
  project.View.WindowHeight = 400;
  TAnimation animation;
  animation.Name = "Welle";
  animation.FrameGraphs.resize(1);
  animation.FrameGraphs[0][0] = GraphColumns(500);
  animation.FrameDifferences.resize(1);
  animation.FramePoints.resize(1);
  animation.FrameConstants.resize(1);
  project.Animations = {animation};
  const std::string b = Path("frames.plt");
  SaveProject(b, project);
  openPath_ = b;
  Trigger("MenuItem_Open");
  QCoreApplication::processEvents();
  ASSERT_EQ(Form1().ClientSize(), QSize(500, 400));
  ASSERT_EQ(Doc().Animations.size(), 1u);
  EXPECT_EQ(Doc().Animations[0].FrameCount(), 1u);
  EXPECT_TRUE(Doc().FramesCollected);
  EXPECT_FALSE(Doc().Modified);
  // A later change of the window's size discards them as usual.
  Form1().SetClientSize(520, 400);
  QCoreApplication::processEvents();
  EXPECT_EQ(Doc().Animations[0].FrameCount(), 0u);
}

TEST_F(ProjectWindowTest, OnlyTheFirstDroppedFileCountsAndOnlyAsAProjectFile) {
  const std::string mixed = WriteProject("Mixed.Plt", "cos(x)");
  const std::string b = WriteProject("b.plt", "sin(x)");
  const std::string c = WriteProject("c.plt", "tan(x)");
  const std::string text = Path("notes.txt");
  WriteText(text, "x^2");
  const std::string folder = Path("folder.plt");
  QDir().mkpath(QString::fromStdString(folder));
  struct Case {
    const char* name;
    std::vector<std::string> files;
    const char* term;  // nullptr: nothing happens
  };
  const Case cases[] = {
      {"mixed-case extension", {mixed}, "cos(x)"},
      {"three project files", {b, c, mixed}, "sin(x)"},
      {"text file", {text}, nullptr},
      {"text file first", {text, b}, nullptr},
      {"folder", {folder}, nullptr},
      {"missing file", {Path("gone.plt")}, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Start();
    DropFiles(k.files);
    EXPECT_EQ(Doc().FileName, k.term ? k.files.front() : "");
    EXPECT_EQ(Caption(), k.term ? "Zeichwerk - [" + k.files.front() + "]" : "Zeichwerk");
    EXPECT_EQ(Doc().Functions[0].Term, k.term ? k.term : "");
    EXPECT_TRUE(messages_.Messages.empty());
  }
  // A URL that is no local file is not a file either.
  Start();
  Drop({QUrl("https://example.org/b.plt"), QUrl::fromLocalFile(QString::fromStdString(b))});
  EXPECT_EQ(Doc().FileName, "");
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(ProjectWindowTest, CancelledQuestionOnADropLeavesEverything) {
  const std::string b = WriteProject("b.plt", "sin(x)");
  Title(Path("a.plt"));
  Change();
  const Bytes before = SaveProjectBytes(Doc());
  const std::string caption = Caption();
  messages_.Answers = {QuestionAnswer::Cancel};
  DropFiles({b});
  EXPECT_EQ(Questions(), 1);
  EXPECT_EQ(SaveProjectBytes(Doc()), before);
  EXPECT_EQ(Doc().FileName, Path("a.plt"));
  EXPECT_EQ(Caption(), caption);
  EXPECT_TRUE(Doc().Modified);
  EXPECT_EQ(TermField(1)->text(), QStringLiteral("x+1"));
}

TEST_F(ProjectWindowTest, FileThatFailsToLoadChangesNothingAndShowsTheError) {
  const std::string bad = Path("bad.plt");
  WriteText(bad, "this is no project file");
  std::string error;
  try {
    ProjectDocument scratch;
    LoadProject(bad, scratch, "");
  } catch (const FileError& e) {
    error = e.what();
  }
  ASSERT_FALSE(error.empty());
  for (bool drop : {false, true}) {
    SCOPED_TRACE(drop ? "drop" : "open");
    Start();
    Title(Path("a.plt"));
    Change();
    const Bytes before = SaveProjectBytes(Doc());
    const std::string caption = Caption();
    messages_.Answers = {QuestionAnswer::No};
    openPath_ = bad;
    if (drop) DropFiles({bad});
    else Trigger("MenuItem_Open");
    EXPECT_EQ(SaveProjectBytes(Doc()), before);
    EXPECT_EQ(Doc().FileName, Path("a.plt"));
    EXPECT_EQ(Caption(), caption);
    EXPECT_TRUE(Doc().Modified);
    ASSERT_FALSE(messages_.Messages.empty());
    EXPECT_EQ(messages_.Messages.back().Kind, "warning");
    EXPECT_EQ(messages_.Messages.back().Text, error + "\n" + bad);  // the file on a line of its own
  }
}

TEST_F(ProjectWindowTest, NewKeepingOnlyFunctionsKeepsTermsButNotTheirLook) {
  for (int n : {0, 2}) {
    TermField(n)->setText(n == 0 ? QStringLiteral("A*x") : QStringLiteral("x^2"));
    Form2().Edit_FunctionExit(n);
    Doc().Functions[n].Color = 0x123456;
    Doc().Functions[n].Width = 3;
    Doc().Functions[n].PenStyle = 2;
  }
  Doc().Functions[2].Family = FunctionFamily{true, 'k', 1, 3, 1};
  Doc().Constants[0] = 2;
  Doc().View.xScale = 20;
  // Typed but not yet committed: keeping the functions without the constants commits it.
  QTest::keyClicks(TermField(3), "x-1");
  keepBoxes_ = {"CheckBox_Functions"};
  messages_.Answers = {QuestionAnswer::No};
  Trigger("MenuItem_New");
  EXPECT_EQ(newDialogs_, 1);
  EXPECT_EQ(Questions(), 1);
  for (int n = 0; n < kSlotCount; ++n) {
    const FunctionSlot& slot = Doc().Functions[n];
    EXPECT_EQ(slot.Color, kBuiltinSlotColors[n]) << n;
    EXPECT_EQ(slot.Width, 1) << n;
    EXPECT_EQ(slot.PenStyle, 0) << n;
    auto* swatch = Form2().findChild<ColorSwatch*>(QStringLiteral("Shape_Function%1Color").arg(n));
    EXPECT_EQ(swatch->Color(), kBuiltinSlotColors[n]) << n;
  }
  EXPECT_EQ(Doc().Functions[0].Term, "A*x");
  EXPECT_EQ(Doc().Functions[2].Term, "x^2");
  EXPECT_EQ(Doc().Functions[3].Term, "x-1");
  EXPECT_TRUE(Doc().Functions[0].Enabled && Doc().Functions[2].Enabled);
  EXPECT_TRUE(Doc().Functions[2].Family.Active);
  EXPECT_EQ(Doc().Functions[2].Family.Parameter, 'k');
  EXPECT_EQ(Doc().Constants[0], 0);
  EXPECT_EQ(Form2().findChild<QLineEdit*>("Edit_Constant0")->text(), QStringLiteral("0"));
  EXPECT_EQ(Doc().View.xScale, 50);
  EXPECT_EQ(Form2().findChild<QLineEdit*>("Edit_ScaleX")->text(), QStringLiteral("50"));
  EXPECT_TRUE(Doc().Modified);  // the kept terms are unsaved work
  EXPECT_EQ(Caption(), "Zeichwerk");
  // Quitting now asks, and "Abbrechen" keeps the program running.
  messages_.Answers = {QuestionAnswer::Cancel};
  EXPECT_FALSE(program_->MainWindow().close());
  EXPECT_EQ(Questions(), 2);
}

TEST_F(ProjectWindowTest, CancelledNewProjectDialogChangesNothing) {
  Title(Path("a.plt"));
  Change();
  const Bytes before = SaveProjectBytes(Doc());
  confirmNew_ = false;
  messages_.Answers = {QuestionAnswer::No};
  Trigger("MenuItem_New");
  EXPECT_EQ(newDialogs_, 1);
  EXPECT_EQ(SaveProjectBytes(Doc()), before);
  EXPECT_EQ(Doc().FileName, Path("a.plt"));
  EXPECT_TRUE(Doc().Modified);
}

TEST_F(ProjectWindowTest, FirstShowReadsTheSettingsWithTheWindowPosition) {
  WriteText(Path("Settings.ini"),
            "[General]\nWindowLeft=40\nWindowTop=30\nWindowWidth=500\nWindowHeight=400\n"
            "xScale=20\nBackgroundColor=$00FF00\n[Midpoint]\nX=100\nY=120\n"
            "[Axial]\nShowGrid=1\n");
  Start();
  QCoreApplication::processEvents();
  EXPECT_EQ(Form1().pos(), QPoint(40, 30));
  EXPECT_EQ(Form1().ClientSize(), QSize(500, 400));
  EXPECT_EQ(Form1().Surface()->size(), QSize(500, 400 - kStatusBarHeight));
  EXPECT_EQ(Doc().View.Midpoint, (PixelPoint{100, 120}));
  EXPECT_EQ(Form2().findChild<QLineEdit*>("Edit_ScaleX")->text(), QStringLiteral("20"));
  EXPECT_TRUE(Form1().findChild<QAction*>("MenuItem_ShowGrid")->isChecked());
  EXPECT_FALSE(Doc().Modified);
  // The first picture already uses the loaded settings: green ground, axis row at y = 120.
  const QImage& picture = Form1().Surface()->BackBuffer();
  EXPECT_EQ(picture.size(), QSize(500, 400 - kStatusBarHeight));
  EXPECT_EQ(picture.pixel(5, 120), qRgb(0, 0, 0));
  EXPECT_EQ(picture.pixel(3, 117), qRgb(0, 255, 0));
}

TEST_F(ProjectWindowTest, CurrentViewSavedAsDefaultComesBackWithANewProject) {
  Doc().View.xScale = 25;
  Doc().View.Midpoint = PixelPoint{200, 100};
  Doc().Functions[4].Color = 0x0000FF;
  Trigger("MenuItem_SaveSettings");
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Kind, "information");
  EXPECT_EQ(messages_.Messages[0].Caption, "Einstellungen gespeichert");
  EXPECT_EQ(messages_.Messages[0].Text,
            "Die aktuellen Einstellungen wurden als Standardeinstellungen gespeichert.");
  EXPECT_FALSE(Doc().Modified);

  Doc().View.xScale = 80;
  Doc().View.Midpoint = PixelPoint{10, 10};
  Doc().Functions[4].Color = 0x00FF00;
  Doc().Functions[4].Width = 4;
  Change();
  messages_.Answers = {QuestionAnswer::No};
  Trigger("MenuItem_New");
  EXPECT_EQ(Doc().View.xScale, 25);
  EXPECT_EQ(Doc().View.Midpoint, (PixelPoint{200, 100}));
  EXPECT_EQ(Doc().Functions[4].Color, 0x0000FFu);
  EXPECT_EQ(Doc().Functions[4].Width, 1);
  EXPECT_EQ(Form2().findChild<QLineEdit*>("Edit_ScaleX")->text(), QStringLiteral("25"));
}

TEST_F(ProjectWindowTest, SettingsThatCannotBeWrittenShowTheErrorInstead) {
  // The settings file's directory is a plain file: nothing can be written below it.
  WriteText(Path("blocked"), "");
  program_.reset();
  program_ = std::make_unique<ZeichwerkApplication>(&messages_, Path("blocked/Settings.ini"));
  program_->MainWindow().show();
  Trigger("MenuItem_SaveSettings");
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Kind, "warning");
  EXPECT_EQ(messages_.Messages[0].Text,
            "In " + Path("blocked/Settings.ini") + " kann nicht geschrieben werden");
}

TEST_F(ProjectWindowTest, CommandLineOpensAProjectOfAnyNameAndSaysWhatFailed) {
  const std::string b = WriteProject("b.txt", "sin(x)");
  const std::string missing = Path("missing.plt");
  program_->OpenCommandLineProject({"zeichwerk"});
  program_->OpenCommandLineProject({"zeichwerk", QString::fromStdString(missing)});
  EXPECT_EQ(Doc().FileName, "");
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Kind, "warning");
  EXPECT_EQ(messages_.Messages[0].Text, "Datei \"" + missing +
                                            "\" kann nicht geöffnet werden. Die Datei oder der "
                                            "Ordner existiert nicht.");
  program_->OpenCommandLineProject({"zeichwerk", QString::fromStdString(b)});
  EXPECT_EQ(Doc().FileName, b);
  EXPECT_EQ(Caption(), "Zeichwerk - [" + b + "]");
  EXPECT_EQ(Doc().Functions[0].Term, "sin(x)");
  EXPECT_FALSE(Doc().Modified);
  EXPECT_EQ(messages_.Messages.size(), 1u);
}

TEST_F(ProjectWindowTest, UnsavedWorkIsKeptOnAClockAndOfferedAtTheNextStart) {
  const std::string own = Path("own.plt");
  Title(own);
  const Bytes saved = ReadBytes(own);
  RecoveryKeeper::Clock::time_point now{};
  program_->Recovery().Now = [&] { return now; };
  const RecoveryFile& recovery = program_->Recovery().File();
  Change();  // b(x) = x+1
  program_->Recovery().Poll();
  now += RecoveryKeeper::kInterval;
  program_->Recovery().Poll();
  ASSERT_TRUE(recovery.Exists());
  EXPECT_EQ(ReadBytes(own), saved);  // the project file is never replaced by it
  EXPECT_EQ(Doc().FileName, own);
  EXPECT_TRUE(Doc().Modified);

  // The next start asks; "Nein" sets the file aside.
  const Bytes kept = ReadBytes(recovery.ProjectPath());
  const std::string aside = Path("state/discarded/") +
                            std::filesystem::path(recovery.ProjectPath()).filename().string();
  const std::string question =
      "Es wurde ein nicht gespeichertes Projekt gefunden. Möchten Sie es wiederherstellen?";
  Start();
  messages_.Answers = {QuestionAnswer::No};
  program_->OfferRecovery();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, question);
  EXPECT_FALSE(program_->Recovery().File().Exists());
  EXPECT_EQ(Doc().Functions[1].Term, "");
  EXPECT_EQ(ReadBytes(aside), kept);
  EXPECT_FALSE(program_->Recovery().LeftBehind().has_value());  // not offered again

  // "Ja" brings the work back, modified, under the file name it had; a save removes the file.
  WriteText(Path("state/recovery-earlier.plt"), std::string(kept.begin(), kept.end()));
  WriteText(Path("state/recovery-earlier.name"), own);
  Start();
  messages_.Answers = {QuestionAnswer::Yes};
  program_->OfferRecovery();
  EXPECT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(Doc().Functions[1].Term, "x+1");
  EXPECT_EQ(TermField(1)->text(), QStringLiteral("x+1"));
  EXPECT_TRUE(Doc().Modified);
  EXPECT_EQ(Doc().FileName, own);
  EXPECT_EQ(Caption(), "Zeichwerk - [" + own + "]");
  EXPECT_TRUE(program_->Recovery().File().Exists());  // until the work is saved
  ASSERT_TRUE(program_->Commands().Save());
  EXPECT_FALSE(program_->Recovery().File().Exists());
  EXPECT_FALSE(std::filesystem::exists(Path("state/recovery-earlier.plt")));
  EXPECT_EQ(ReadBytes(own), kept);

  // Without a recovery file nothing is asked.
  Start();
  program_->OfferRecovery();
  EXPECT_TRUE(messages_.Messages.empty());
}

// A recovery folder that cannot be written is told in the window, once, not every minute.
TEST_F(ProjectWindowTest, UnsavedWorkThatCannotBeKeptIsToldOnce) {
  WriteText(Path("blocked"), "a file where the folder belongs");
  program_.reset();
  program_ = std::make_unique<ZeichwerkApplication>(&messages_, Path("Settings.ini"),
                                                    Path("blocked/state"));
  messages_.Messages.clear();
  Change();
  RecoveryKeeper::Clock::time_point now{};
  program_->Recovery().Now = [&] { return now; };
  for (int minute = 0; minute < 3; ++minute) {
    program_->Recovery().Poll();
    now += RecoveryKeeper::kInterval;
  }
  program_->Recovery().WriteNow();
  const std::vector<std::string> texts = messages_.TakeTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].rfind("Ungesicherte Arbeit kann nicht vorsorglich gespeichert werden: ", 0), 0u)
      << texts[0];
  EXPECT_NE(texts[0].find(Path("blocked/state")), std::string::npos) << texts[0];
}

TEST_F(ProjectWindowTest, RecoveryFileGoesWithNewOpenAndACleanExit) {
  const std::string b = WriteProject("b.plt", "sin(x)");
  const RecoveryFile& recovery = program_->Recovery().File();
  const auto written = [&] {
    Change();
    program_->Recovery().WriteNow();
    return recovery.Exists();
  };
  ASSERT_TRUE(written());
  keepBoxes_ = {};
  messages_.Answers = {QuestionAnswer::No};
  Trigger("MenuItem_New");
  EXPECT_FALSE(recovery.Exists());
  ASSERT_TRUE(written());
  messages_.Answers = {QuestionAnswer::No};
  openPath_ = b;
  Trigger("MenuItem_Open");
  EXPECT_FALSE(recovery.Exists());
  ASSERT_TRUE(written());
  messages_.Answers = {QuestionAnswer::Cancel};
  EXPECT_FALSE(Form1().close());
  EXPECT_TRUE(recovery.Exists());  // still running: the work is still unsaved
  messages_.Answers = {QuestionAnswer::No};
  Form1().close();
  EXPECT_FALSE(recovery.Exists());
}

TEST_F(ProjectWindowTest, FileDialogsShowGermanDatesAndSizesAndTheProjectType) {
  const std::string project = WriteProject("Kurve.PLT", "x");
  WriteText(Path("notes.txt"), std::string(5000, 'x'));
  const QLocale german(QLocale::German, QLocale::Germany);
  for (bool save : {false, true}) {
    QFileDialog dialog;
    SetUpProjectFileDialog(dialog, save);
    dialog.setNameFilter(QStringLiteral("*"));  // the text file too
    dialog.setDirectory(dir_.path());
    dialog.show();
    QAbstractItemModel* model = dialog.proxyModel();
    ASSERT_NE(model, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(
        static_cast<QAbstractProxyModel*>(model)->sourceModel());
    ASSERT_NE(files, nullptr);
    const auto cell = [&](const std::string& path, int column) {
      const QModelIndex source = files->index(QString::fromStdString(path), column);
      return model->data(static_cast<QAbstractProxyModel*>(model)->mapFromSource(source))
          .toString();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cell(Path("notes.txt"), 3).isEmpty(); }));
    EXPECT_EQ(cell(project, 2), QStringLiteral("Zeichwerk-Projekt"));
    EXPECT_NE(cell(Path("notes.txt"), 2), QStringLiteral("Zeichwerk-Projekt"));
    EXPECT_EQ(cell(Path("notes.txt"), 1), QStringLiteral("4,88 KiB"));
    const QDateTime modified = QFileInfo(QString::fromStdString(project)).lastModified();
    EXPECT_EQ(cell(project, 3), german.toString(modified, QLocale::ShortFormat));
    EXPECT_TRUE(cell(project, 3).contains(QLatin1Char('.')));  // 25.12.26, not 25 Dec
  }
}

}  // namespace
}  // namespace zw
