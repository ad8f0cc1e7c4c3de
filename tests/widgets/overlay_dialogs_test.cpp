// The overlay dialogs: lines, points and differences.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QPainter>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <algorithm>

#include "dialog_test_support.h"
#include "widgets/color_swatch.h"
#include "view/windows/differences_dialog.h"
#include "view/windows/lines_dialog.h"
#include "view/windows/point_list.h"
#include "view/windows/points_dialog.h"
#include "view/sample_source.h"

namespace zw {
namespace {

// A collected frame, to tell MarkModified with and without DropFrames apart.
void CollectOneFrame(ProjectDocument& doc) {
  TAnimation animation;
  animation.Name = "A1";
  animation.FrameGraphs.resize(1);
  animation.FrameDifferences.resize(1);
  animation.FramePoints.resize(1);
  animation.FrameConstants.resize(1);
  doc.Animations.push_back(animation);
  doc.FramesCollected = true;
}

class LinesDialogTest : public DialogTest {
 protected:
  LinesDialogTest() {
    CollectOneFrame(doc_);
    form15_.show();
  }
  QListWidget* List() { return Find<QListWidget>(form15_, QStringLiteral("ListView_Lines")); }
  QLineEdit* Equation() { return Find<QLineEdit>(form15_, QStringLiteral("Edit_Equation")); }
  QCheckBox* Iterative() { return Find<QCheckBox>(form15_, QStringLiteral("CheckBox_Iterative")); }
  QPushButton* Button(const char* name) {
    return Find<QPushButton>(form15_, QString::fromUtf8(name));
  }
  QStringList Listed() {
    QStringList texts;
    for (int i = 0; i < List()->count(); ++i) texts << List()->item(i)->text();
    return texts;
  }
  void Add(const char* at, bool iterative = false) {
    Type(Equation(), QString::fromUtf8(at));
    Iterative()->setChecked(iterative);
    Button("Button_Add")->click();
  }

