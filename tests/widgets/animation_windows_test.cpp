// The animations toolbar, the editor and playback, worked through their controls.
#include <gtest/gtest.h>

#include <cstring>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "animation/windows/animation_editor_dialog.h"
#include "animation/windows/animations_window.h"
#include "animation/windows/collection_dialog.h"
#include "animation/windows/constant_values_window.h"
#include "app/application.h"
#include "app/main_window.h"
#include "functions/windows/functions_window.h"
#include "recording_messages.h"
#include "tools/windows/comment_editor.h"
#include "tools/windows/comments_window.h"
#include "tools/windows/value_table_window.h"

namespace zw {
namespace {

class AnimationWindowsTest : public ::testing::Test {
 protected:
  AnimationWindowsTest()
      : program_(&messages_), doc_(program_.Document()), form21_(program_.AnimationsWindow()),
        form22_(program_.AnimationEditor()) {
    program_.MainWindow().show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&program_.MainWindow()));
    form21_.show();
  }

  template <typename T>
  T* In(QWidget& window, const char* name) const {
    auto* child = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QToolButton* Tool(const char* name) const { return In<QToolButton>(form21_, name); }
  QComboBox* List() const { return In<QComboBox>(form21_, "ComboBox_Animations"); }
  QSlider* Track() const { return In<QSlider>(form21_, "TrackBar_Status"); }
  QSpinBox* Spin(const char* name) const { return In<QSpinBox>(form22_, name); }
  QLineEdit* Field(const char* name) const { return In<QLineEdit>(form22_, name); }
  QTreeWidget* Steps() const { return In<QTreeWidget>(form22_, "ListView_Steps"); }

  // Types text into an editor field and leaves it.
  void Type(QWidget* field, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->setText(text);
    if (auto* spin = qobject_cast<QSpinBox*>(field)) spin->setValue(text.toInt());
    QTest::keyClick(field, Qt::Key_Return);
  }
  void ChooseParameter(int comboIndex) {
    auto* combo = In<QComboBox>(form22_, "ComboBox_Parameter");
    combo->setCurrentIndex(comboIndex);
    form22_.ComboBox_ParameterChange();
  }
  QString Cell(int row, int column) const { return Steps()->topLevelItem(row)->text(column); }
  const RecordedMessage& LastMessage() const { return messages_.Messages.back(); }

  // An animation "Welle" of a from 0 to 40 in steps of 1 (41 frames), a(x) = A*x drawn.
  void AddWelle() {
    doc_.Functions[0].Term = doc_.Functions[0].EntryText = "A*x";
    doc_.Functions[0].Enabled = true;
    program_.FunctionsWindow().ShowDocument();
    TAnimation a;
    a.Name = std::string("Welle");
    AnimationStep s;
    s.Increment = 1;
    s.EndValue = 40;
    a.Steps = {s};
    doc_.Animations.push_back(a);
    form21_.ShowAnimations();
    List()->setCurrentIndex(0);
  }
  void Play() { Tool("SpeedButton_Play")->click(); }

  RecordingMessages messages_;
  ZeichwerkApplication program_;
  ProjectDocument& doc_;
  TForm21& form21_;
  TForm22& form22_;
};

// The editor opens centred on the main window, the first time too.
TEST_F(AnimationWindowsTest, TheEditorOpensCentredOnTheMainWindow) {
  QPoint offset(1000, 1000);
  QTimer::singleShot(0, &form22_, [&] {
    offset = form22_.geometry().center() - program_.MainWindow().geometry().center();
    form22_.reject();
  });
  form22_.Edit(-1);
  EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << "," << offset.y();
}

// A disabled toolbar button shows its glyph visibly fainter than an enabled one.
TEST_F(AnimationWindowsTest, DisabledToolbarButtonsLookDisabled) {
  auto ink = [](const QImage& image) {
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
    return sum;
  };
  for (const char* name : {"SpeedButton_Change", "SpeedButton_Del", "SpeedButton_Play",
                           "SpeedButton_Stop"}) {
    const QIcon icon = Tool(name)->icon();
    const QImage normal = icon.pixmap(16, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(16, QIcon::Disabled).toImage();
    EXPECT_LT(ink(disabled), 0.5 * ink(normal)) << name;
  }
}

TEST_F(AnimationWindowsTest, EditorExitRulesFollowTheIncrementAndTheTableTheCollectedEnd) {
  form22_.Open(-1);
  EXPECT_EQ(Spin("SpinEdit_Resolution")->value(), 25);
  EXPECT_TRUE(In<QCheckBox>(form22_, "CheckBox_DelOldGraphs")->isChecked());
  EXPECT_EQ(Spin("SpinEdit_EndTime")->value(), 1000);
  EXPECT_FALSE(In<QPushButton>(form22_, "Button_Change")->isEnabled());

  Type(Spin("SpinEdit_StartTime"), "1010");  // to 1000 ms, the end follows
  EXPECT_EQ(Spin("SpinEdit_StartTime")->value(), 1000);
  EXPECT_EQ(Spin("SpinEdit_EndTime")->value(), 2000);

  Type(Field("Edit_StartValue"), "0");
  Type(Field("Edit_EndValue"), "10");
  Type(Field("Edit_Increment"), "-2");
  EXPECT_EQ(Field("Edit_Increment")->text(), QStringLiteral("2"));
  EXPECT_EQ(Spin("SpinEdit_EndTime")->value(), 1000 + 5 * 25);
  // 3.33 ticks: the field ends on the tick that reaches 10 (4); the table shows the end tick
  // frames are collected to (3, the nearest), which the overlap test uses too.
  Type(Field("Edit_Increment"), "3");
  EXPECT_EQ(Spin("SpinEdit_EndTime")->value(), 1000 + 4 * 25);
  Type(Field("Edit_EndValue"), "10");  // left unchanged: the increment stays
  Type(Spin("SpinEdit_EndTime"), "1100");
  EXPECT_EQ(Field("Edit_Increment")->text(), QStringLiteral("3"));
  Type(Field("Edit_Increment"), "Ln(0)");  // invalid: the stored value comes back
  EXPECT_EQ(Field("Edit_Increment")->text(), QStringLiteral("3"));
  ChooseParameter(0);
  In<QPushButton>(form22_, "Button_Add")->click();
  ASSERT_EQ(Steps()->topLevelItemCount(), 1);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("1000"));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("a"));
  EXPECT_EQ(Cell(0, 5), QStringLiteral("1075"));

