// The value table window and its export dialog, worked through their controls.
#include "tools/windows/value_table_window.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include "platform/qt/printer.h"
#include "recording_messages.h"
#include "temp_dir.h"
#include "tools/windows/value_table_export_dialog.h"

namespace zw {
namespace {

class ValueTableWindowTest : public ::testing::Test {
 protected:
  template <typename T>
  T* Find(const char* name) {
    T* found = window.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void Type(const char* field, const char* text) { Find<QLineEdit>(field)->setText(QString::fromUtf8(text)); }
  void Click(const char* button) { Find<QPushButton>(button)->click(); }
  QString Cell(int row, int column) {
    QAbstractItemModel* model = window.Grid()->model();
    return model->data(model->index(row, column)).toString();
  }
  QString Head(int column) {
    return window.Grid()->model()->headerData(column, Qt::Horizontal).toString();
  }
  void Table(std::vector<std::string> heads, std::vector<Real> xs) {
    doc.ValueTable.Expressions = std::move(heads);
    doc.ValueTable.XValues = std::move(xs);
    window.FillValueTable();
  }
  std::vector<std::string> Messages() { return messages.TakeTexts(); }

  ProjectDocument doc;
  RecordingMessages messages;
  TForm12 window{doc, nullptr, messages};
};

// A fill of some seconds (calls that bind constants are computed on every path, 2^14 per x)
// goes on beside the window: the caption says so, input is handled at once, the cells
// follow when it ends, and a new fill drops it.
TEST_F(ValueTableWindowTest, ALongFillRunsBesideTheWindowAndANewFillDropsIt) {
  window.show();
  for (int s = 1; s <= 14; ++s) {
    const std::string next(1, static_cast<char>('a' + s + 1));
    doc.Functions[static_cast<std::size_t>(s)].Term = next + "(x,0,A)+" + next + "(x,0,A)";
  }
  doc.Functions[15].Term = "x";
  std::vector<Real> xs(300);
  for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = static_cast<Real>(i);
  Table({"b(x)"}, xs);
  ASSERT_EQ(window.windowTitle(), QStringLiteral("Wertetabelle – Werte werden berechnet …"));
  EXPECT_EQ(Cell(3, 1), QString());
  QElapsedTimer answered;
  answered.start();
  bool handled = false;
  QTimer::singleShot(0, &window, [&handled] { handled = true; });
  ASSERT_TRUE(QTest::qWaitFor([&handled] { return handled; }, 1000));
  EXPECT_LT(answered.elapsed(), 100);
  ASSERT_TRUE(QTest::qWaitFor([this] { return window.windowTitle() == QStringLiteral("Wertetabelle"); },
                              60000));
  EXPECT_EQ(Cell(3, 1), QStringLiteral("49152"));  // 2^14 * 3

  Table({"b(x)"}, xs);
  ASSERT_NE(window.windowTitle(), QStringLiteral("Wertetabelle"));
  Table({"x+1"}, {1, 2});
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Wertetabelle"));
  EXPECT_EQ(Cell(1, 1), QStringLiteral("3"));
}

TEST_F(ValueTableWindowTest, AddingThroughTheFieldsShowsTheTableAndTheMessages) {
  window.show();
  EXPECT_TRUE(doc.ValueTable.Visible);
  Click("Button_AddExpression");
  QComboBox* expression = Find<QComboBox>("ComboBox_Expression");
  EXPECT_EQ(expression->count(), 26);
  // Enter as a keyboard sends it (to the combo box) and to the inner field adds it once.
  expression->setEditText(QStringLiteral("1/x"));
  QTest::keyClick(expression, Qt::Key_Return);
  EXPECT_EQ(expression->currentText(), QString());
  ASSERT_EQ(doc.ValueTable.Expressions, std::vector<std::string>{"1/x"});
  expression->setEditText(QStringLiteral("x"));
  QTest::keyClick(expression->lineEdit(), Qt::Key_Enter);
  EXPECT_EQ(doc.ValueTable.Expressions, (std::vector<std::string>{"1/x", "x"}));
  expression->setEditText(QStringLiteral("1/x"));
  Click("Button_AddExpression");
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Geben Sie zunächst den hinzuzufügenden Ausdruck an.",
                            "Der angegebene Ausdruck befindet sich bereits in der Wertetabelle."}));

