// The window "Kurvendiskussion" in the program: opened from the menu and from the graph's
// context menu, its results, a row click centring the view, the temporary markers, the
// markers adopted as one undo step, copying, recomputing after changes and refused ranges.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/main_window.h"
#include "app/undo_commands.h"
#include "document/numbers.h"
#include "persistence/project_file.h"
#include "recording_messages.h"
#include "tools/windows/curve_examination_window.h"
#include "view/view_geometry.h"

namespace zw {
namespace {

class CurveExaminationTest : public ::testing::Test {
 protected:
  CurveExaminationTest()
      : program_(&messages_, dir_.filePath("Settings.ini").toStdString(),
                 dir_.filePath("state").toStdString()),
        form1_(program_.MainWindow()),
        doc_(program_.Document()),
        window_(program_.CurveExamination()) {
    form1_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&form1_));
    SetTerm(0, "x^3/4-x");
    program_.Undo().Check();
  }

  void SetTerm(int slot, const std::string& term) {
    doc_.Functions[slot].Term = doc_.Functions[slot].EntryText = term;
    doc_.Functions[slot].Enabled = true;
    doc_.Report({ChangeKind::Term, slot});
  }
  QAction* Item(const char* name) { return form1_.findChild<QAction*>(QString::fromUtf8(name)); }
  template <typename T>
  T* Control(const char* name) { return window_.findChild<T*>(QString::fromUtf8(name)); }
  void WaitForResults() {
    QTRY_VERIFY_WITH_TIMEOUT(!window_.Computing() && !window_.Rows().empty(), 10000);
    QCoreApplication::processEvents();  // the results arrive queued
    QTRY_VERIFY_WITH_TIMEOUT(window_.Table()->rowCount() > 0, 5000);
  }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = window_.Table()->item(row, column);
    return item != nullptr ? item->text() : QString();
  }
  int RowOf(const QString& text) const {
    for (int r = 0; r < window_.Table()->rowCount(); ++r)
      if (Cell(r, 0) == text) return r;
    return -1;
  }
  std::vector<std::string> ZeroTexts() const {
    std::vector<std::string> texts;
    for (int r = RowOf(QStringLiteral("Nullstellen (") + QString::number(ZeroCount()) + ")") + 1;
         r > 0 && r < window_.Table()->rowCount() && !Cell(r, 1).isEmpty(); ++r)
      texts.push_back(Cell(r, 1).toStdString());
    return texts;
  }
  int ZeroCount() const {
    int count = 0;
    for (const ExaminationRow& row : window_.Rows()) {
      if (row.What == ExaminationRow::Type::Heading && row.Label.rfind("Nullstellen", 0) == 0) {
        count = std::stoi(row.Label.substr(row.Label.find('(') + 1));
        break;
      }
    }
    return count;
  }

  QTemporaryDir dir_;
  RecordingMessages messages_;
  ZeichwerkApplication program_;
  TForm1& form1_;
  ProjectDocument& doc_;
  CurveExaminationWindow& window_;
};