  Type(Spin("SpinEdit_Resolution"), "50");  // every time doubles, the steps stay
  EXPECT_EQ(Cell(0, 0), QStringLiteral("2000"));
  EXPECT_EQ(Cell(0, 5), QStringLiteral("2150"));
  EXPECT_EQ(form22_.WorkingSteps()[0].StartFrame, 40);
}

// The general format's "1E-5" reads back as E - 5 and keeps 15 digits of 1/3: values the
// user only tabs through keep what they stand for.
TEST_F(AnimationWindowsTest, EditorValuesTabbedThroughStayExact) {
  TAnimation a;
  a.Name = std::string("Fein");
  AnimationStep s;
  s.StartValue = 0.00001L;
  s.Increment = 1.0L / 3;
  s.EndValue = 1.0L / 3;
  a.Steps = {s};
  doc_.Animations.push_back(a);
  form22_.Open(0);
  Steps()->topLevelItem(0)->setSelected(true);
  form22_.ListView_StepsSelectItem();
  EXPECT_EQ(Field("Edit_StartValue")->text(), QStringLiteral("1E-5"));
  Type(Field("Edit_StartValue"), Field("Edit_StartValue")->text());
  Type(Field("Edit_Increment"), Field("Edit_Increment")->text());
  Type(Field("Edit_EndValue"), Field("Edit_EndValue")->text());
  In<QPushButton>(form22_, "Button_Change")->click();
  ASSERT_EQ(form22_.WorkingSteps().size(), 1u);
  const AnimationStep& kept = form22_.WorkingSteps()[0];
  // (Leaving the start value recomputes the increment from the end time, as it should.)
  EXPECT_EQ(std::memcmp(kept.StartValue.bytes, s.StartValue.bytes, 10), 0);
  EXPECT_EQ(std::memcmp(kept.EndValue.bytes, s.EndValue.bytes, 10), 0);
}

