// Undo and redo in the program: each kind of change goes back and forth to the exact
// document bytes, the saved state is unmodified again, and frames follow what they show.
#include <memory>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <limits>

#include "app/application.h"
#include "app/main_window.h"
#include "app/undo_commands.h"
#include "view/windows/examine_expressions_dialog.h"
#include "functions/windows/functions_window.h"
#include "view/windows/region_dialog.h"
#include "view/value_cache.h"
#include "persistence/project_file.h"
#include "recording_messages.h"

namespace zw {
namespace {

class UndoTest : public ::testing::Test {
 protected:
  UndoTest()
      : program_(&messages_, dir_.filePath("Settings.ini").toStdString(),
                 dir_.filePath("state").toStdString()),
        form1_(program_.MainWindow()),
        doc_(program_.Document()),
        undo_(program_.Undo()) {
    form1_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1_));
    undo_.Check();
  }

  std::vector<std::uint8_t> Bytes() const { return SaveProjectBytes(doc_); }
  QString UndoItem() const {
    return form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->text();
  }
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(form1_.Surface(), Qt::LeftButton, Qt::NoModifier, from);
    for (int k = 1; k <= 3; ++k) {
      const QPointF at = from + (to - from) * k / 3;
      QMouseEvent move(QEvent::MouseMove, at, form1_.Surface()->mapToGlobal(at), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(form1_.Surface(), &move);
      undo_.Check();  // the event loop going idle in between: still one step
    }
    QTest::mouseRelease(form1_.Surface(), Qt::LeftButton, Qt::NoModifier, to);
    undo_.Check();
  }
  void TypeTerm(int slot, const QString& term) {
    auto* field = program_.FunctionsWindow().findChild<QLineEdit*>(
        QStringLiteral("Edit_Function%1").arg(slot));
    field->setText(term);
    program_.FunctionsWindow().Edit_FunctionExit(slot);
    undo_.Check();
  }
  // The edit leaves one step of that name, undone and redone to the exact bytes.
  void ExpectUndoable(const std::function<void()>& edit, const QString& name) {
    const std::vector<std::uint8_t> before = Bytes();
    edit();
    const std::vector<std::uint8_t> after = Bytes();
    ASSERT_NE(before, after) << name.toStdString();
    EXPECT_EQ(UndoItem(), QStringLiteral("Rückgängig: ") + name);
    form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
    EXPECT_EQ(Bytes(), before) << name.toStdString();
    form1_.findChild<QAction*>(QStringLiteral("MenuItem_Redo"))->trigger();
    EXPECT_EQ(Bytes(), after) << name.toStdString();
  }

  QTemporaryDir dir_;
  RecordingMessages messages_;
  ZeichwerkApplication program_;
  TForm1& form1_;
  ProjectDocument& doc_;
  UndoCommands& undo_;
};