TEST_F(CurveExaminationTest, MenuItemShowsTheResultsOfTheVisibleRange) {
  Item("MenuItem_ExamineCurves")->trigger();
  ASSERT_TRUE(window_.isVisible());
  EXPECT_EQ(window_.windowTitle(), QStringLiteral("Kurvendiskussion"));
  EXPECT_LE((window_.geometry().center() - form1_.geometry().center()).manhattanLength(), 4);
  WaitForResults();
  EXPECT_EQ(Control<QLineEdit>("Edit_From")->text(), QStringLiteral("-6"));
  EXPECT_EQ(Control<QLineEdit>("Edit_To")->text(), QStringLiteral("6"));
  EXPECT_EQ(ZeroTexts(), (std::vector<std::string>{"-2", "0", "2"}));
  const int maxima = RowOf(QStringLiteral("Hochpunkte (1)"));
  ASSERT_GE(maxima, 0);
  EXPECT_EQ(Cell(maxima + 1, 1), QStringLiteral("-1.15470053837925"));
  // The full value on hover, in the form that reads back exactly.
  const Real x = window_.Rows()[maxima + 1].Values[0];
  EXPECT_EQ(window_.Table()->item(maxima + 1, 1)->toolTip().toStdString(), FormatReadBack(x));
  const int area = RowOf(QStringLiteral("Betrag"));
  ASSERT_GE(area, 0);
  EXPECT_EQ(Cell(area, 1), QStringLiteral("130"));
  for (const char* name : {"ComboBox_Function", "ComboBox_Other", "Edit_From", "Edit_To",
                           "Table_Results", "Button_Copy", "Button_Adopt", "CheckBox_Mark"})
    EXPECT_FALSE(Control<QWidget>(name)->accessibleName().isEmpty()) << name;

  // "Kopieren": every row, the numbers exact.
  window_.Button_CopyClick();
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied.rfind("Nullstellen (3)\n\t-2\t0\n", 0), 0u) << copied;
  std::string cell = "\t";
  cell += FormatReadBack(x);
  cell += '\t';
  EXPECT_NE(copied.find(cell), std::string::npos);
  EXPECT_EQ(ReadNumber(FormatReadBack(x)), x);
}