TEST_F(AnimationWindowsTest, EditorRefusesOverlapsAndChecksOk) {
  form22_.Open(-1);
  ChooseParameter(0);
  In<QPushButton>(form22_, "Button_Add")->click();  // the defaults: no ticks
  ASSERT_EQ(Steps()->topLevelItemCount(), 1);
  EXPECT_EQ(Cell(0, 5), Cell(0, 0));
  In<QPushButton>(form22_, "Button_DelAll")->click();

  Type(Field("Edit_EndValue"), "40");  // a: 0 .. 1000 ms
  In<QPushButton>(form22_, "Button_Add")->click();
  Type(Spin("SpinEdit_StartTime"), "1000");
  In<QPushButton>(form22_, "Button_Add")->click();
  EXPECT_EQ(Steps()->topLevelItemCount(), 2);
  Type(Spin("SpinEdit_StartTime"), "975");
  In<QPushButton>(form22_, "Button_Add")->click();
  EXPECT_EQ(Steps()->topLevelItemCount(), 2);
  EXPECT_EQ(LastMessage().Text,
            "In der angegebenen Zeitspanne wird der Parameter a bereits verändert.");
  EXPECT_EQ(LastMessage().Caption, "Ungültige oder unvollständige Angaben");
  ChooseParameter(24);  // z overlaps freely
  In<QPushButton>(form22_, "Button_Add")->click();
  EXPECT_EQ(Steps()->topLevelItemCount(), 3);

  form22_.Button_OKClick();
  EXPECT_EQ(LastMessage().Text, "Geben Sie einen Namen für die Animation ein.");
  Field("Edit_Caption")->setText(QStringLiteral("Kreis"));
  form22_.Button_OKClick();
  ASSERT_EQ(doc_.Animations.size(), 1u);
  EXPECT_EQ(doc_.Animations[0].Steps.size(), 3u);
  EXPECT_FALSE(doc_.FramesCollected);

  form22_.Open(-1);
  Field("Edit_Caption")->setText(QStringLiteral("Neu"));
  form22_.Button_OKClick();
  EXPECT_EQ(LastMessage().Text, "Definieren Sie die Schritte, aus denen die Animation besteht.");
  ChooseParameter(1);
  In<QPushButton>(form22_, "Button_Add")->click();
  Field("Edit_Caption")->setText(QStringLiteral("Kreis"));
  form22_.Button_OKClick();
  EXPECT_EQ(LastMessage().Text, "Eine Animation mit dem Namen \"Kreis\" ist bereits vorhanden. "
                                "Geben Sie einen anderen Namen ein.");
  Field("Edit_Caption")->setText(QStringLiteral("kreis"));  // another case is another name
  form22_.Button_OKClick();
  EXPECT_EQ(doc_.Animations.size(), 2u);
}

TEST_F(AnimationWindowsTest, RenamingKeepsFramesAndTakesTheCommentAlong) {
  AddWelle();
  doc_.Animations.push_back(doc_.Animations[0]);
  doc_.Animations[1].Name = std::string("b");  // "b" sorts before "C" before "Welle"
  doc_.Animations[0].FrameConstants.resize(1);
  doc_.FramesCollected = true;
  doc_.Comments.push_back(TComment{"Animationen", "Welle", "Text", "", 0, false});
  form21_.ShowAnimations();
  form22_.Open(0);
  Field("Edit_Caption")->setText(QStringLiteral("C"));
  form22_.Button_OKClick();
  EXPECT_EQ(form22_.Tag(), 1);
  EXPECT_EQ(doc_.Animations[0].Name, "b");
  EXPECT_EQ(doc_.Animations[1].Name, "C");
  EXPECT_EQ(doc_.Animations[1].FrameCount(), 1u);  // only changed steps discard frames
  EXPECT_EQ(doc_.Comments[0].Caption, "C");

  form22_.Open(1);
  In<QPushButton>(form22_, "Button_DelAll")->click();
  ChooseParameter(2);
  In<QPushButton>(form22_, "Button_Add")->click();
  form22_.Button_OKClick();
  EXPECT_EQ(doc_.Animations[1].FrameCount(), 0u);
}

