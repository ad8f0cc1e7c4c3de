#include "app/main_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include "app/application.h"
#include "app/origin_menu_grid.h"
#include "app/qt_project_ui.h"
#include "persistence/settings_file.h"
#include "platform/user_paths.h"
#include "view/windows/examine_expressions_dialog.h"
#include "document/numbers.h"
#include "functions/windows/functions_window.h"
#include "recording_messages.h"

namespace zw {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() : program_(&messages_), form1_(program_.MainWindow()), doc_(program_.Document()) {
    form1_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1_));
  }

  // Surface point of the origin plus an offset (right, up).
  QPoint FromOrigin(int right, int up) const {
    return QPoint(doc_.View.Midpoint.X + right, doc_.View.Midpoint.Y - up);
  }
  QString Panel(int i) const { return form1_.StatusPanel(i)->text(); }
  QPoint ScreenOf(QPoint surfacePoint) const {
    return form1_.Surface()->mapToGlobal(surfacePoint);
  }
  QAction* Action(const QString& name) const {
    auto* action = form1_.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name.toStdString();
    return action;
  }
  void SetTerm(int slot, const char* term) {
    doc_.Functions[slot].Term = doc_.Functions[slot].EntryText = term;
    doc_.Functions[slot].Enabled = true;
  }

  RecordingMessages messages_;
  ZeichwerkApplication program_;
  TForm1& form1_;
  ProjectDocument& doc_;
};

TEST_F(MainWindowTest, StartsWithSurfaceStatusBarAndFunctionsWindow) {
  EXPECT_EQ(form1_.windowTitle(), QStringLiteral("Zeichwerk"));
  EXPECT_EQ(form1_.Surface()->size(), QSize(600, 581));
  EXPECT_EQ(form1_.ClientSize(), QSize(600, 600));
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{300, 290}));
  EXPECT_EQ(form1_.StatusPanel(0)->width(), 100);
  EXPECT_EQ(form1_.StatusPanel(1)->width(), 100);
  EXPECT_EQ(form1_.StatusPanel(2)->width(), 200);
  EXPECT_GE(form1_.StatusPanel(3)->width(), 50);
  EXPECT_TRUE(program_.FunctionsWindow().isVisible());
  EXPECT_FALSE(doc_.Modified);
  // The first picture is drawn: the x axis row in the axis colour.
  EXPECT_EQ(form1_.Surface()->BackBuffer().pixel(10, 290), qRgb(0, 0, 0));
  QStringList menus;
  for (QAction* menu : form1_.menuBar()->actions()) menus << menu->text();
  EXPECT_EQ(menus, (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "Ani&mation", "&?"}));
}

// b(x) = x, reached through 2^15 paths whose random numbers (times 0) cannot be kept: a
// redraw of a second or more.
void SetHeavyTerms(ProjectDocument& doc) {
  for (int s = 1; s <= 15; ++s) {
    const std::string next(1, static_cast<char>('a' + s + 1));
    doc.Functions[static_cast<std::size_t>(s)].Term = next + "(x)+" + next + "(x)";
  }
  doc.Functions[16].Term = "x/32768+0*Ran(2)";
}