TEST_F(UndoTest, EachKindOfChangeGoesBackAndForthExactly) {
  EXPECT_FALSE(undo_.History().CanUndo());
  ExpectUndoable([&] { Drag({100, 100}, {160, 130}); }, QStringLiteral("Ansicht verschoben"));
  ExpectUndoable([&] { TypeTerm(0, QStringLiteral("x^3-2")); }, QStringLiteral("Term von a(x)"));
  ExpectUndoable(
      [&] {
        doc_.ValueTable.Expressions.push_back("a(x)");
        doc_.MarkModified(false);
        undo_.Check();
      },
      QStringLiteral("Wertetabelle"));
  ExpectUndoable(
      [&] {
        form1_.FormMouseWheelUp({50, 50}, Qt::ControlModifier);
        undo_.Check();
        form1_.FormMouseWheelUp({50, 50}, Qt::ControlModifier);  // the same run of turns
        undo_.Check();
      },
      QStringLiteral("Ansicht gezoomt"));
  ExpectUndoable(
      [&] {
        TForm13& dialog = program_.ExamineExpressions();
        dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Expression1"))->setText("a(x)*2");
        dialog.Button_OKClick();
        undo_.Check();
      },
      QStringLiteral("Ausdrücke untersuchen"));
  ExpectUndoable(
      [&] {
        auto* region = form1_.findChild<TForm4*>();
        region->show();
        region->findChild<QCheckBox*>(QStringLiteral("CheckBox_Value01"))->setChecked(true);
        region->findChild<QLineEdit*>(QStringLiteral("Edit_Value01"))->setText("20");
        region->Button_OKClick();
        undo_.Check();
      },
      QStringLiteral("Bereich"));
  EXPECT_EQ(undo_.History().UndoCount(), 6u);
  // Each key is a step of its own.
  ExpectUndoable(
      [&] {
        form1_.FormKeyDown(Qt::Key_Left);
        undo_.Check();
      },
      QStringLiteral("Ansicht verschoben"));
  form1_.FormKeyDown(Qt::Key_Left);
  undo_.Check();
  EXPECT_EQ(undo_.History().UndoCount(), 8u);
  // A held key: its repeats go with the press they repeat.
  for (int k = 0; k < 5; ++k) {
    form1_.FormKeyDown(Qt::Key_Up, Qt::NoModifier, k > 0);
    undo_.Check();
  }
  EXPECT_EQ(undo_.History().UndoCount(), 9u);
  form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  // Back before the term: it has left the field too.
  for (int k = 0; k < 7; ++k)
    form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  EXPECT_EQ(UndoItem(), QStringLiteral("Rückgängig: Ansicht verschoben"));
  EXPECT_EQ(doc_.Functions[0].Term, "");
  EXPECT_EQ(program_.FunctionsWindow()
                .findChild<QLineEdit*>(QStringLiteral("Edit_Function0"))
                ->text(),
            QString());
}

TEST_F(UndoTest, UndoingBackToTheSavedStateIsUnmodified) {
  TypeTerm(1, QStringLiteral("Sin(x)"));
  doc_.Modified = false;  // as a save leaves it
  undo_.Check();
  TypeTerm(1, QStringLiteral("Cos(x)"));
  EXPECT_TRUE(doc_.Modified);
  undo_.Undo();
  EXPECT_EQ(doc_.Functions[1].Term, "Sin(x)");
  EXPECT_FALSE(doc_.Modified);
  undo_.Undo();
  EXPECT_TRUE(doc_.Modified);
}

TEST_F(UndoTest, FramesGoWhenTheUndoneStepChangedWhatTheyShow) {
  const auto collect = [&] {
    doc_.Animations.resize(1);
    doc_.Animations[0].Name = "Welle";
    doc_.Animations[0].FrameConstants.resize(3);
    doc_.Animations[0].FrameGraphs.resize(3);
    doc_.Animations[0].FrameDifferences.resize(3);
    doc_.Animations[0].FramePoints.resize(3);
    doc_.FramesCollected = true;
  };
  collect();
  doc_.MarkModified(true);
  undo_.Check();
  collect();
  doc_.Comments.push_back(TComment{"K", "Notiz", "Text", "", 0, false});
  doc_.MarkModified(false);  // a comment changes no frame
  undo_.Check();
  undo_.Undo();
  EXPECT_TRUE(doc_.Comments.empty());
  EXPECT_TRUE(doc_.FramesCollected);
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 3u);
  TypeTerm(2, QStringLiteral("x"));  // drops the frames; collected again afterwards
  collect();
  undo_.Undo();
  EXPECT_FALSE(doc_.FramesCollected);
  EXPECT_EQ(doc_.Animations[0].FrameCount(), 0u);
}

