// Touchpad and touch input on the graph surface: pinches zoom about their centre, one undo
// step per gesture; two-finger scrolls move the view in proportion to their fine deltas.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "app/application.h"
#include "app/main_window.h"
#include "app/undo_commands.h"
#include "persistence/project_file.h"
#include "recording_messages.h"

namespace zw {
namespace {

class TouchpadTest : public ::testing::Test {
 protected:
  TouchpadTest()
      : program_(&messages_, dir_.filePath("Settings.ini").toStdString(),
                 dir_.filePath("state").toStdString()),
        form1_(program_.MainWindow()),
        doc_(program_.Document()),
        undo_(program_.Undo()) {
    form1_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1_));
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
  void Undo() { form1_.findChild<QAction*>(QStringLiteral("MenuItem_Undo"))->trigger(); }

  QTemporaryDir dir_;
  RecordingMessages messages_;
  ZeichwerkApplication program_;
  TForm1& form1_;
  ProjectDocument& doc_;
  UndoCommands& undo_;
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
  Undo();
  EXPECT_EQ(SaveProjectBytes(doc_), afterFirst);
  Undo();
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

}  // namespace
}  // namespace zw