// A long redraw runs beside the event loop: the last complete picture stays, the status bar
// shows the progress, input is handled at once, and a new change drops the picture under way;
// one left to finish is drawn.
TEST_F(MainWindowTest, ALongRedrawLeavesTheWindowAnsweringAndIsDroppedByANewChange) {
  SetHeavyTerms(doc_);
  const QPoint onGraph = FromOrigin(50, 50);  // (1, 1)
  const QRgb background = form1_.Surface()->BackBuffer().pixel(onGraph);
  SetTerm(0, "b(x)");
  doc_.Report({ChangeKind::Term, 0});
  ASSERT_TRUE(form1_.RedrawUnderWay());
  EXPECT_TRUE(form1_.StatusNotice()->isVisible());
  EXPECT_TRUE(form1_.StatusNotice()->text().startsWith(QStringLiteral("Bild wird berechnet")));
  EXPECT_EQ(form1_.Surface()->BackBuffer().pixel(onGraph), background);  // the last picture

  // A pointer move posted now is handled within 100 ms, the picture still under way.
  QElapsedTimer answered;
  answered.start();
  QCoreApplication::postEvent(form1_.Surface(),
                              new QMouseEvent(QEvent::MouseMove, QPointF(FromOrigin(25, 50)),
                                              QPointF(ScreenOf(FromOrigin(25, 50))), Qt::NoButton,
                                              Qt::NoButton, Qt::NoModifier));
  ASSERT_TRUE(QTest::qWaitFor([this] { return Panel(0) == QStringLiteral("(0.500 | 1.000)"); }, 1000));
  EXPECT_LT(answered.elapsed(), 100);
  EXPECT_TRUE(form1_.RedrawUnderWay());

  // A new term drops it; the cheap picture is drawn at once.
  SetTerm(0, "x+1");
  doc_.Report({ChangeKind::Term, 0});
  EXPECT_FALSE(form1_.RedrawUnderWay());
  EXPECT_FALSE(form1_.StatusNotice()->isVisible());
  EXPECT_NE(form1_.Surface()->BackBuffer().pixel(FromOrigin(0, 50)), background);

  // Left alone, the long one ends with its picture.
  SetTerm(0, "b(x)");
  doc_.Report({ChangeKind::Term, 0});
  ASSERT_TRUE(form1_.RedrawUnderWay());
  ASSERT_TRUE(QTest::qWaitFor([this] { return !form1_.RedrawUnderWay(); }, 120000));
  EXPECT_NE(form1_.Surface()->BackBuffer().pixel(onGraph), background);
  EXPECT_FALSE(form1_.StatusNotice()->isVisible());
}

TEST_F(MainWindowTest, StatusBarDescribesThePointUnderThePointer) {
  struct Case {
    int right, up;
    Real xSubUnit, ySubUnit;
    bool xPi;
    const char* valueExpression;
    std::array<const char*, 4> panels;
  };
  const Case cases[] = {
      {0, 0, 1, 1, false, "", {"(0.000 | 0.000)", "(0 | 0)", "", ""}},
      {25, 50, 1, 1, false, "", {"(0.500 | 1.000)", "(25 | 50)", "", ""}},
      {-75, 100, 1, 1, false, "x^2", {"(-1.500 | 2.000)", "(-75 | 100)", "", "x^2 = 2.25"}},
      {1, 0, 1, 1, false, "x^2", {"(0.020 | 0.000)", "(1 | 0)", "", "x^2 = 0"}},
      {50, 0, 1, 1, false, "ln(x-5)", {"(1.000 | 0.000)", "(50 | 0)", "", "ln(x-5) = nicht definiert"}},
      {75, 300, 1, 3, false, "", {"(1.500 | 6.000)", "(75 | 300)", "(1.500|2.000*3)", ""}},
  };
  for (const Case& k : cases) {
    doc_.View.xSubUnit = k.xSubUnit;
    doc_.View.ySubUnit = k.ySubUnit;
    doc_.View.xPiMode = k.xPi;
    doc_.ValueExpression = k.valueExpression;
    form1_.FormMouseMove(FromOrigin(k.right, k.up), Qt::NoModifier);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Panel(i).toStdString(), k.panels[i]) << k.right;
  }
}

TEST_F(MainWindowTest, DraggingWithAnyButtonMovesTheOrigin) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton}) {
    const PixelPoint before = doc_.View.Midpoint;
    QTest::mousePress(form1_.Surface(), button, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 90), form1_.Surface()->mapToGlobal(QPointF(130, 90)),
                     Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(form1_.Surface(), &move);
    QTest::mouseRelease(form1_.Surface(), button, Qt::NoModifier, QPoint(130, 90));
    EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{before.X + 30, before.Y - 10}));
  }
  EXPECT_TRUE(doc_.Modified);
}