TEST_F(AnimationWindowsTest, DeletingAsksAboutTheCommentAndTheLastOneLeavesAnEmptyList) {
  AddWelle();
  doc_.FramesCollected = true;
  doc_.Comments.push_back(TComment{"Animationen", "Welle", "Text", "", 0, false});
  messages_.Answers = {QuestionAnswer::Cancel};
  Tool("SpeedButton_Del")->click();
  EXPECT_EQ(LastMessage().Text,
            "Soll der zu dieser Animation gehörige Kommentar ebenfalls gelöscht werden?");
  EXPECT_EQ(LastMessage().Caption, "Löschen des Kommentars");
  EXPECT_EQ(doc_.Animations.size(), 1u);
  EXPECT_EQ(doc_.Comments.size(), 1u);

  messages_.Answers = {QuestionAnswer::Yes};
  Tool("SpeedButton_Del")->click();
  EXPECT_TRUE(doc_.Animations.empty());
  EXPECT_TRUE(doc_.Comments.empty());
  EXPECT_EQ(List()->count(), 0);
  EXPECT_FALSE(Tool("SpeedButton_Change")->isEnabled());
  EXPECT_FALSE(Tool("SpeedButton_Del")->isEnabled());
  EXPECT_FALSE(Tool("SpeedButton_Play")->isEnabled());
  EXPECT_FALSE(doc_.FramesCollected);
  QMenu* menu = program_.MainWindow().findChild<QMenu*>(QStringLiteral("Animation1"));
  ASSERT_NE(menu, nullptr);
  emit menu->aboutToShow();
  EXPECT_FALSE(program_.MainWindow().findChild<QAction*>(QStringLiteral("MenuItem_DelAnimBuffer"))
                   ->isEnabled());
  EXPECT_TRUE(program_.MainWindow().findChild<QAction*>(QStringLiteral("AnimMode"))->isChecked());

  // Without a comment the deletion is confirmed first.
  AddWelle();
  messages_.Answers = {QuestionAnswer::No};
  Tool("SpeedButton_Del")->click();
  EXPECT_EQ(LastMessage().Text, "Soll die Animation \"Welle\" gelöscht werden?");
  EXPECT_EQ(doc_.Animations.size(), 1u);
}

TEST_F(AnimationWindowsTest, PlayCollectsPausesScrubsAndStops) {
  AddWelle();
  program_.ValueTableWindow().show();
  // A term typed but not yet left is committed before the frames are collected.
  program_.FunctionsWindow().findChild<QLineEdit*>(QStringLiteral("Edit_Function0"))
      ->setText(QStringLiteral("A+x"));
  Play();
  ASSERT_TRUE(form21_.InPlayback());
  EXPECT_EQ(doc_.Functions[0].Term, "A+x");
  EXPECT_TRUE(doc_.FramesCollected);
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 41u);
  EXPECT_EQ(Track()->maximum(), 40);
  EXPECT_FALSE(program_.MainWindow().isEnabled());
  EXPECT_FALSE(program_.FunctionsWindow().isEnabled());
  EXPECT_FALSE(program_.ValueTableWindow().isVisible());
  EXPECT_FALSE(List()->isEnabled());
  EXPECT_TRUE(Tool("SpeedButton_Stop")->isEnabled());
  EXPECT_TRUE(form21_.Timer().isActive());
  EXPECT_EQ(form21_.Timer().interval(), 25);

  // The close boxes of the main window and of the toolbar are refused alike, without asking
  // about the unsaved frames.
  messages_.Answers = {QuestionAnswer::No};
  EXPECT_FALSE(program_.MainWindow().close());
  EXPECT_EQ(messages_.Answers.size(), 1u);
  messages_.Answers.clear();
  EXPECT_FALSE(form21_.close());
  EXPECT_TRUE(program_.MainWindow().isVisible());
  EXPECT_TRUE(form21_.InPlayback());

  Play();  // pause
  EXPECT_TRUE(form21_.InPlayback());
  EXPECT_FALSE(form21_.Timer().isActive());
  Track()->setValue(20);  // frame 20 is shown at once
  EXPECT_EQ(form21_.CurrentFrame(), 21);
  QTest::keyClick(Track(), Qt::Key_Right);
  EXPECT_EQ(form21_.CurrentFrame(), 22);
  QTest::keyClick(Track(), Qt::Key_Down);
  EXPECT_EQ(Track()->value(), 26);
  Track()->setValue(20);
  Play();  // resume with frame 21
  form21_.DXTimerTimer();
  EXPECT_EQ(Track()->value(), 21);
  EXPECT_EQ(form21_.CurrentFrame(), 22);

  Tool("SpeedButton_Stop")->click();
  EXPECT_FALSE(form21_.InPlayback());
  EXPECT_TRUE(program_.MainWindow().isEnabled());
  EXPECT_TRUE(program_.FunctionsWindow().isEnabled());
  EXPECT_TRUE(List()->isEnabled());
  EXPECT_TRUE(Tool("SpeedButton_New")->isEnabled());
  EXPECT_FALSE(Tool("SpeedButton_Play")->isChecked());
  EXPECT_FALSE(form21_.Timer().isActive());
}