  TForm15 form15_{doc_, view_, messages_, colors_};
};

TEST_F(LinesDialogTest, AddsIntoTheSortedListAndRedrawsOnClose) {
  EXPECT_EQ(form15_.windowTitle(), QStringLiteral("Horizontale und vertikale Geraden"));
  EXPECT_FALSE(Button("Button_Del")->isEnabled());
  EXPECT_FALSE(Button("Button_Update")->isEnabled());
  colors_.Answers.push_back(0x0000FF);
  QTest::mouseClick(Find<ColorSwatch>(form15_, QStringLiteral("Shape_Color")), Qt::LeftButton);
  Find<QSpinBox>(form15_, QStringLiteral("SpinEdit_Width"))->setValue(3);
  Find<QComboBox>(form15_, QStringLiteral("ComboBox_PenStyle"))->setCurrentIndex(2);
  Add("3");
  Add("1");
  Add("4/2", true);
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(Listed(), (QStringList{"1", "2", "3"}));
  ASSERT_EQ(doc_.HorizontalLines.size(), 3u);
  const LineMark& three = doc_.HorizontalLines[2];
  EXPECT_EQ(Real(three.At), 3);
  EXPECT_EQ(three.Color, 0x0000FFu);
  EXPECT_EQ(three.Width, 3);
  EXPECT_EQ(three.PenStyle, 2);
  EXPECT_EQ(doc_.HorizontalLines[1].Iterative, 1);
  // After adding, the controls are reset and nothing is selected.
  EXPECT_TRUE(Equation()->text().isEmpty());
  EXPECT_EQ(Find<ColorSwatch>(form15_, QStringLiteral("Shape_Color"))->Color(), 0u);
  EXPECT_EQ(Find<QSpinBox>(form15_, QStringLiteral("SpinEdit_Width"))->value(), 0);
  EXPECT_TRUE(List()->selectedItems().isEmpty());
  EXPECT_TRUE(doc_.Modified);
  EXPECT_TRUE(doc_.FramesCollected);  // lines do not touch collected frames
  EXPECT_TRUE(doc_.VerticalLines.empty());
  EXPECT_EQ(redraws_, 0);
  Button("Button_Close")->click();
  EXPECT_EQ(redraws_, 1);
  form15_.show();
  form15_.close();
  EXPECT_EQ(redraws_, 2);
}

// A swatch that a click changes is chosen with Space as well, and says its colour in words.
TEST_F(LinesDialogTest, TheColourIsChosenFromTheKeyboardAndToldInWords) {
  auto* swatch = Find<ColorSwatch>(form15_, QStringLiteral("Shape_Color"));
  EXPECT_NE(swatch->focusPolicy() & Qt::TabFocus, 0);
  EXPECT_EQ(swatch->accessibleName(), QStringLiteral("Farbe der Geraden"));
  colors_.Answers.push_back(0x0000FF);
  QTest::keyClick(swatch, Qt::Key_Space);
  EXPECT_EQ(swatch->Color(), 0x0000FFu);
  EXPECT_EQ(swatch->accessibleDescription(), QStringLiteral("Rot"));
  struct Case {
    Color color;
    const char* words;
  };
  for (const Case& c : {Case{0xFFFFFF, "Weiß"}, Case{0x800000, "Dunkelblau"},
                        Case{0x1010F0, "etwa Rot"}, Case{0x0090FF, "etwa Orange"}}) {
    swatch->SetColor(c.color);
    EXPECT_EQ(swatch->accessibleDescription(), QString::fromUtf8(c.words)) << c.color;
  }
}

TEST_F(LinesDialogTest, SelectingShowsALineToChangeOrDelete) {
  Add("1");
  Add("2", true);
  List()->setCurrentRow(1);
  EXPECT_TRUE(Button("Button_Update")->isEnabled());
  EXPECT_EQ(Equation()->text(), QStringLiteral("2"));
  EXPECT_TRUE(Iterative()->isChecked());
  // The selected line may keep its place, with another colour.
  colors_.Answers.push_back(0x00FF00);
  QTest::mouseClick(Find<ColorSwatch>(form15_, QStringLiteral("Shape_Color")), Qt::LeftButton);
  Button("Button_Update")->click();
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_EQ(doc_.HorizontalLines[1].Color, 0x00FF00u);
  // Moved past the other line, it is listed and selected at its new place.
  Type(Equation(), QStringLiteral("-5"));
  Iterative()->setChecked(false);
  Button("Button_Update")->click();
  EXPECT_EQ(Listed(), (QStringList{"-5", "1"}));
  EXPECT_EQ(List()->currentRow(), 0);
  Button("Button_Del")->click();
  EXPECT_EQ(Listed(), (QStringList{"1"}));
  EXPECT_TRUE(Equation()->text().isEmpty());
  EXPECT_FALSE(Button("Button_Del")->isEnabled());
  // The other tab shows the other list.
  Find<QTabBar>(form15_, QStringLiteral("TabControl"))->setCurrentIndex(1);
  EXPECT_TRUE(Listed().isEmpty());
  EXPECT_EQ(Find<QLabel>(form15_, QStringLiteral("Label_Lines"))->text(),
            QStringLiteral("Bei x ="));
  EXPECT_EQ(Find<QLabel>(form15_, QStringLiteral("Label_Equation"))->text(), QStringLiteral("x ="));
  Add("0");  // a line at 0 that does not repeat
  EXPECT_EQ(doc_.VerticalLines.size(), 1u);
  EXPECT_EQ(doc_.HorizontalLines.size(), 1u);
}

TEST_F(LinesDialogTest, AChangedLineKeepsItsPositionExactlyWhenTheFieldIsUntouched) {
  for (Real at : {1.0L / 3, 1e-5L, 1.5e20L}) {
    LineMark line;
    line.At = at;
    doc_.HorizontalLines.push_back(line);
  }
  std::sort(doc_.HorizontalLines.begin(), doc_.HorizontalLines.end(),
            [](const LineMark& a, const LineMark& b) { return Real(a.At) < Real(b.At); });
  const std::vector<LineMark> stored = doc_.HorizontalLines;
  form15_.hide();
  form15_.show();
  ASSERT_EQ(List()->count(), 3);
  for (int row = 0; row < 3; ++row) {
    List()->setCurrentRow(row);
    Find<QSpinBox>(form15_, QStringLiteral("SpinEdit_Width"))->setValue(4);
    Button("Button_Update")->click();
    EXPECT_TRUE(messages_.Messages.empty()) << row;
    EXPECT_EQ(Real(doc_.HorizontalLines[row].At), Real(stored[row].At)) << row;
    EXPECT_EQ(doc_.HorizontalLines[row].Width, 4);
  }
}

TEST_F(LinesDialogTest, RefusesWithItsMessagesAndChangesNothing) {
  Add("1");
  Add("2");
  struct Case {
    const char* at;
    bool iterative;
    int selected;  // -1: "Hin&zufügen", else "Ä&ndern" of that row
    const char* text;
    const char* caption;
  };
  const char* refused = "Ungültige oder unvollständige Angaben";
  const Case cases[] = {
      {"(", false, -1, "Die angegebene Geradengleichung ist ungültig.", refused},
      {"", false, -1, "Die angegebene Geradengleichung ist ungültig.", refused},
      {"0", true, -1, "Das Intervall muss größer als 0 sein.", refused},
      {"-1", true, 0, "Das Intervall muss größer als 0 sein.", refused},
      {"2", false, -1, "Eine Gerade an der angegebenen Stelle ist bereits vorhanden.", refused},
      {"2", true, 0, "Eine Gerade an der angegebenen Stelle ist bereits vorhanden.", refused},
      // At 50 pixels per unit 0.001 repeats every 0.05 pixels.
      {"0.001", true, -1, "Der Abstand der Geraden muss mindestens ein Pixel betragen.",
       "Ungültiger Wert"},
  };
  doc_.Modified = false;
  const std::vector<std::uint8_t> before = Bytes();
  for (const Case& c : cases) {
    if (c.selected >= 0) List()->setCurrentRow(c.selected);
    Type(Equation(), QString::fromUtf8(c.at));
    Iterative()->setChecked(c.iterative);
    Button(c.selected >= 0 ? "Button_Update" : "Button_Add")->click();
    const RecordedMessage message = TakeMessage();
    EXPECT_EQ(message.Kind, "warning");
    EXPECT_EQ(message.Text, c.text) << c.at;
    EXPECT_EQ(message.Caption, c.caption);
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(Listed(), (QStringList{"1", "2"}));
    List()->clearSelection();
  }
  EXPECT_FALSE(doc_.Modified);
}

class PointsDialogTest : public DialogTest {
 protected:
  PointsDialogTest() { CollectOneFrame(doc_); }
  QComboBox* List() { return Find<QComboBox>(form20_, QStringLiteral("ComboBox_Points")); }
  QLineEdit* Edit(const char* name) { return Find<QLineEdit>(form20_, QString::fromUtf8(name)); }
  QPushButton* Button(const char* name) {
    return Find<QPushButton>(form20_, QString::fromUtf8(name));
  }
  std::vector<std::string> Xs() const {
    std::vector<std::string> xs;
    for (const TGraphPoint& point : doc_.Points) xs.push_back(point.X);
    return xs;
  }