TEST_F(MainWindowTest, GoToItemsFollowTheSwitchesAndReportUndefinedPoints) {
  auto* goTo = form1_.PopupMenu()->findChild<QMenu*>(QStringLiteral("MenuItem_GoTo"));
  ASSERT_NE(goTo, nullptr);
  ASSERT_EQ(goTo->actions().size(), kSlotCount);
  for (int k = 0; k < kSlotCount; ++k) {
    EXPECT_EQ(goTo->actions()[k]->text(), QString(QChar('a' + k)) + "(x)");
    EXPECT_EQ(goTo->actions()[k]->objectName(), QStringLiteral("MenuItem_GoTo%1").arg(k));
  }
  SetTerm(0, "x^2");
  SetTerm(1, "sqrt(x)");
  form1_.MenuItem_GoToClick();
  EXPECT_TRUE(Action("MenuItem_GoTo0")->isVisible());
  EXPECT_TRUE(Action("MenuItem_GoTo1")->isVisible());
  EXPECT_FALSE(Action("MenuItem_GoTo2")->isVisible());

  // b is undefined left of the origin: the message, and nothing moves.
  const PixelPoint midpoint = doc_.View.Midpoint;
  form1_.OpenPopup(ScreenOf(FromOrigin(-75, 0)));
  form1_.PopupMenu()->close();
  Action("MenuItem_GoTo1")->trigger();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Kind, "information");
  EXPECT_EQ(messages_.Messages[0].Text, "Die Funktion b ist an der Stelle x = -1.5 nicht definiert.");
  EXPECT_EQ(messages_.Messages[0].Caption, "Definitionslücke");
  EXPECT_EQ(doc_.View.Midpoint, midpoint);

  // a at x = 1: the pointer goes onto the graph, 50 pixels above the axis.
  form1_.OpenPopup(ScreenOf(FromOrigin(50, -100)));
  form1_.PopupMenu()->close();
  Action("MenuItem_GoTo0")->trigger();
  EXPECT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(QCursor::pos(), ScreenOf(FromOrigin(50, 50)));
}

TEST_F(MainWindowTest, ZoomItemsScaleAboutThePopupPoint) {
  auto* scaleX = program_.FunctionsWindow().findChild<QLineEdit*>(QStringLiteral("Edit_ScaleX"));
  form1_.OpenPopup(ScreenOf(FromOrigin(0, 0)));
  form1_.PopupMenu()->close();
  Action("MenuItem_ZoomIn2")->trigger();
  EXPECT_EQ(doc_.View.xScale, 100);
  EXPECT_EQ(doc_.View.yScale, 100);
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{300, 290}));
  EXPECT_EQ(scaleX->text(), QStringLiteral("100"));
  EXPECT_TRUE(doc_.Modified);

  doc_.View.Midpoint = {300, 300};
  form1_.OpenPopup(ScreenOf(QPoint(100, 100)));
  form1_.PopupMenu()->close();
  Action("MenuItem_ZoomOut4")->trigger();
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{150, 150}));
  EXPECT_EQ(doc_.View.xScale, 25);
  EXPECT_EQ(scaleX->text(), QStringLiteral("25"));
}

TEST_F(MainWindowTest, OriginItemsPlaceTheOrigin) {
  struct Case {
    QPoint inGrid;  // a point inside the item in the three-column grid
    int code;
    PixelPoint midpoint;
  };
  const Case cases[] = {
      {{2, 2}, 0, {0, 0}},       {{20, 40}, 5, {300, 290}}, {{40, 80}, 10, {599, 580}},
      {{40, 5}, 2, {599, 0}},    {{3, 70}, 8, {0, 580}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(OriginMenuGrid::CodeAt(k.inGrid), k.code);
    doc_.View.Midpoint = {123, 45};
    form1_.MenuItem_AdjustMidpointClick(k.code);
    EXPECT_EQ(doc_.View.Midpoint, k.midpoint) << k.code;
  }
  EXPECT_EQ(OriginMenuGrid::CodeAt({48, 10}), -1);
  EXPECT_EQ(OriginMenuGrid::MenuItem_AdjustMidpointMeasureItem(), QSize(16, 30));
  // The selected item's dot is red, at the item's bottom-right corner for code 10.
  QImage image(16, 30, QImage::Format_RGB32);
  image.fill(Qt::gray);
  {
    QPainter painter(&image);
    OriginMenuGrid::MenuItem_AdjustMidpointDrawItem(painter, QRect(0, 0, 16, 30), 10, true,
                                                    Qt::white);
  }
  EXPECT_EQ(image.pixel(13, 27 - 1), qRgb(255, 0, 0));  // inside the dot around (13, 27)
  EXPECT_EQ(image.pixel(8, 15), qRgb(255, 255, 255));   // the item's own brush
  EXPECT_EQ(image.pixel(8, 0), QColor(Qt::gray).rgb());  // the frame starts one row down
}

TEST_F(MainWindowTest, WheelScrollsAndZooms) {
  struct Case {
    bool up;
    Qt::KeyboardModifiers modifiers;
    PixelPoint shift;
    Real scale;
  };
  const Case cases[] = {
      {true, Qt::NoModifier, {0, 58}, 50},
      {false, Qt::NoModifier, {0, -58}, 50},
      {true, Qt::ShiftModifier, {-60, 0}, 50},
      {false, Qt::ShiftModifier, {60, 0}, 50},
      {true, Qt::ControlModifier, {0, 0}, 62.5},
      {true, Qt::ControlModifier | Qt::ShiftModifier, {0, 0}, 62.5},
  };
  for (const Case& k : cases) {
    doc_.View.xScale = doc_.View.yScale = 50;
    doc_.View.Midpoint = {300, 290};
    const QPoint at(300, 290);  // the origin: zooming keeps it in place
    QWheelEvent wheel(QPointF(at), form1_.Surface()->mapToGlobal(QPointF(at)), QPoint(),
                      QPoint(0, k.up ? 120 : -120), Qt::NoButton, k.modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(form1_.Surface(), &wheel);
    EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{300 + k.shift.X, 290 + k.shift.Y}));
    EXPECT_EQ(doc_.View.xScale, k.scale);
  }
}