// No window stores a fill of brush style 255, but a state the reader refuses must not end
// the program: the undo is reported and the document stays as it is.
TEST_F(UndoTest, AStateTheReaderRefusesIsReportedAndChangesNothing) {
  doc_.Differences[0].Function1 = 1;
  doc_.Differences[0].Function2 = 2;
  doc_.Differences[0].BrushStyle = 255;
  doc_.MarkModified(true);
  undo_.Check();
  doc_.Constants[0] = 7;
  doc_.MarkModified(true);
  undo_.Check();
  const std::vector<std::uint8_t> before = Bytes();
  const std::size_t messages = messages_.Messages.size();
  undo_.Undo();  // back to the state with the refused fill
  EXPECT_EQ(Bytes(), before);
  ASSERT_EQ(messages_.Messages.size(), messages + 1);
  EXPECT_NE(messages_.Messages.back().Text.find("kann nicht wiederhergestellt werden"),
            std::string::npos);
  EXPECT_FALSE(undo_.History().CanUndo());
}

TEST_F(UndoTest, OpeningAProjectStartsAFreshHistory) {
  TypeTerm(0, QStringLiteral("x"));
  EXPECT_TRUE(undo_.History().CanUndo());
  const std::string path = dir_.filePath("p.plt").toStdString();
  SaveProject(path, doc_);
  ASSERT_TRUE(program_.Commands().OpenFile(path));
  EXPECT_FALSE(undo_.History().CanUndo());
  EXPECT_EQ(UndoItem(), QStringLiteral("Rückgängig"));
  EXPECT_FALSE(form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->isEnabled());
}

// Touchpad and touch input on the graph surface: pinches zoom about their centre, one step
// per gesture; two-finger scrolls move the view in proportion to their fine deltas.
class TouchpadTest : public UndoTest {
 protected:
  TouchpadTest() {
    doc_.View.xScale = doc_.View.yScale = 50;
    doc_.View.Midpoint = {300, 290};
    undo_.Reset();
  }

  void Gesture(Qt::NativeGestureType type, QPointF at, qreal value = 0) {
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                              form1_.Surface()->mapToGlobal(at), value, QPointF());
    QApplication::sendEvent(form1_.Surface(), &event);
    undo_.Check();  // the event loop going idle between the steps of a gesture
  }
  void Pinch(QPointF at, std::initializer_list<qreal> steps) {
    Gesture(Qt::BeginNativeGesture, at);
    for (qreal step : steps) Gesture(Qt::ZoomNativeGesture, at, step);
    Gesture(Qt::EndNativeGesture, at);
  }
  void Scroll(QPoint angle, QPoint pixels, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(300, 290);
    QWheelEvent wheel(at, form1_.Surface()->mapToGlobal(at), pixels, angle, Qt::NoButton,
                      modifiers, Qt::ScrollUpdate, false);
    QApplication::sendEvent(form1_.Surface(), &wheel);
    undo_.Check();
  }
};

TEST_F(TouchpadTest, APinchZoomsAboutItsCentreAsOneUndoStep) {
  const std::vector<std::uint8_t> start = SaveProjectBytes(doc_);
  // The world point under (400, 190) is (2, 2); it stays there while the view zooms.
  Pinch(QPointF(400, 190), {0.25, 0.2, 0.2});  // 1.25 * 1.2 * 1.2 = 1.8
  EXPECT_NEAR(static_cast<double>(doc_.View.xScale), 90, 1e-9);
  EXPECT_NEAR(static_cast<double>(doc_.View.yScale), 90, 1e-9);
  EXPECT_NEAR(doc_.View.Midpoint.X + 2 * 90.0, 400, 1.0);
  EXPECT_NEAR(doc_.View.Midpoint.Y - 2 * 90.0, 190, 1.0);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(undo_.History().UndoCount(), 1u);
  const std::vector<std::uint8_t> afterFirst = SaveProjectBytes(doc_);

  Pinch(QPointF(300, 290), {-0.5});  // a second gesture straight after: its own step
  EXPECT_NEAR(static_cast<double>(doc_.View.xScale), 45, 1e-9);
  EXPECT_EQ(undo_.History().UndoCount(), 2u);
  form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  EXPECT_EQ(SaveProjectBytes(doc_), afterFirst);
  form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger();
  EXPECT_EQ(SaveProjectBytes(doc_), start);
}