  Type("Edit_OneXValue", "2");
  QTest::keyClick(Find<QLineEdit>("Edit_OneXValue"), Qt::Key_Return);
  EXPECT_EQ(Find<QLineEdit>("Edit_OneXValue")->text(), QString());
  Type("Edit_OneXValue", "1+1");
  Click("Button_AddXValue");
  EXPECT_EQ(Find<QLineEdit>("Edit_OneXValue")->text(), QStringLiteral("1+1"));  // kept to mend
  Type("Edit_xFrom", "-1");
  Type("Edit_xTo", "1");
  Type("Edit_xIncrement", "1");
  Click("Button_AddXValues");
  EXPECT_EQ(Find<QLineEdit>("Edit_xFrom")->text(), QStringLiteral("-1"));  // the button keeps them
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Der angegebene x-Wert ist bereits in der Liste vorhanden."});

  // Enter in the step field clears the three fields, after a message too.
  Type("Edit_xFrom", "5");
  Type("Edit_xTo", "4");
  QTest::keyClick(Find<QLineEdit>("Edit_xIncrement"), Qt::Key_Return);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Der zweite x-Wert ist ungültig."});
  for (const char* field : {"Edit_xFrom", "Edit_xTo", "Edit_xIncrement"})
    EXPECT_EQ(Find<QLineEdit>(field)->text(), QString()) << field;

  ASSERT_EQ(window.Grid()->model()->rowCount(), 5);  // -1, 0, 1, 2 and the empty row
  EXPECT_EQ(Head(0), QStringLiteral("x"));
  EXPECT_EQ(Head(1), QStringLiteral("1/x"));
  const QString column0[] = {"-1", "0", "1", "2", ""};
  const QString column1[] = {"-1", "nicht definiert", "1", "0.5", ""};
  for (int r = 0; r < 5; ++r) {
    EXPECT_EQ(Cell(r, 0), column0[r]);
    EXPECT_EQ(Cell(r, 1), column1[r]);
  }
}

// More than 15 digits before the point show in the general format; the tooltip and the
// export keep the exact expansion.
TEST_F(ValueTableWindowTest, HugeValuesShowTheirMagnitude) {
  Table({"10^400", "-x*10^4", "1/3"}, {1, 1e16L});
  const struct {
    int row, column;
    const char* shown;
  } cases[] = {{0, 1, "1E400"}, {0, 2, "-10000"}, {1, 2, "-1E20"}, {0, 3, "0.333333"},
               {1, 0, "1E16"}, {0, 0, "1"}};
  for (const auto& c : cases)
    EXPECT_EQ(Cell(c.row, c.column), QString::fromUtf8(c.shown)) << c.row << "," << c.column;
  QAbstractItemModel* model = window.Grid()->model();
  const QString exact = model->data(model->index(0, 1), Qt::ToolTipRole).toString();
  EXPECT_EQ(exact.size(), 400);  // the nearest 80-bit value, 9999999999999999998376...
  EXPECT_TRUE(exact.startsWith(QStringLiteral("99999999999999999983")));
}