// Frames of more than 2 GB are collected only when the user says so; No starts nothing.
TEST_F(AnimationWindowsTest, PlayAsksBeforeACollectionOfMoreThanTwoGigabytes) {
  AddWelle();
  for (FunctionSlot& slot : doc_.Functions) {
    slot.Term = slot.EntryText = "A*x";
    slot.Enabled = true;
  }
  program_.FunctionsWindow().ShowDocument();
  doc_.Animations[0].Steps[0].EndValue = 20000;  // 20001 frames of 26 graphs
  messages_.Answers = {QuestionAnswer::No};
  Play();
  EXPECT_FALSE(form21_.InPlayback());
  EXPECT_FALSE(doc_.FramesCollected);
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(LastMessage().Kind, "question");
  EXPECT_EQ(LastMessage().Text.rfind("Die 20001 Bilder der Animation würden etwa ", 0), 0u)
      << LastMessage().Text;
  EXPECT_NE(LastMessage().Text.find("mehr als 2048 MB. Trotzdem sammeln?"), std::string::npos);
}

TEST_F(AnimationWindowsTest, EndOfFramesRepeatAndDiscardedFramesEndPlayback) {
  AddWelle();
  Play();
  ASSERT_TRUE(form21_.InPlayback());
  Tool("SpeedButton_Repeat")->setChecked(true);
  Play();  // pause, then step to the end by hand
  Track()->setValue(40);
  form21_.DXTimerTimer();  // past the end: back to frame 0
  EXPECT_EQ(form21_.CurrentFrame(), 1);
  Tool("SpeedButton_Repeat")->setChecked(false);
  Track()->setValue(39);
  form21_.DXTimerTimer();  // frame 40
  EXPECT_TRUE(form21_.InPlayback());
  form21_.DXTimerTimer();  // the end
  EXPECT_FALSE(form21_.InPlayback());

  Play();  // frames are kept: no collection this time
  ASSERT_TRUE(form21_.InPlayback());
  doc_.MarkModified(true);  // frames gone while playing
  form21_.DXTimerTimer();
  EXPECT_FALSE(form21_.InPlayback());
  EXPECT_TRUE(program_.MainWindow().isEnabled());
}

TEST_F(AnimationWindowsTest, LoadedFramesPlayAtOnceAndACancelledCollectionLeavesNone) {
  AddWelle();
  TAnimation& a = doc_.Animations[0];
  a.FrameGraphs.resize(2);
  a.FrameDifferences.resize(2);
  a.FramePoints.resize(2);
  a.FrameConstants.resize(2);
  a.FrameGraphs[0][0].resize(3);
  a.FrameGraphs[0][0][1].Y = 12345;  // no collection would give this
  doc_.FramesCollected = true;
  Play();
  ASSERT_TRUE(form21_.InPlayback());
  EXPECT_EQ(doc_.Animations[0].FrameGraphs[0][0][1].Y, 12345);
  EXPECT_EQ(Track()->maximum(), 1);
  Tool("SpeedButton_Stop")->click();

  doc_.MarkModified(true);
  QTimer::singleShot(0, &program_.CollectionDialog(), &TForm23::Button_CancelClick);
  Play();
  EXPECT_FALSE(form21_.InPlayback());
  EXPECT_FALSE(Tool("SpeedButton_Play")->isChecked());
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 0u);
  // Esc and the close box cancel as well.
  QTimer::singleShot(0, &program_.CollectionDialog(), [this] { program_.CollectionDialog().close(); });
  Play();
  EXPECT_FALSE(form21_.InPlayback());
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 0u);
}