TEST_F(MainWindowTest, ViewSwitchItemsToggleTheirFields) {
  QAction* grid = Action("MenuItem_ShowGrid");
  QAction* xAxis = Action("MenuItem_ShowXAxis");
  EXPECT_FALSE(grid->isChecked());
  EXPECT_TRUE(xAxis->isChecked());
  grid->trigger();
  xAxis->trigger();
  EXPECT_TRUE(doc_.View.ShowGrid);
  EXPECT_FALSE(doc_.View.ShowXAxis);
  EXPECT_TRUE(grid->isChecked());
  EXPECT_FALSE(xAxis->isChecked());
  EXPECT_TRUE(doc_.Modified);
}

TEST_F(MainWindowTest, ExamineExpressionsDialogEditsBothExpressions) {
  TForm13& dialog = program_.ExamineExpressions();
  doc_.ValueExpression = "x^2";
  dialog.show();
  auto* value = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Expression1"));
  auto* follow = dialog.findChild<QLineEdit*>(QStringLiteral("Edit_Expression2"));
  EXPECT_EQ(value->text(), QStringLiteral("x^2"));
  EXPECT_EQ(follow->text(), QString());
  value->setText(QStringLiteral("sin(x"));  // taken unchecked
  follow->setText(QStringLiteral("cos(x)"));
  dialog.findChild<QPushButton*>(QStringLiteral("Button_Cancel"))->click();
  EXPECT_EQ(doc_.ValueExpression, "x^2");
  EXPECT_FALSE(doc_.Modified);

  dialog.show();
  value->setText(QStringLiteral("sin(x"));
  follow->setText(QStringLiteral("cos(x)"));
  dialog.findChild<QPushButton*>(QStringLiteral("Button_OK"))->click();
  EXPECT_EQ(doc_.ValueExpression, "sin(x");
  EXPECT_EQ(doc_.FollowExpression, "cos(x)");
  EXPECT_TRUE(doc_.Modified);
  EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MainWindowTest, CtrlKeyConfinesThePointerOnlyWithAFollowExpression) {
  form1_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form1_));
  QCursor::setPos(ScreenOf(FromOrigin(100, -100)));
  form1_.CtrlKey(true);
  EXPECT_FALSE(form1_.Surface()->PointerConfined());
  EXPECT_EQ(QCursor::pos(), ScreenOf(FromOrigin(100, -100)));

  doc_.FollowExpression = "x";
  form1_.CtrlKey(true);
  EXPECT_TRUE(form1_.Surface()->PointerConfined());
  EXPECT_EQ(QCursor::pos(), ScreenOf(FromOrigin(100, 100)));  // on the graph of y = x
  form1_.CtrlKey(false);
  EXPECT_FALSE(form1_.Surface()->PointerConfined());
}

TEST_F(MainWindowTest, EscWithoutPointPickPassesOn) {
  int opened = 0;
  form1_.OpenDeriveFunction = [&] { ++opened; };
  EXPECT_FALSE(form1_.FormKeyDown(Qt::Key_Escape));
  form1_.PointPickSlot = 2;
  EXPECT_FALSE(form1_.FormKeyDown(Qt::Key_A));
  EXPECT_TRUE(form1_.FormKeyDown(Qt::Key_Escape));
  EXPECT_EQ(form1_.PointPickSlot, -1);
  EXPECT_EQ(opened, 1);
}