TEST_F(CurveExaminationTest, RowClickCentresTheViewOnThePoint) {
  window_.Open(0);
  WaitForResults();
  const int row = RowOf(QStringLiteral("Tiefpunkte (1)")) + 1;
  const ExaminationRow& minimum = window_.Rows()[row];
  const QRect cell = window_.Table()->visualItemRect(window_.Table()->item(row, 1));
  QTest::mouseClick(window_.Table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
  const SurfaceSize surface = program_.View().Surface();
  EXPECT_EQ(WorldToPixelX(doc_.View, minimum.Values[0]), surface.Width / 2);
  EXPECT_EQ(WorldToPixelY(doc_.View, minimum.Values[1]), surface.Height / 2);
  EXPECT_TRUE(doc_.Modified);
}

TEST_F(CurveExaminationTest, MarkersAreTemporaryAndAdoptingIsOneUndoStep) {
  window_.Open(0);
  WaitForResults();
  Control<QCheckBox>("CheckBox_Mark")->setChecked(true);
  // Three zeros, the two extrema and the inflection point.
  EXPECT_EQ(program_.View().TemporaryMarks().size(), 6u);
  EXPECT_TRUE(doc_.Points.empty());

  const std::vector<std::uint8_t> before = SaveProjectBytes(doc_);
  doc_.Modified = false;
  Control<QPushButton>("Button_Adopt")->click();
  program_.Undo().Check();
  // The zero at 0 and the inflection point there are one marker.
  ASSERT_EQ(doc_.Points.size(), 5u);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(ReadNumber(doc_.Points[1].X), window_.Rows()[RowOf("Hochpunkte (1)") + 1].Values[0]);
  EXPECT_EQ(Item("MenuItem_Undo")->text(), QStringLiteral("Rückgängig: Punkte"));
  Item("MenuItem_Undo")->trigger();
  EXPECT_TRUE(doc_.Points.empty());
  EXPECT_EQ(SaveProjectBytes(doc_), before);
  Item("MenuItem_Redo")->trigger();
  EXPECT_EQ(doc_.Points.size(), 5u);
  // Adopting again adds nothing twice.
  Control<QPushButton>("Button_Adopt")->click();
  EXPECT_EQ(doc_.Points.size(), 5u);
  EXPECT_EQ(messages_.TakeTexts(),
            (std::vector<std::string>{"Alle diese Punkte sind bereits als Punkte vorhanden."}));

  window_.close();
  EXPECT_TRUE(program_.View().TemporaryMarks().empty());
}

TEST_F(CurveExaminationTest, RecomputesWhenTheTermAConstantOrTheRangeChanges) {
  window_.Open(0);
  WaitForResults();
  SetTerm(0, "x^2-A");
  doc_.Constants[0] = 4;
  doc_.Report({ChangeKind::Constant, 0});
  QTRY_COMPARE_WITH_TIMEOUT(ZeroTexts(), (std::vector<std::string>{"-2", "2"}), 10000);
  // A constant the term does not use leaves the results alone.
  doc_.Constants[1] = 5;
  doc_.Report({ChangeKind::Constant, 1});
  EXPECT_FALSE(window_.Computing());

  QLineEdit* from = Control<QLineEdit>("Edit_From");
  from->setText(QStringLiteral("0"));
  from->setModified(true);
  window_.RangeEdited();
  QTRY_COMPARE_WITH_TIMEOUT(ZeroTexts(), (std::vector<std::string>{"2"}), 10000);
  Control<QPushButton>("Button_VisibleRange")->click();
  QTRY_COMPARE_WITH_TIMEOUT(ZeroTexts(), (std::vector<std::string>{"-2", "2"}), 10000);

  // Refused ranges change nothing and say why.
  for (const char* text : {"7", "1/0"}) {
    from->setText(QString::fromUtf8(text));
    from->setModified(true);
    window_.RangeEdited();
    ASSERT_EQ(messages_.Messages.size(), 1u) << text;
    EXPECT_EQ(messages_.Messages[0].Caption, kInvalidInputCaption);
    messages_.Messages.clear();
    EXPECT_FALSE(window_.Computing());
  }
}

TEST_F(CurveExaminationTest, ALongRunShowsItsProgressAndCanBeCancelled) {
  // Each value of c takes a hundred sines: the examination takes many seconds.
  std::string b, c;
  for (int k = 0; k < 10; ++k) {
    b += (k ? "+a(x+" : "a(x+") + std::to_string(k) + ")";
    c += (k ? "+b(x+" : "b(x+") + std::to_string(k) + ")";
  }
  SetTerm(0, "Sin(100000x)");
  SetTerm(1, b);
  SetTerm(2, c);
  window_.Open(2);
  EXPECT_TRUE(window_.Computing());  // Open came back while the work goes on
  QTRY_VERIFY_WITH_TIMEOUT(Control<QPushButton>("Button_Cancel")->isVisible(), 5000);
  EXPECT_TRUE(Control<QWidget>("ProgressBar_Examination")->isVisible());
  ASSERT_TRUE(window_.Computing());
  Control<QPushButton>("Button_Cancel")->click();
  EXPECT_FALSE(window_.Computing());
  EXPECT_FALSE(Control<QWidget>("ProgressBar_Examination")->isVisible());
  QTest::qWait(50);
  EXPECT_TRUE(window_.Rows().empty());
}

TEST_F(CurveExaminationTest, ContextMenuOffersTheGraphUnderThePointer) {
  SetTerm(1, "x/2+1");
  const ViewSettings& view = doc_.View;
  // On a(x) at x = 1 (y = -0.75), then far from every graph.
  const QPoint onA(WorldToPixelX(view, 1), WorldToPixelY(view, -0.75L) + 2);
  form1_.OpenPopup(form1_.Surface()->SurfaceToScreen(onA));
  EXPECT_TRUE(Item("MenuItem_ExamineCurve")->isEnabled());
  EXPECT_EQ(form1_.PopupSlot(), 0);
  form1_.PopupMenu()->close();
  Item("MenuItem_ExamineCurve")->trigger();
  ASSERT_TRUE(window_.isVisible());
  WaitForResults();
  EXPECT_EQ(ZeroTexts(), (std::vector<std::string>{"-2", "0", "2"}));

  const QPoint onB(WorldToPixelX(view, 4), WorldToPixelY(view, 3));
  form1_.OpenPopup(form1_.Surface()->SurfaceToScreen(onB));
  EXPECT_EQ(form1_.PopupSlot(), 1);
  form1_.PopupMenu()->close();
  form1_.OpenPopup(form1_.Surface()->SurfaceToScreen(QPoint(WorldToPixelX(view, 4), 5)));
  EXPECT_FALSE(Item("MenuItem_ExamineCurve")->isEnabled());
  form1_.PopupMenu()->close();
}

}  // namespace
}  // namespace zw