TEST_F(TouchpadTest, DegeneratePinchStepsChangeNothing) {
  const std::vector<std::uint8_t> start = SaveProjectBytes(doc_);
  // A factor of zero or below, or none at all, would flip or lose the scales.
  Pinch(QPointF(300, 290), {-1, -3, 0, std::numeric_limits<qreal>::quiet_NaN()});
  EXPECT_EQ(SaveProjectBytes(doc_), start);
  EXPECT_EQ(undo_.History().UndoCount(), 0u);
  // Without its end the gesture still closes, and becomes a step.
  Gesture(Qt::BeginNativeGesture, QPointF(300, 290));
  Gesture(Qt::ZoomNativeGesture, QPointF(300, 290), 1.0);
  EXPECT_EQ(undo_.History().UndoCount(), 0u);
  QTest::qWait(1300);
  undo_.Check();
  EXPECT_EQ(undo_.History().UndoCount(), 1u);
  EXPECT_EQ(doc_.View.xScale, 100);
}

TEST_F(TouchpadTest, FineScrollsMoveInProportionAndWholeNotchesAsBefore) {
  struct Case {
    const char* what;
    std::vector<QPoint> angles, pixels;  // one wheel event per entry
    Qt::KeyboardModifiers modifiers;
    PixelPoint moved;
    Real scale;
  };
  const Case cases[] = {
      // pixels where the device has them, straight with the fingers, both ways at once
      {"pixels", {{0, 6}, {-6, 3}}, {{0, 5}, {-7, 3}}, Qt::NoModifier, {-7, 8}, 50},
      // a quarter notch is a quarter of a notch's 58 pixels; the parts add up
      {"quarter notches", {{0, 30}, {0, 30}, {0, 30}, {0, 30}}, {}, Qt::NoModifier, {0, 58}, 50},
      {"sideways with Shift", {{0, 60}}, {}, Qt::ShiftModifier, {-30, 0}, 50},
      // Ctrl zooms by 1.25 per notch's worth: two half notches are one notch
      {"zoom", {{0, 60}, {0, 60}}, {}, Qt::ControlModifier, {0, 0}, 62.5},
      // a mouse's whole notches take the notch path: the same as a wheel always did
      {"notches", {{0, 240}}, {}, Qt::NoModifier, {0, 116}, 50},
  };
  for (const Case& k : cases) {
    doc_.View.xScale = doc_.View.yScale = 50;
    doc_.View.Midpoint = {300, 290};
    undo_.Reset();
    for (std::size_t i = 0; i < k.angles.size(); ++i)
      Scroll(k.angles[i], i < k.pixels.size() ? k.pixels[i] : QPoint(), k.modifiers);
    EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{300 + k.moved.X, 290 + k.moved.Y})) << k.what;
    EXPECT_NEAR(static_cast<double>(doc_.View.xScale), static_cast<double>(k.scale), 1e-9)
        << k.what;
    EXPECT_EQ(undo_.History().UndoCount(), 1u) << k.what;  // a run of turns is one step
  }
}

// "Graph beim Tippen zeichnen": the text being typed is drawn without being taken.
// Ending the program while a term field has the focus and a typed text: the windows go
// without their leave handlers reaching windows already gone.
TEST_F(UndoTest, EndsWithATypedTermFieldFocused) {
  auto program = std::make_unique<ZeichwerkApplication>(
      &messages_, dir_.filePath("Settings2.ini").toStdString(),
      dir_.filePath("state2").toStdString());
  program->MainWindow().show();
  TForm2& functions = program->FunctionsWindow();
  functions.show();
  functions.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&functions));
  auto* field = functions.findChild<QLineEdit*>(QStringLiteral("Edit_Function0"));
  field->setFocus();
  QTest::keyClicks(field, "x^2");
  program.reset();  // before the fix: the leave rule ran on the windows being taken down
}