// The window manager resizes the main window past the modal collection dialog: no frames of
// the old width are kept.
TEST_F(AnimationWindowsTest, AResizeDuringTheCollectionCancelsIt) {
  AddWelle();
  QMainWindow& main = program_.MainWindow();
  const int width = program_.MainWindow().Surface()->SurfaceWidth();
  QTimer::singleShot(0, &main, [&] { main.resize(main.width() + 40, main.height()); });
  Play();
  ASSERT_NE(program_.MainWindow().Surface()->SurfaceWidth(), width);
  EXPECT_FALSE(form21_.InPlayback());
  EXPECT_FALSE(Tool("SpeedButton_Play")->isChecked());
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 0u);
  Play();  // at the new width
  ASSERT_TRUE(form21_.InPlayback());
  EXPECT_EQ(doc_.Animations[0].FrameGraphs[0][0].size(),
            static_cast<std::size_t>(program_.MainWindow().Surface()->SurfaceWidth()) + 1);
}

TEST_F(AnimationWindowsTest, SaveAsGifCollectsFirstAndWritesEveryFrame) {
  AddWelle();
  QTemporaryDir dir;
  const std::string path = dir.filePath("welle.gif").toStdString();
  int asked = 0;
  form21_.ChooseGifPath = [&]() -> std::optional<std::string> {
    ++asked;
    return asked == 1 ? std::nullopt : std::optional<std::string>(path);
  };
  Tool("SpeedButton_SaveGif")->click();  // collected, then the dialog cancelled: no file
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 41u);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
  Tool("SpeedButton_SaveGif")->click();
  QImageReader reader(QString::fromStdString(path));
  EXPECT_EQ(reader.imageCount(), 41);
  const SurfaceSize surface = program_.View().Surface();
  EXPECT_EQ(reader.size(), QSize(surface.Width, surface.Height));
  EXPECT_FALSE(reader.read().isNull());
  EXPECT_EQ(reader.nextImageDelay(), 30);  // 25 ms rounded to hundredths
}

TEST_F(AnimationWindowsTest, ConstantValuesFollowTheFramesWhilePlaying) {
  AddWelle();
  TForm24& form24 = program_.ConstantValuesWindow();
  Tool("SpeedButton_ConstantValues")->click();  // outside playback: the button only
  EXPECT_FALSE(form24.isVisible());
  Play();
  ASSERT_TRUE(form21_.InPlayback());
  EXPECT_TRUE(form24.isVisible());
  Play();
  Track()->setValue(7);
  EXPECT_EQ(form24.ValueList()->item(0, 0)->text(), QStringLiteral("a"));
  EXPECT_EQ(form24.ValueList()->item(0, 1)->text(), QStringLiteral("7"));
  EXPECT_EQ(form24.ValueList()->item(23, 0)->text(), QStringLiteral("y"));
  form24.close();
  EXPECT_FALSE(Tool("SpeedButton_ConstantValues")->isChecked());
  form21_.close();  // refused while playing
  EXPECT_TRUE(form21_.isVisible());
  Tool("SpeedButton_Stop")->click();
}

TEST_F(AnimationWindowsTest, CtrlKOpensTheCommentAndPlaybackLocksTheComments) {
  AddWelle();
  QAction* comment = form21_.findChild<QAction*>(QStringLiteral("Action_Comment"));
  ASSERT_NE(comment, nullptr);
  EXPECT_EQ(comment->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
  comment->trigger();
  TForm25& comments = program_.CommentsWindow();
  ASSERT_EQ(comments.Editors().size(), 1u);
  TForm26* editor = comments.Editors()[0];
  EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("ComboBox_Key"))->currentText(),
            QStringLiteral("Animationen"));
  EXPECT_EQ(editor->findChild<QLineEdit*>(QStringLiteral("Edit_Caption"))->text(),
            QStringLiteral("Welle"));
  Play();
  ASSERT_TRUE(form21_.InPlayback());
  EXPECT_FALSE(comments.isEnabled());
  EXPECT_FALSE(editor->isEnabled());
  Tool("SpeedButton_Stop")->click();
  EXPECT_TRUE(comments.isEnabled());
  EXPECT_TRUE(editor->isEnabled());
}

}  // namespace
}  // namespace zw