TEST_F(MainWindowTest, NavigationKeysReachTheViewThroughTheWindow) {
  doc_.Modified = false;
  QTest::keyClick(form1_.windowHandle(), Qt::Key_Left);
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{360, 290}));
  QTest::keyClick(form1_.windowHandle(), Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{360, 291}));
  QTest::keyClick(form1_.windowHandle(), Qt::Key_Plus);
  EXPECT_EQ(doc_.View.xScale, 100);
  QTest::keyClick(form1_.windowHandle(), Qt::Key_Home);
  EXPECT_EQ(doc_.View.Midpoint, (PixelPoint{300, 290}));
  EXPECT_TRUE(doc_.Modified);
  // Ctrl belongs to the menus.
  EXPECT_FALSE(form1_.FormKeyDown(Qt::Key_Left, Qt::ControlModifier));
}

TEST_F(MainWindowTest, ProgramOptionsAreKeptInTheSettingsFileAndNotInTheProject) {
  struct Option {
    const char* item;
    bool ViewSettings::*field;
  };
  const Option options[] = {{"MenuItem_BreakAtPoles", &ViewSettings::BreakAtPoles},
                            {"MenuItem_PreviewWhileTyping", &ViewSettings::PreviewWhileTyping}};
  for (const Option& option : options) {
    QAction* item = Action(QString::fromUtf8(option.item));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isChecked()) << option.item;
    doc_.Modified = false;
    item->trigger();
    EXPECT_TRUE(doc_.View.*option.field) << option.item;
    EXPECT_FALSE(doc_.Modified) << option.item;
    ProjectDocument fresh;
    LoadSettings(fresh, false, SettingsFilePath());
    EXPECT_TRUE(fresh.View.*option.field) << option.item;
  }
  // Each is written alone: switching one keeps the other.
  Action(QStringLiteral("MenuItem_BreakAtPoles"))->trigger();
  ProjectDocument fresh;
  LoadSettings(fresh, false, SettingsFilePath());
  EXPECT_FALSE(fresh.View.BreakAtPoles);
  EXPECT_TRUE(fresh.View.PreviewWhileTyping);
}

TEST_F(MainWindowTest, CloseQueryDecidesWhetherTheWindowCloses) {
  bool allow = false;
  form1_.SavePrompt = [&] { return allow; };
  EXPECT_FALSE(form1_.close());
  EXPECT_TRUE(form1_.isVisible());
  allow = true;
  EXPECT_TRUE(form1_.close());
}

TEST_F(MainWindowTest, StatusTextsFollowTheViewWithoutAPointerMove) {
  const QPoint at = FromOrigin(50, 50);
  QCursor::setPos(ScreenOf(at));
  doc_.ValueExpression = "x^2";
  form1_.FormMouseMove(at, Qt::NoModifier);
  EXPECT_EQ(Panel(0), QStringLiteral("(1.000 | 1.000)"));
  // A zoom about the origin doubles the scales: the same pixel is half as far out.
  form1_.OpenPopup(ScreenOf(FromOrigin(0, 0)));
  form1_.PopupMenu()->close();
  Action("MenuItem_ZoomIn2")->trigger();
  EXPECT_EQ(Panel(0), QStringLiteral("(0.500 | 0.500)"));
  EXPECT_EQ(Panel(3), QStringLiteral("x^2 = 0.25"));
  // The origin placed at the top-left corner.
  form1_.MenuItem_AdjustMidpointClick(0);
  EXPECT_EQ(Panel(1), QStringLiteral("(%1 | %2)").arg(at.x()).arg(-at.y()));
  // A scale typed into the functions window.
  auto* scaleX = program_.FunctionsWindow().findChild<QLineEdit*>(QStringLiteral("Edit_ScaleX"));
  scaleX->setText(QStringLiteral("25"));
  program_.FunctionsWindow().Edit_ScaleExit(Axis::X);
  const Real x = static_cast<Real>(at.x() - doc_.View.Midpoint.X) / 25;
  EXPECT_EQ(Panel(0).section(QLatin1Char(' '), 0, 0),
            QStringLiteral("(") + QString::fromStdString(FormatFixed3(x)));
  // "Neu" keeping nothing: the examined expression is gone from the fourth panel at once.
  program_.ProjectWindowsUi().RunModal = [](QDialog&) { return int(QDialog::Accepted); };
  messages_.Answers = {QuestionAnswer::No};
  program_.Commands().New();
  EXPECT_EQ(doc_.ValueExpression, "");
  EXPECT_EQ(Panel(3), QString());
  EXPECT_EQ(Panel(0), QStringLiteral("(1.000 | 1.000)"));  // the view of the settings again
}

