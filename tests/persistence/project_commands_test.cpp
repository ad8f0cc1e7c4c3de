// The project commands against a scripted user interface.
#include <deque>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "project/project_commands.h"
#include "persistence/project_file.h"
#include "sample_documents.h"

namespace zw {
namespace {

class FakeUi : public ProjectUi {
 public:
  SaveAnswer AskSaveChanges() override {
    ++questions;
    return answer;
  }
  std::optional<std::string> ChooseOpenPath() override { return openPath; }
  std::optional<std::string> ChooseSavePath() override {
    ++saveDialogs;
    return savePath;
  }
  std::optional<NewProjectChoices> ChooseNewProject() override {
    ++newDialogs;
    return keep;
  }
  void ShowError(const std::string& text) override { errors.push_back(text); }
  void SetCaption(const std::string& text) override { caption = text; }
  void CommitAllEntryTexts() override { ++commits; }
  void CloseCommentEditors() override { ++editorCloses; }

  SaveAnswer answer = SaveAnswer::Cancel;
  std::optional<std::string> openPath, savePath;
  std::optional<NewProjectChoices> keep;
  std::vector<std::string> errors;
  std::string caption = "unset";
  int questions = 0, saveDialogs = 0, newDialogs = 0, commits = 0, editorCloses = 0;
};

class ProjectCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = test::TempDir();
    other = dir + "/other.plt";
    SaveProject(other, test::WorkedExample());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  ProjectDocument doc = test::EverySection();
  FakeUi ui;
  ProjectCommands commands{doc, ui, ""};
  std::string dir, other;
};

TEST_F(ProjectCommandsTest, ModifiedAndCaptionThroughTheStateTable) {
  const std::string path = dir + "/a.plt";
  // untitled, unchanged -> changed -> save (via save as) -> titled, unchanged
  doc.MarkModified(false);
  ui.savePath = path;
  EXPECT_TRUE(commands.Save());
  EXPECT_EQ(ui.saveDialogs, 1);
  EXPECT_EQ(doc.FileName, path);
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(ui.caption, "Zeichwerk - [" + path + "]");
  // titled, changed -> save: no dialog, caption untouched
  doc.MarkModified(true);
  ui.caption = "kept";
  EXPECT_TRUE(commands.Save());
  EXPECT_EQ(ui.saveDialogs, 1);
  EXPECT_EQ(ui.caption, "kept");
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(test::ReadFile(path), SaveProjectBytes(doc));
  // open -> titled, unchanged with the other file
  doc.MarkModified(false);
  ui.answer = SaveAnswer::No;
  ui.openPath = other;
  commands.Open();
  EXPECT_EQ(doc.FileName, other);
  EXPECT_FALSE(doc.Modified);
  EXPECT_EQ(doc.Functions[0].Term, "x^2");
  EXPECT_EQ(ui.caption, "Zeichwerk - [" + other + "]");
  // new -> untitled, unchanged; save then asks for a name
  ui.keep = NewProjectChoices{};
  commands.New();
  EXPECT_EQ(doc.FileName, "");
  EXPECT_EQ(ui.caption, "Zeichwerk");
  EXPECT_FALSE(doc.Modified);
  ui.savePath.reset();
  EXPECT_FALSE(commands.Save());
  EXPECT_EQ(ui.saveDialogs, 2);
}

TEST_F(ProjectCommandsTest, YesThatDoesNotSaveStopsTheCommand) {
  doc.Modified = true;
  ui.answer = SaveAnswer::Yes;
  ui.keep = NewProjectChoices{};
  // The save dialog is cancelled.
  commands.New();
  EXPECT_EQ(ui.newDialogs, 0);
  EXPECT_TRUE(doc.Modified);
  EXPECT_FALSE(commands.CanClose());
  // Saving fails.
  ui.savePath = dir + "/missing/x.plt";
  commands.New();
  EXPECT_EQ(ui.newDialogs, 0);
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_EQ(ui.errors[0], "Datei \"" + dir +
                              "/missing/x.plt\" kann nicht erstellt werden. Die Datei oder der "
                              "Ordner existiert nicht.");
  EXPECT_EQ(doc.FileName, "");  // the failed target never becomes the file name
  EXPECT_TRUE(doc.Modified);
  // Saving works: the command goes on.
  ui.savePath = dir + "/x.plt";
  commands.New();
  EXPECT_EQ(ui.newDialogs, 1);
}

TEST_F(ProjectCommandsTest, PromptAnswers) {
  struct Case {
    SaveAnswer answer;
    bool goesOn;
  };
  for (Case c : {Case{SaveAnswer::Cancel, false}, Case{SaveAnswer::No, true}}) {
    doc.Modified = true;
    ui.answer = c.answer;
    EXPECT_EQ(commands.CanClose(), c.goesOn);
    EXPECT_TRUE(doc.Modified);
  }
  doc.Modified = false;
  const int asked = ui.questions;
  EXPECT_TRUE(commands.SavePrompt());
  EXPECT_EQ(ui.questions, asked);  // unchanged projects are not asked about
}

TEST_F(ProjectCommandsTest, FailedOpenChangesNothing) {
  doc.FileName = "/before.plt";
  doc.Modified = true;
  const auto before = SaveProjectBytes(doc);
  std::ofstream(dir + "/bad.plt") << "not a project";
  ui.answer = SaveAnswer::No;
  ui.openPath = dir + "/bad.plt";
  commands.Open();
  ASSERT_EQ(ui.errors.size(), 1u);
  // A stream error names the file on a second line.
  EXPECT_EQ(ui.errors[0], std::string(kInvalidPropertyValue) + "\n" + dir + "/bad.plt");
  EXPECT_EQ(doc.FileName, "/before.plt");
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(ui.caption, "unset");
  EXPECT_EQ(SaveProjectBytes(doc), before);
}

TEST_F(ProjectCommandsTest, DroppedFiles) {
  std::filesystem::copy_file(other, dir + "/Mixed.Plt");
  std::ofstream(dir + "/notes.txt") << "text";
  std::filesystem::create_directory(dir + "/folder.plt");
  ui.answer = SaveAnswer::No;
  doc.Modified = true;
  struct Case {
    std::vector<std::string> files;
    bool opens;
  };
  const Case cases[] = {
      {{}, false},
      {{dir + "/notes.txt"}, false},
      {{dir + "/folder.plt"}, false},
      {{dir + "/missing.plt"}, false},
      {{dir + "/notes.txt", other}, false},  // only the first file counts
      {{dir + "/Mixed.Plt", other, dir + "/notes.txt"}, true},
  };
  for (const Case& c : cases) {
    commands.DropFiles(c.files);
    EXPECT_EQ(doc.FileName == dir + "/Mixed.Plt", c.opens) << c.files.size();
  }
  EXPECT_TRUE(ui.errors.empty());
  // Dropping on a modified project and answering "Abbrechen" leaves everything.
  doc.Modified = true;
  ui.answer = SaveAnswer::Cancel;
  const auto before = SaveProjectBytes(doc);
  commands.DropFiles({other});
  EXPECT_EQ(doc.FileName, dir + "/Mixed.Plt");
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(SaveProjectBytes(doc), before);
}

TEST_F(ProjectCommandsTest, NewProjectKeepsWhatWasChosen) {
  doc.Modified = true;
  ui.answer = SaveAnswer::No;
  NewProjectChoices functionsOnly;
  functionsOnly.Functions = true;
  functionsOnly.Animations = true;
  ui.keep = functionsOnly;
  commands.New();
  EXPECT_EQ(doc.Functions[1].Term, "sin(x)*A");
  EXPECT_TRUE(doc.Functions[1].Family.Active);
  EXPECT_EQ(doc.Functions[1].Color, kBuiltinSlotColors[1]);  // view reset
  EXPECT_EQ(doc.Functions[1].PenStyle, 0);
  EXPECT_EQ(doc.Functions[1].Width, 1);
  EXPECT_EQ(doc.Constants[0], 0);
  EXPECT_EQ(ui.commits, 1);  // constants changed: the terms are committed again
  ASSERT_EQ(doc.Animations.size(), 1u);
  EXPECT_EQ(doc.Animations[0].Name, "Welle");
  EXPECT_EQ(doc.Animations[0].Steps.size(), 1u);
  EXPECT_EQ(doc.Animations[0].FrameCount(), 0u);
  EXPECT_FALSE(doc.FramesCollected);
  EXPECT_TRUE(doc.ValueTable.Expressions.empty());
  EXPECT_TRUE(doc.ValueTable.XValues.empty());
  EXPECT_TRUE(doc.Comments.empty());
  EXPECT_EQ(ui.editorCloses, 1);
  EXPECT_TRUE(doc.Points.empty());
  EXPECT_TRUE(doc.Modified);  // the kept terms are saved nowhere

  // Keeping everything but the functions; "Ab&brechen" changes nothing.
  doc = test::EverySection();
  NewProjectChoices rest{true, true, false, true, true, false, true};
  ui.keep = rest;
  commands.New();
  EXPECT_EQ(doc.Functions[1].Term, "");
  EXPECT_EQ(doc.Functions[1].Color, 0x123456u);
  EXPECT_EQ(doc.Constants[0], 2);
  EXPECT_EQ(doc.ValueTable.Expressions.size(), 2u);
  EXPECT_TRUE(doc.Animations.empty());
  EXPECT_EQ(doc.Comments.size(), 2u);
  EXPECT_EQ(doc.Points.size(), 2u);
  ui.keep.reset();
  doc.MarkModified(false);
  const auto before = SaveProjectBytes(doc);
  commands.New();
  EXPECT_TRUE(doc.Modified);
  EXPECT_EQ(SaveProjectBytes(doc), before);
}

TEST_F(ProjectCommandsTest, NewProjectIsModifiedExactlyWhenItKeptContent) {
  struct Case {
    const char* what;
    NewProjectChoices keep;
    bool emptyFirst;  // the kept part holds nothing
    bool modified;
  };
  const Case cases[] = {
      {"nothing kept", {}, false, false},
      {"view only", {true, false, false, false, false, false, false}, false, false},
      {"functions", {false, false, true, false, false, false, false}, false, true},
      {"no functions to keep", {false, false, true, false, false, false, false}, true, false},
      {"constants", {false, true, false, false, false, false, false}, false, true},
      {"all-zero constants", {false, true, false, false, false, false, false}, true, false},
      {"value-table expressions", {false, false, false, true, false, false, false}, false, true},
      {"x values", {false, false, false, false, true, false, false}, false, true},
      {"animations", {false, false, false, false, false, true, false}, false, true},
      {"comments", {false, false, false, false, false, false, true}, false, true},
  };
  for (const Case& c : cases) {
    doc = test::EverySection();
    doc.Modified = false;
    if (c.emptyFirst) {
      for (FunctionSlot& slot : doc.Functions) slot.Term = slot.EntryText = "";
      doc.Constants.fill(0);
    }
    ui.keep = c.keep;
    commands.New();
    EXPECT_EQ(doc.Modified, c.modified) << c.what;
    // Such a project is then asked about before it goes.
    const int asked = ui.questions;
    ui.answer = SaveAnswer::Cancel;
    EXPECT_EQ(commands.CanClose(), !c.modified) << c.what;
    EXPECT_EQ(ui.questions, asked + (c.modified ? 1 : 0)) << c.what;
  }
}

TEST_F(ProjectCommandsTest, CommandLineFileOfAnyNameOrItsFailureIsShown) {
  std::filesystem::copy_file(other, dir + "/notes.txt");
  std::filesystem::create_directory(dir + "/folder.plt");
  std::ofstream(dir + "/broken.plt") << "x";
  struct Case {
    std::string path;
    std::string error;  // empty: opens
  };
  const Case cases[] = {
      {dir + "/missing.plt", "Datei \"" + dir +
                                 "/missing.plt\" kann nicht geöffnet werden. Die Datei oder der "
                                 "Ordner existiert nicht."},
      {dir + "/folder.plt",
       "Datei \"" + dir + "/folder.plt\" kann nicht geöffnet werden. Der Pfad bezeichnet einen "
                          "Ordner."},
      {dir + "/broken.plt", std::string(kInvalidPropertyValue) + "\n" + dir + "/broken.plt"},
      {dir + "/notes.txt", ""},  // a project under another extension
  };
  for (const Case& c : cases) {
    ui.errors.clear();
    commands.OpenCommandLine(c.path);
    if (c.error.empty()) {
      EXPECT_TRUE(ui.errors.empty()) << c.path;
      EXPECT_EQ(doc.FileName, c.path);
    } else {
      ASSERT_EQ(ui.errors.size(), 1u) << c.path;
      EXPECT_EQ(ui.errors[0], c.error);
    }
  }
}

}  // namespace
}  // namespace zw