TEST_F(ValueTableWindowTest, EditingAnXCellStartsWithTheReadBackTextAndAppendsInTheLastRow) {
  Table({"x^2"}, {0.1L, 2});
  QAbstractItemModel* model = window.Grid()->model();
  EXPECT_EQ(model->data(model->index(1, 0), Qt::EditRole).toString(), QStringLiteral("2"));
  EXPECT_EQ(model->data(model->index(2, 0), Qt::EditRole).toString(), QString());
  EXPECT_TRUE(model->flags(model->index(2, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);
  // Writing the start text back keeps the value exactly.
  const QString start = model->data(model->index(0, 0), Qt::EditRole).toString();
  EXPECT_TRUE(model->setData(model->index(0, 0), start));
  EXPECT_EQ(doc.ValueTable.XValues[0], 0.1L) << start.toStdString();
  EXPECT_TRUE(model->setData(model->index(2, 0), QStringLiteral("-3")));
  EXPECT_EQ(doc.ValueTable.XValues, (std::vector<Real>{-3, 0.1L, 2}));
  EXPECT_EQ(Cell(0, 1), QStringLiteral("9"));
  EXPECT_FALSE(model->setData(model->index(0, 0), QStringLiteral("(")));
  EXPECT_EQ(doc.ValueTable.XValues.size(), 3u);
}

TEST_F(ValueTableWindowTest, ColumnMovesTouchingTheXColumnAreUndone) {
  Table({"a", "b", "c"}, {1});
  QHeaderView* header = window.Grid()->horizontalHeader();
  header->moveSection(0, 2);  // the x column dragged to the third place
  EXPECT_EQ(header->logicalIndex(0), 0);
  header->moveSection(3, 0);  // a value column dropped at the first place
  EXPECT_EQ(header->logicalIndex(0), 0);
  EXPECT_EQ(doc.ValueTable.Expressions, (std::vector<std::string>{"a", "b", "c"}));
  doc.Modified = false;
  header->moveSection(3, 1);  // among the value columns the move stands
  EXPECT_EQ(doc.ValueTable.Expressions, (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(Head(1), QStringLiteral("c"));
  EXPECT_TRUE(doc.Modified);
}

TEST_F(ValueTableWindowTest, ContextMenuFollowsTheCellAndTogglesPoints) {
  Table({"x^2"}, {1, 2});
  int redraws = 0;  // the picture comes due once per marker toggled
  const ChangeSubscription picture = doc.Changes.Subscribe(
      {.Stage = ChangeStage::Picture,
       .Kinds = {},
       .Changed = {},
       .StepClosed = [&](const ChangeStep& step) { redraws += step.PictureDue ? 1 : 0; },
       .Saved = {}});
  auto* delCol = Find<QAction>("MenuItem_DelCol");
  auto* delRow = Find<QAction>("MenuItem_DelRow");
  auto* point = Find<QAction>("MenuItem_Point");
  struct Case {
    int row, column;
    const char* delColText;
    bool delColOn, delRowOn, pointOn;
  };
  for (const Case& c : {Case{0, 0, "Alle x-Werte löschen", true, true, false},
                        Case{1, 1, "Spalte löschen", true, true, true},
                        Case{2, 1, "Spalte löschen", true, false, false},
                        Case{-1, -1, "Spalte löschen", false, false, false}}) {
    window.PopupMenuFor(c.row, c.column);
    EXPECT_EQ(delCol->text(), QString::fromUtf8(c.delColText)) << c.row << "," << c.column;
    EXPECT_EQ(delCol->isEnabled(), c.delColOn) << c.row << "," << c.column;
    EXPECT_EQ(delRow->isEnabled(), c.delRowOn) << c.row << "," << c.column;
    EXPECT_EQ(point->isEnabled(), c.pointOn) << c.row << "," << c.column;
  }
  window.PopupMenuFor(1, 1);
  point->trigger();
  ASSERT_EQ(doc.Points.size(), 1u);
  EXPECT_EQ(doc.Points[0].X, "2");
  EXPECT_EQ(doc.Points[0].Y, "2^2");
  point->trigger();
  EXPECT_TRUE(doc.Points.empty());
  EXPECT_EQ(redraws, 2);

  window.PopupMenuFor(1, 0);
  delRow->trigger();
  EXPECT_EQ(doc.ValueTable.XValues, std::vector<Real>{1});
  EXPECT_EQ(window.Grid()->model()->rowCount(), 2);
  delCol->trigger();  // over column 0: all x values
  EXPECT_TRUE(doc.ValueTable.XValues.empty());
  window.PopupMenuFor(0, 1);
  delCol->trigger();
  EXPECT_TRUE(doc.ValueTable.Expressions.empty());
}

TEST_F(ValueTableWindowTest, HeadClickEditsTheExpression) {
  Table({"x", "2*x"}, {3});
  std::string offered;
  window.AskExpression = [&](const std::string& current) -> std::optional<std::string> {
    offered = current;
    return "x+1";
  };
  doc.Modified = false;
  window.HeadClick(2);
  EXPECT_EQ(offered, "2*x");
  EXPECT_EQ(doc.ValueTable.Expressions, (std::vector<std::string>{"x", "x+1"}));
  EXPECT_EQ(Cell(0, 2), QStringLiteral("4"));
  EXPECT_TRUE(doc.Modified);
  window.AskExpression = [](const std::string&) { return std::nullopt; };
  window.HeadClick(1);
  window.HeadClick(0);  // the x head is no expression
  EXPECT_EQ(doc.ValueTable.Expressions, (std::vector<std::string>{"x", "x+1"}));
}

// Without a mouse: Tab leaves the table for the arrow beside it, the menu key opens the menu
// of the current cell, and its "Ausdruck ändern..." does what a click on the head does.
TEST_F(ValueTableWindowTest, TheKeyboardReachesWhatTheMouseDoes) {
  Table({"x", "2*x"}, {3});
  std::string offered;
  window.AskExpression = [&](const std::string& current) -> std::optional<std::string> {
    offered = current;
    return std::nullopt;
  };
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTableView* grid = window.Grid();
  grid->setFocus();
  grid->setCurrentIndex(grid->model()->index(0, 2));
  QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
  auto* edit = Find<QAction>("MenuItem_EditExpression");
  EXPECT_TRUE(edit->isEnabled());
  auto* menu = qobject_cast<QMenu*>(edit->parent());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isVisible());
  menu->close();
  edit->trigger();
  EXPECT_EQ(offered, "2*x");
  grid->setCurrentIndex(grid->model()->index(0, 0));
  window.PopupAtCurrentCell();
  EXPECT_FALSE(edit->isEnabled());  // the x column has no expression
  menu->close();

  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Find<QPushButton>("Button_UpDown"));
}

TEST_F(ValueTableWindowTest, FoldingHidesTheLowerPartAndRestoresTheFixedSize) {
  window.show();
  auto* upDown = Find<QPushButton>("Button_UpDown");
  EXPECT_EQ(upDown->text(), QStringLiteral("\u2191"));
  upDown->click();
  EXPECT_EQ(upDown->text(), QStringLiteral("\u2193"));
  EXPECT_FALSE(Find<QWidget>("Panel_Ext")->isVisible());
  EXPECT_EQ(window.height(), TForm12::kFoldedHeight);
  upDown->click();
  EXPECT_TRUE(Find<QWidget>("Panel_Ext")->isVisible());
  EXPECT_EQ(window.size(), QSize(TForm12::kWidth, TForm12::kHeight));
  EXPECT_EQ(window.Grid()->height(), TForm12::kGridHeight);
  window.hide();
  EXPECT_FALSE(doc.ValueTable.Visible);
}

class ExportDialogTest : public ValueTableWindowTest {
 protected:
  TForm14& dialog = window.ExportDialog();
  template <typename T>
  T* In(const char* name) {
    return dialog.findChild<T*>(QString::fromUtf8(name));
  }
  test::TempDir dir;
};

// The save dialog writes sizes, dates and the file type in German, as the project dialogs do.
TEST_F(ExportDialogTest, TheSaveDialogShowsGermanFileDetails) {
  for (const TForm14::Format format : {TForm14::kText, TForm14::kSpreadsheet}) {
    bool german = false;
    QTimer::singleShot(0, [&] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(files, nullptr);
      german = files->proxyModel() != nullptr && files->testOption(QFileDialog::DontUseNativeDialog);
      files->reject();
    });
    EXPECT_FALSE(dialog.SavePath(format));
    EXPECT_TRUE(german) << format;
  }
}

TEST_F(ExportDialogTest, RefusesMissingChoicesAndWritesTheTextFile) {
  Table({"x^2", "1/x"}, {0, 2});
  std::optional<std::string> path;
  dialog.SavePath = [&](TForm14::Format) { return path; };
  dialog.show();
  EXPECT_EQ(In<QComboBox>("ComboBox_Format")->currentIndex(), -1);
  EXPECT_FALSE(In<QWidget>("GroupBox_DivChar")->isEnabled());
  dialog.Button_OKClick();
  In<QComboBox>("ComboBox_Format")->setCurrentIndex(TForm14::kText);
  EXPECT_TRUE(In<QWidget>("GroupBox_DivChar")->isEnabled());
  In<QRadioButton>("RadioButton_DivThis")->setChecked(true);
  dialog.Button_OKClick();
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Wählen Sie das Ausgabeformat.",
                                                  "Geben Sie ein Trennzeichen ein."}));
  In<QLineEdit>("Edit_DivChar")->setText(QStringLiteral(";"));
  dialog.Button_OKClick();  // the save dialog cancelled: the dialog stays
  EXPECT_TRUE(dialog.isVisible());
  path = dir / "t.txt";
  dialog.Button_OKClick();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(test::ReadText(*path), "x;x^2;1/x\r\n0;0;nicht definiert\r\n2;4;0.5\r\n");
}