TEST_F(MainWindowTest, NarrowWindowCutsTheStatusTextsInsteadOfOverlapping) {
  doc_.ValueExpression = "Sin(x)*Cos(2*x)+Sqrt(Abs(x))";
  form1_.FormMouseMove(FromOrigin(-123, 111), Qt::NoModifier);
  form1_.SetClientSize(260, 300);
  // The status bar lays its panels out once the resize has reached it.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return form1_.width() == 260 && form1_.StatusPanel(3)->geometry().right() <= form1_.width();
  }));
  int right = 0;
  for (int i = 0; i < 4; ++i) {
    const QLabel* panel = form1_.StatusPanel(i);
    EXPECT_GE(panel->geometry().left(), right) << i;  // side by side, none over another
    right = panel->geometry().right();
  }
  EXPECT_LE(right, form1_.width());
  EXPECT_TRUE(Panel(3).startsWith(QStringLiteral("Sin(x)*Cos(2*x)+Sqrt(Abs(x)) = ")));  // kept whole
}

class FunctionsWindowInProgramTest : public MainWindowTest {
 protected:
  TForm2& Form2() { return program_.FunctionsWindow(); }
  QLineEdit* Field(const QString& name) { return Form2().findChild<QLineEdit*>(name); }
  QLineEdit* Term(int n) { return Field(QStringLiteral("Edit_Function%1").arg(n)); }
  // The functions window active with the focus in field, then text typed over its content.
  void TypeInto(QLineEdit* field, const QString& text) {
    ActivateFunctionsWindow();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
  }
  // A tool window counts as active while its parent is; wait until it is the active one.
  void ActivateFunctionsWindow() {
    Form2().activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &Form2(); }));
  }
  // The user looks at the graph: the main window becomes the active one.
  void ActivateGraph() {
    form1_.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &form1_; }));
  }
  bool Marked(int n) {
    return Term(n)->palette().color(QPalette::Base) != Form2().palette().color(QPalette::Base);
  }
};

TEST_F(FunctionsWindowInProgramTest, TypedTermIsCommittedWhenTheWindowLosesActivation) {
  const int p = 'p' - 'a';
  TypeInto(Term(p), QStringLiteral("x/2"));
  ActivateGraph();
  EXPECT_EQ(doc_.Functions[p].Term, "x/2");
  EXPECT_TRUE(doc_.Functions[p].Enabled);
  EXPECT_TRUE(doc_.Modified);
  // Drawn: at x = 2 the graph passes y = 1 in the colour of p.
  const QColor color(0xC0, 0xDC, 0xC0);
  EXPECT_EQ(form1_.Surface()->BackBuffer().pixel(FromOrigin(100, 50)), color.rgb());
  // The same recursion check as leaving the field; the term stays.
  TypeInto(Term(p), QStringLiteral("p(x)+1"));
  ActivateGraph();
  ASSERT_FALSE(messages_.Messages.empty());
  EXPECT_EQ(messages_.Messages.back().Caption, "Rekursion");
  EXPECT_EQ(doc_.Functions[p].Term, "x/2");
  // A field left untouched is not taken again: switching windows changes nothing.
  Term(p)->setText(QStringLiteral("x/2"));
  Form2().Edit_FunctionExit(p);
  doc_.Modified = false;
  const std::size_t messages = messages_.Messages.size();
  ActivateFunctionsWindow();
  Term(p)->setFocus();
  ActivateGraph();
  EXPECT_FALSE(doc_.Modified);
  EXPECT_EQ(messages_.Messages.size(), messages);
  // Constant and scale fields are taken over the same way.
  Form2().Button_ConstantsClick();
  TypeInto(Field(QStringLiteral("Edit_Constant0")), QStringLiteral("2*3"));
  ActivateGraph();
  EXPECT_EQ(doc_.Constants[0], 6);
  TypeInto(Field(QStringLiteral("Edit_ScaleY")), QStringLiteral("80"));
  ActivateGraph();
  EXPECT_EQ(doc_.View.yScale, 80);
}