class TypingPreviewTest : public UndoTest {
 protected:
  TypingPreviewTest() {
    doc_.View.PreviewWhileTyping = true;
    TForm2& functions = program_.FunctionsWindow();
    functions.show();
    functions.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&functions));
    field_ = functions.findChild<QLineEdit*>(QStringLiteral("Edit_Function1"));
    field_->setFocus();
  }
  // The field is left while the windows are still there, not while they are torn down.
  ~TypingPreviewTest() override { field_->clearFocus(); }
  // Letter by letter, then long enough for the preview to come.
  void Type(const char* text) {
    for (const char* c = text; *c != 0; ++c) QTest::keyClick(field_, *c);
    QTest::qWait(TForm2::kPreviewDelayMs + 100);
    undo_.Check();
  }
  int RedPixels() const {  // b(x) draws in red
    const QImage picture = form1_.Surface()->BackBuffer().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) count += picture.pixel(x, y) == qRgb(255, 0, 0);
    return count;
  }
  bool Marked() const { return !field_->toolTip().isEmpty(); }

  QLineEdit* field_ = nullptr;
};

TEST_F(TypingPreviewTest, DrawsWhatIsTypedWithoutTakingIt) {
  const std::vector<std::uint8_t> before = Bytes();
  doc_.Functions[1].EntryText = "x^2";  // what typing changes by itself: the row's text
  const std::vector<std::uint8_t> typed = Bytes();
  doc_.Functions[1].EntryText.clear();

  QTest::keyClick(field_, 'x');
  EXPECT_EQ(RedPixels(), 0);  // not before the typing pauses
  Type("^2");
  EXPECT_GT(RedPixels(), 100);
  EXPECT_EQ(doc_.Functions[1].Term, "");
  EXPECT_FALSE(doc_.Modified);
  EXPECT_EQ(undo_.History().UndoCount(), 0u);
  EXPECT_EQ(Bytes(), typed);
  EXPECT_EQ(program_.View().Caches().Sampled(1), SampledGraph::NotSampled);
  const QImage preview = form1_.Surface()->BackBuffer().copy();

  QTest::keyClick(field_, Qt::Key_Escape);  // dropped: the committed (empty) text again
  EXPECT_EQ(field_->text(), QString());
  EXPECT_EQ(RedPixels(), 0);
  EXPECT_EQ(Bytes(), before);

  // Leaving the field takes the text as it always did, and shows what the preview showed.
  Type("x^2");
  program_.FunctionsWindow().Edit_FunctionExit(1);
  undo_.Check();
  EXPECT_EQ(doc_.Functions[1].Term, "x^2");
  EXPECT_TRUE(doc_.Functions[1].Enabled);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(UndoItem(), QStringLiteral("Rückgängig: Term von b(x)"));
  EXPECT_EQ(form1_.Surface()->BackBuffer(), preview);
}

TEST_F(TypingPreviewTest, TextsThatWouldBeRefusedDrawNothingAndAreMarked) {
  TypeTerm(0, QStringLiteral("x+1"));
  field_->setFocus();
  Type("x/2");
  const int shown = RedPixels();
  ASSERT_GT(shown, 100);
  struct Case {
    const char* text;
    const char* why;
  };
  for (const Case& c : {Case{"a(x)+b(x)", "calls itself"}, Case{"Ln(-1-x^2)", "undefined"}}) {
    field_->selectAll();
    Type(c.text);
    EXPECT_EQ(RedPixels(), 0) << c.why;
    EXPECT_TRUE(Marked()) << c.why;
    EXPECT_EQ(doc_.Functions[1].Term, "") << c.why;
    EXPECT_TRUE(messages_.Messages.empty()) << c.why;  // no recursion message while typing
  }
  field_->selectAll();
  Type("x/2");
  EXPECT_EQ(RedPixels(), shown);
  EXPECT_FALSE(Marked());
}

}  // namespace
}  // namespace zw