  TForm20 form20_{doc_, view_, colors_};
};

TEST_F(PointsDialogTest, AddedPointsAreKeptInOrder) {
  form20_.show();
  EXPECT_EQ(form20_.windowTitle(), QStringLiteral("Punkte"));
  for (const char* x : {"2", "1", ""}) {
    Type(Edit("Edit_X"), QString::fromUtf8(x));
    Type(Edit("Edit_Y"), QStringLiteral("0"));
    Button("Button_Add")->click();
    EXPECT_EQ(List()->currentIndex(), -1);
    EXPECT_TRUE(Edit("Edit_X")->text().isEmpty());
    EXPECT_FALSE(Button("Button_Update")->isEnabled());
  }
  EXPECT_EQ(Xs(), (std::vector<std::string>{"", "1", "2"}));
  EXPECT_EQ(List()->count(), 3);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_FALSE(doc_.FramesCollected);  // markers are part of the frames
  const TGraphPoint& shown = doc_.Points[1];
  EXPECT_EQ(shown.Radius, 5);
  EXPECT_EQ(shown.BrushColor, 0xFFFFFFu);
  EXPECT_EQ(shown.BrushStyle, 0);
  EXPECT_TRUE(shown.PenVisible);
  EXPECT_EQ(shown.PenColor, 0u);
  EXPECT_EQ(redraws_, 0);
  Button("Button_Close")->click();
  EXPECT_EQ(redraws_, 1);
}

TEST_F(PointsDialogTest, SelectedPointIsChangedMovedAndRemoved) {
  for (const char* x : {"1", "2", "3"}) {
    TGraphPoint point;
    point.X = x;
    point.Y = "0";
    doc_.Points.push_back(point);
  }
  doc_.Points[2].Radius = 9;
  doc_.Points[2].PenVisible = false;
  form20_.show();
  EXPECT_FALSE(doc_.Modified);  // already in order
  EXPECT_TRUE(doc_.FramesCollected);
  List()->setCurrentIndex(2);
  EXPECT_EQ(Edit("Edit_X")->text(), QStringLiteral("3"));
  EXPECT_EQ(Find<QSpinBox>(form20_, QStringLiteral("SpinEdit_Radius"))->value(), 9);
  EXPECT_FALSE(Find<QCheckBox>(form20_, QStringLiteral("CheckBox_PenVisible"))->isChecked());
  EXPECT_FALSE(Find<QLabel>(form20_, QStringLiteral("Label_PenColor"))->isEnabled());
  EXPECT_FALSE(Find<ColorSwatch>(form20_, QStringLiteral("Shape_PenColor"))->isEnabled());
  Type(Edit("Edit_X"), QStringLiteral("-1"));
  colors_.Answers.push_back(0x00FFFF);
  QTest::mouseClick(Find<ColorSwatch>(form20_, QStringLiteral("Shape_BrushColor")), Qt::LeftButton);
  Button("Button_Update")->click();
  EXPECT_EQ(Xs(), (std::vector<std::string>{"-1", "1", "2"}));
  EXPECT_EQ(List()->currentIndex(), 0);
  EXPECT_EQ(doc_.Points[0].BrushColor, 0x00FFFFu);
  EXPECT_EQ(doc_.Points[0].Radius, 9);
  EXPECT_FALSE(doc_.FramesCollected);
  List()->setCurrentIndex(1);
  Button("Button_Del")->click();
  EXPECT_EQ(Xs(), (std::vector<std::string>{"-1", "2"}));
  EXPECT_EQ(List()->count(), 2);
  EXPECT_EQ(List()->currentIndex(), -1);
}

TEST_F(PointsDialogTest, ShowingSortsAndMarksWhenTheOrderChanged) {
  // A constant changed since the points were sorted.
  for (const char* x : {"A", "1"}) {
    TGraphPoint point;
    point.X = x;
    doc_.Points.push_back(point);
  }
  doc_.Constants[0] = 5;
  form20_.show();
  EXPECT_EQ(Xs(), (std::vector<std::string>{"1", "A"}));
  EXPECT_TRUE(doc_.Modified);
  EXPECT_FALSE(doc_.FramesCollected);
}

TEST_F(PointsDialogTest, CalculateReplacesTheExpressionByItsValue) {
  doc_.Constants[0] = 1.5;
  form20_.show();
  Type(Edit("Edit_X"), QStringLiteral("2*A"));
  Button("Button_CalcX")->click();
  EXPECT_EQ(Edit("Edit_X")->text(), QStringLiteral("3"));
  Type(Edit("Edit_Y"), QStringLiteral("2*("));
  Button("Button_CalcY")->click();
  EXPECT_TRUE(Edit("Edit_Y")->text().isEmpty());
  // The number written reads back as the same value.
  Type(Edit("Edit_Y"), QStringLiteral("1/3"));
  Button("Button_CalcY")->click();
  const std::optional<Real> back =
      EvaluateOrNone(view_.Environment(), Edit("Edit_Y")->text().toStdString(), doc_.Constants, 0);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, 1.0L / 3);
  EXPECT_TRUE(doc_.Points.empty());
}

TEST(PointList, ItemShowsBothCoordinatesShortenedAroundTheMiddle) {
  std::vector<TGraphPoint> points(1);
  points[0].X = std::string(200, '8');
  points[0].Y = "Sin(x)+Cos(x)+Tan(x)+Sin(x)+Cos(x)+Tan(x)+Sin(x)+Cos(x)";
  PointList list(points);
  list.setFixedWidth(330);
  // An item of the open list (as wide as the list) and the closed list's field, which ends
  // before the arrow; each in the middle of a wider picture, where text that did not fit
  // would spill out of it.
  for (const int width : {330, 290}) {
    QImage image(800, 16, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect item(235, 0, width, 16);
    {
      QPainter painter(&image);
      list.PaintItem(painter, item, points[0], false);
    }
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int inside = 0;
    for (int x = 0; x < image.width(); ++x) {
      for (int y = 0; y < image.height(); ++y) {
        if (!dark(x, y)) continue;
        EXPECT_TRUE(x >= item.left() && x <= item.right()) << x << " in " << width;
        ++inside;
      }
    }
    EXPECT_GT(inside, 100);
    // The separator "|" is the tallest glyph just right of the middle.
    const int middle = item.left() + item.width() / 2;
    int tallest = 0;
    for (int x = middle; x <= middle + 4; ++x) {
      int column = 0;
      for (int y = 0; y < image.height(); ++y) column += dark(x, y);
      tallest = std::max(tallest, column);
    }
    EXPECT_GE(tallest, 10);
  }
  // The open list is no wider than the closed one.
  list.addItem(QString::fromStdString(points[0].X + " | " + points[0].Y));
  list.show();
  list.showPopup();
  EXPECT_LE(list.view()->window()->width(), list.width());
  list.hidePopup();
}

class DifferencesDialogTest : public DialogTest {
 protected:
  DifferencesDialogTest() { CollectOneFrame(doc_); }
  QCheckBox* Check(int n) {
    return Find<QCheckBox>(form17_, QStringLiteral("CheckBox_Dif%1").arg(n));
  }
  QComboBox* Function(int n, int f) {
    return Find<QComboBox>(form17_, QStringLiteral("ComboBox_Dif%1F%2").arg(n).arg(f));
  }
  QComboBox* Style(int n) {
    return Find<QComboBox>(form17_, QStringLiteral("ComboBox_BrushStyle%1").arg(n));
  }
  void SetRow(int n, int f1, int f2, int style) {
    Check(n)->setChecked(true);
    Function(n, 1)->setCurrentIndex(f1);
    Function(n, 2)->setCurrentIndex(f2);
    Style(n)->setCurrentIndex(style);
  }
  void Ok() { Find<QPushButton>(form17_, QStringLiteral("Button_OK"))->click(); }

  TForm17 form17_{doc_, view_, messages_, colors_};
};

// The buttons stand clear of the last row and inside the dialog.
TEST_F(DifferencesDialogTest, TheButtonsKeepAGapBelowTheLastRow) {
  int rowsBottom = 0;
  for (QWidget* w : {static_cast<QWidget*>(Check(8)), static_cast<QWidget*>(Function(8, 2)),
                     static_cast<QWidget*>(Style(8))})
    rowsBottom = std::max(rowsBottom, w->geometry().bottom());
  for (const char* name : {"Button_OK", "Button_Cancel"}) {
    const QRect button = Find<QPushButton>(form17_, QString::fromUtf8(name))->geometry();
    EXPECT_GE(button.top() - rowsBottom, 8) << name;
    EXPECT_LE(button.bottom(), form17_.height() - 4) << name;
  }
}

TEST_F(DifferencesDialogTest, CheckedRowsArePackedIntoTheFirstEntries) {
  form17_.show();
  EXPECT_EQ(form17_.windowTitle(), QStringLiteral("Funktionsdifferenzen"));
  EXPECT_EQ(form17_.height(), TForm17::kClientHeight);
  ASSERT_EQ(Function(8, 2)->count(), 27);
  EXPECT_EQ(Function(8, 2)->itemText(0), QStringLiteral("0"));
  EXPECT_EQ(Function(8, 2)->itemText(26), QStringLiteral("z(x)"));
  EXPECT_EQ(Style(8)->count(), 7);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_FALSE(Check(n)->isChecked());
    EXPECT_FALSE(Function(n, 1)->isEnabled());
    EXPECT_EQ(Function(n, 1)->currentIndex(), -1);
  }
  SetRow(1, 1, 0, 3);
  EXPECT_TRUE(Function(1, 1)->isEnabled());
  SetRow(2, 2, 3, 0);
  Check(2)->setChecked(false);  // unchecked rows are left out
  SetRow(3, 3, 2, 6);
  colors_.Answers.push_back(0x445566);
  QTest::mouseClick(Find<ColorSwatch>(form17_, QStringLiteral("Shape_Dif3")), Qt::LeftButton);
  Ok();
  EXPECT_TRUE(messages_.Messages.empty());
  const DifferenceFill& first = doc_.Differences[0];
  EXPECT_EQ(first.Function1, 1);
  EXPECT_EQ(first.Function2, 0);
  EXPECT_EQ(first.BrushStyle, 3);
  EXPECT_EQ(first.Color, doc_.DefaultDifferenceColor(0));
  const DifferenceFill& second = doc_.Differences[1];
  EXPECT_EQ(second.Function1, 3);
  EXPECT_EQ(second.Function2, 2);
  EXPECT_EQ(second.BrushStyle, 6);
  EXPECT_EQ(second.Color, 0x445566u);
  for (int k = 2; k < kDifferenceCount; ++k) {
    EXPECT_FALSE(doc_.Differences[k].Used());
    EXPECT_EQ(doc_.Differences[k].Function2, kDifferenceUnused);
    EXPECT_EQ(doc_.Differences[k].BrushStyle, kDifferenceUnused);
    EXPECT_EQ(doc_.Differences[k].Color, doc_.DefaultDifferenceColor(k));
  }
  EXPECT_TRUE(doc_.Modified);
  EXPECT_FALSE(doc_.FramesCollected);
  EXPECT_EQ(redraws_, 1);
  EXPECT_FALSE(form17_.isVisible());

  form17_.show();
  EXPECT_TRUE(Check(1)->isChecked());
  EXPECT_TRUE(Check(2)->isChecked());
  EXPECT_FALSE(Check(3)->isChecked());
  EXPECT_EQ(Function(2, 1)->currentIndex(), 3);
  EXPECT_EQ(Style(2)->currentIndex(), 6);
  EXPECT_EQ(Find<ColorSwatch>(form17_, QStringLiteral("Shape_Dif2"))->Color(), 0x445566u);
  EXPECT_EQ(Style(3)->currentIndex(), -1);
}

TEST_F(DifferencesDialogTest, RefusesEqualFunctionsOrMissingChoicesAndStoresNothing) {
  struct Case {
    int f1, f2, style;
  };
  const Case cases[] = {{1, 1, 0}, {0, 0, 2}, {-1, 1, 0}, {1, -1, 0}, {1, 2, -1}};
  const std::vector<std::uint8_t> before = Bytes();
  for (const Case& c : cases) {
    form17_.show();
    SetRow(1, 1, 2, 0);  // a valid row before the refused one is not stored either
    SetRow(2, c.f1, c.f2, c.style);
    Ok();
    const RecordedMessage message = TakeMessage();
    EXPECT_EQ(message.Kind, "warning");
    EXPECT_EQ(message.Text, "Die Angaben sind ungültig.");
    EXPECT_EQ(message.Caption, "Ungültige oder unvollständige Angaben");
    EXPECT_TRUE(form17_.isVisible());
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(doc_.FramesCollected);
    Find<QPushButton>(form17_, QStringLiteral("Button_Cancel"))->click();
    EXPECT_FALSE(form17_.isVisible());
  }
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(doc_.Modified);
  EXPECT_EQ(redraws_, 0);
}

}  // namespace
}  // namespace zw