TEST_F(FunctionsWindowInProgramTest, TermUndefinedEverywhereVisibleMarksItsFieldUntilItDraws) {
  const QString tip = QStringLiteral("Der Term ist im sichtbaren Bereich nirgends definiert.");
  struct Case {
    const char* term;
    bool marked;
  };
  const Case cases[] = {
      {"Sin(", true}, {"((", true}, {"Größe(x)", true}, {"ln(-1-x^2)", true},
      {"Sin(x)", false}, {"ln(x)", false},  // defined on part of the surface
      {"", false},
  };
  for (const Case& c : cases) {
    Term(0)->setText(QString::fromUtf8(c.term));
    Form2().Edit_FunctionExit(0);
    EXPECT_EQ(Marked(0), c.marked) << c.term;
    EXPECT_EQ(Term(0)->toolTip(), c.marked ? tip : QString()) << c.term;
  }
  // Undefined on the surface at scale 50 (x from -6 to 6); zoomed out it draws, and the mark
  // goes without the term being touched.
  Term(1)->setText(QStringLiteral("ln(x-10)"));
  Form2().Edit_FunctionExit(1);
  EXPECT_TRUE(Marked(1));
  form1_.OpenPopup(ScreenOf(FromOrigin(0, 0)));
  form1_.PopupMenu()->close();
  Action("MenuItem_ZoomOut4")->trigger();
  EXPECT_FALSE(Marked(1));
  EXPECT_EQ(Term(1)->toolTip(), QString());
  EXPECT_TRUE(messages_.Messages.empty());  // never a box
}

// Calls that branch below a random number are computed on every path: 2^20 per x pass the
// call bound. The graph is left undefined after the first cut-off evaluation (not one cut-off
// per column), and the row says why.
TEST_F(FunctionsWindowInProgramTest, TermCutOffByTheCallBoundIsMarkedWithTheReason) {
  for (int s = 1; s <= 20; ++s) {
    FunctionSlot& slot = doc_.Functions[static_cast<std::size_t>(s)];
    const std::string next(1, static_cast<char>('a' + s + 1));
    slot.Term = slot.EntryText = s == 20 ? std::string("x+Ran(2)") : next + "(x)+" + next + "(x)";
  }
  Term(0)->setText(QStringLiteral("b(x)"));
  Form2().Edit_FunctionExit(0);
  EXPECT_TRUE(Marked(0));
  EXPECT_TRUE(Term(0)->toolTip().startsWith(QStringLiteral("Die Auswertung des Terms wurde abgebrochen")))
      << Term(0)->toolTip().toStdString();
  Term(0)->setText(QStringLiteral("u(x)"));  // 2^5 calls
  Form2().Edit_FunctionExit(0);
  EXPECT_FALSE(Marked(0));
  EXPECT_EQ(Term(0)->toolTip(), QString());
}

TEST_F(FunctionsWindowInProgramTest, RefusedNumberWithACommaHintsAtThePoint) {
  Form2().Button_ConstantsClick();
  const QString hint = QStringLiteral("Dezimaltrennzeichen ist der Punkt: 0.5 statt 0,5");
  struct Case {
    const char* field;
    const char* text;
    bool hinted;
  };
  // Cases without a hint first: a tooltip once shown fades out only after a while.
  const Case cases[] = {
      {"Edit_Constant1", "1/0", false},       // refused, but no comma
      {"Edit_Constant1", "Max(1,2)", false},  // a comma between arguments is right
      {"Edit_Constant1", "0,5", true},
      {"Edit_ScaleX", "12,5", true},
  };
  for (const Case& c : cases) {
    QLineEdit* field = Field(QString::fromUtf8(c.field));
    field->setText(QString::fromUtf8(c.text));
    if (field->objectName() == QStringLiteral("Edit_ScaleX")) Form2().Edit_ScaleExit(Axis::X);
    else Form2().Edit_ConstantExit(1);
    EXPECT_EQ(QToolTip::isVisible() && QToolTip::text() == hint, c.hinted) << c.text;
  }
  EXPECT_EQ(doc_.Constants[1], 2);
  EXPECT_TRUE(messages_.Messages.empty());
}

}  // namespace
}  // namespace zw