TEST_F(ExportDialogTest, AFailedSaveKeepsTheOldFileAndNamesIt) {
  Table({"x"}, {1});
  for (int format : {TForm14::kText, TForm14::kSpreadsheet}) {
    const std::string path = dir / "missing/t.out";
    dialog.SavePath = [&](TForm14::Format) { return path; };
    dialog.show();
    In<QComboBox>("ComboBox_Format")->setCurrentIndex(format);
    dialog.Button_OKClick();
    ASSERT_EQ(messages.Messages.size(), 1u);
    EXPECT_EQ(messages.Messages[0].Caption, "Erzeugen der Datei fehlgeschlagen");
    EXPECT_NE(messages.Messages[0].Text.find(
                  "Die Datei konnte nicht erstellt werden. Möglicherweise wird sie von einem "
                  "anderen Programm verwendet oder ist schreibgeschützt."),
              std::string::npos);
    EXPECT_NE(messages.Messages[0].Text.find(path), std::string::npos);
    EXPECT_TRUE(dialog.isVisible());
    messages.Messages.clear();
    dialog.hide();
  }
  // The spreadsheet is written when the place is there.
  dialog.SavePath = [&](TForm14::Format) { return dir / "t.xlsx"; };
  dialog.show();
  In<QComboBox>("ComboBox_Format")->setCurrentIndex(TForm14::kSpreadsheet);
  dialog.Button_OKClick();
  EXPECT_EQ(test::XlsxCells(dir / "t.xlsx"),
            "Tabelle1|1|1|s|x\nTabelle1|1|2|s|x\nTabelle1|2|1|n|1.0\nTabelle1|2|2|n|1.0\n");
}

class PrintTest : public ValueTableWindowTest {
 protected:
  void SetUp() override {
    printer.PrintToPdf(dir / "table.pdf");
    window.ChoosePrinter = [this] {
      ++chosen;
      return &printer;
    };
    window.MainCaption = [] { return std::string("Zeichwerk - [/home/u/projekt.plt]"); };
  }
  std::string Poppler(const std::string& tool) {
    std::string out;
    test::RunCommand(tool + " " + test::Quoted(dir / "table.pdf") + " - 2>/dev/null", out);
    return out;
  }
  test::TempDir dir;
  Printer printer;
  int chosen = 0;
};

TEST_F(PrintTest, TwelveColumnsAndHundredFiftyRowsGoOverTheirPages) {
  std::vector<std::string> heads;
  for (int i = 1; i <= 12; ++i) heads.push_back("x*" + std::to_string(i));
  std::vector<Real> xs;
  for (int i = 1; i <= 150; ++i) xs.push_back(i);
  Table(heads, xs);
  printer.Device().setPageSize(QPageSize(QPageSize::A4));
  printer.Device().setPageOrientation(QPageLayout::Portrait);
  const PageMetrics page = printer.Metrics();
  const int k = (page.Width - 400) / 250 - 1;
  const int r = (page.Height - 400) / 50 - 1;
  ASSERT_GT(k, 0);
  const int pages = (12 + k - 1) / k * ((150 + r - 1) / r);
  window.Button_PrintClick();
  EXPECT_TRUE(messages.Messages.empty());

  std::string info;
  test::RunCommand("pdfinfo " + test::Quoted(dir / "table.pdf"), info);
  const std::size_t at = info.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(at + 6)), pages) << info;
  EXPECT_EQ(pages, 12);  // A4 gives K = 5 and R = 48: 3 blocks across, 4 down
  const std::string text = Poppler("pdftotext -layout");
  for (int p = 1; p <= pages; ++p)
    EXPECT_NE(text.find("Seite " + std::to_string(p) + " von " + std::to_string(pages)),
              std::string::npos) << p;
  EXPECT_NE(text.find("Zeichwerk - [/home/u/projekt.plt] - Wertetabelle"), std::string::npos);
  EXPECT_NE(text.find("x*12"), std::string::npos);
  EXPECT_NE(text.find("1800"), std::string::npos);  // 150 * 12, the last cell
}

TEST_F(PrintTest, NoValueColumnsOrTooSmallPaperStartNoJob) {
  Table({}, {1, 2});
  window.Button_PrintClick();
  EXPECT_EQ(chosen, 0);
  ASSERT_EQ(messages.Messages.size(), 1u);
  messages.Messages.clear();

  Table({"x"}, {1});
  printer.Device().setPageSize(QPageSize(QSizeF(50, 50), QPageSize::Millimeter));
  printer.Device().setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
  window.Button_PrintClick();
  EXPECT_EQ(chosen, 1);
  ASSERT_EQ(messages.Messages.size(), 1u);
  EXPECT_EQ(messages.Messages[0].Text,
            "Das Papier ist zu klein für eine Spalte und eine Zeile der Wertetabelle.");
  EXPECT_FALSE(std::filesystem::exists(dir / "table.pdf"));
}

}  // namespace
}  // namespace zw
