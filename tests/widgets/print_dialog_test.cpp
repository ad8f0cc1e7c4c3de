// TForm10 "Drucken": opening state, enabling rules, the unit-size rule and its refusals,
// and pages printed into a PDF file and turned into pixels with pdftoppm (254 dpi: one
// pixel is 0.1 mm of the sheet).
#include "output/windows/print_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "engine/function_libraries.h"
#include "pdf_pixels.h"
#include "platform/qt/printer.h"
#include "recording_messages.h"

namespace zw {
namespace {

// The sheet: A4 with margins of 36 points (12.7 mm) at the sides and 72 points (25.4 mm)
// at top and bottom, so the printable area starts 127 and 254 pixels in.
constexpr int kLeft = 127, kTop = 254, kPrintableWidth = 1846, kPrintableHeight = 2462;
constexpr Color kRed = 0x0000FF, kBlue = 0xFF0000;

class PrintDialogTest : public ::testing::Test {
 protected:
  PrintDialogTest() : view_(doc_, &libraries_), form10_(view_, printer_, messages_) {
    libraries_.LoadDefault();
    printer_.PrintToPdf(pdf_.toStdString());
    SetPageMargins(QPageSize(QPageSize::A4), QMarginsF(36, 72, 36, 72));
    doc_.View.AxisColor = kRed;
    view_.SetSurfaceSize(600, 400);
    form10_.ChoosePrinter = [this] {
      ++printerDialogs_;
      return true;
    };
    form10_.show();
  }
  ~PrintDialogTest() override { form10_.hide(); }

  void SetPageMargins(const QPageSize& size, const QMarginsF& margins) {
    printer_.Device().setPageLayout(
        QPageLayout(size, QPageLayout::Portrait, margins, QPageLayout::Point));
  }
  void AddFunction(int slot, const std::string& term, Color color = kBlue) {
    FunctionSlot& f = doc_.Functions[slot];
    f.Term = f.EntryText = term;
    f.Enabled = true;
    f.Color = color;
  }
  template <typename T>
  T* Find(const char* name) const {
    T* widget = form10_.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* XEdit() const { return Find<QLineEdit>("Edit_xUnitSize"); }
  QLineEdit* YEdit() const { return Find<QLineEdit>("Edit_yUnitSize"); }
  // Types text into an edit as a user does (the edit is then modified) and leaves it.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setText(text);
    edit->setModified(true);
    if (edit == XEdit()) form10_.Edit_xUnitSizeExit();
    else form10_.Edit_yUnitSizeExit();
  }
  QImage PrintedSheet() {
    form10_.Button_PrintClick();
    EXPECT_TRUE(messages_.Messages.empty())
        << (messages_.Messages.empty() ? "" : messages_.Messages[0].Text);
    EXPECT_FALSE(form10_.isVisible());
    return testing::RenderPdfPage(pdf_, 254);
  }

  ProjectDocument doc_;
  FunctionLibraries libraries_;
  GraphView view_;
  RecordingMessages messages_;
  QTemporaryDir dir_;
  QString pdf_ = dir_.filePath("seite.pdf");
  Printer printer_;
  TForm10 form10_;
  int printerDialogs_ = 0;
};

bool IsColour(const QImage& sheet, int x, int y, Color color) {
  const QColor c = sheet.pixelColor(x, y);
  const int r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  return std::abs(c.red() - r) < 100 && std::abs(c.green() - g) < 100 && std::abs(c.blue() - b) < 100;
}

// The sheet row (from rows first..last) where a horizontal run of colour crosses column x.
int RowOf(const QImage& sheet, int x, int first, int last, Color color) {
  for (int y = first; y <= last; ++y)
    if (IsColour(sheet, x, y, color)) return y;
  return -1;
}
int ColumnOf(const QImage& sheet, int y, int first, int last, Color color) {
  for (int x = first; x <= last; ++x)
    if (IsColour(sheet, x, y, color)) return x;
  return -1;
}

TEST_F(PrintDialogTest, OpensWithoutModeAtTenMillimetresAndEnablesByTheRules) {
  EXPECT_EQ(form10_.windowTitle(), QStringLiteral("Drucken"));
  auto* print = Find<QPushButton>("Button_Print");
  auto* setUnitSize = Find<QCheckBox>("CheckBox_SetUnitSize");
  EXPECT_FALSE(print->isEnabled());
  EXPECT_FALSE(setUnitSize->isEnabled());
  EXPECT_FALSE(setUnitSize->isChecked());
  EXPECT_FALSE(XEdit()->isEnabled());
  EXPECT_EQ(XEdit()->text(), QStringLiteral("10"));
  EXPECT_EQ(YEdit()->text(), QStringLiteral("10"));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox_Equations")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox_FileName")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox_FileName")->isEnabled());  // never saved
  EXPECT_EQ(Find<QLineEdit>("Edit_CurrentPrinter")->text(), pdf_);
  EXPECT_TRUE(Find<QLineEdit>("Edit_CurrentPrinter")->isReadOnly());

  Find<QRadioButton>("RadioButton_KeepAxisRatio")->setChecked(true);
  EXPECT_TRUE(print->isEnabled());
  EXPECT_TRUE(setUnitSize->isEnabled());
  EXPECT_FALSE(XEdit()->isEnabled());
  setUnitSize->setChecked(true);
  EXPECT_TRUE(XEdit()->isEnabled());
  EXPECT_TRUE(YEdit()->isEnabled());
  EXPECT_TRUE(Find<QWidget>("Label_yUnitSize")->isEnabled());
  Find<QRadioButton>("RadioButton_KeepRegion")->setChecked(true);
  EXPECT_TRUE(print->isEnabled());
  EXPECT_FALSE(setUnitSize->isEnabled());
  EXPECT_FALSE(XEdit()->isEnabled());

  // Opening again resets the mode and the x size, restores the boxes; a saved project may
  // print its name.
  Type(XEdit(), "25");
  Find<QCheckBox>("CheckBox_Equations")->setChecked(false);
  doc_.FileName = "/tmp/projekt.plt";
  form10_.hide();
  form10_.show();
  EXPECT_FALSE(Find<QRadioButton>("RadioButton_KeepRegion")->isChecked());
  EXPECT_FALSE(print->isEnabled());
  EXPECT_EQ(XEdit()->text(), QStringLiteral("10"));
  EXPECT_TRUE(Find<QCheckBox>("CheckBox_Equations")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("CheckBox_FileName")->isEnabled());

  form10_.Button_OptionsClick();
  EXPECT_EQ(printerDialogs_, 1);
}

TEST_F(PrintDialogTest, UnitSizesFollowTheViewsRatio) {
  Type(XEdit(), "25");
  EXPECT_EQ(form10_.yUnitSize(), 25);
  doc_.View.yScale = 100;
  Type(XEdit(), "25");
  EXPECT_EQ(form10_.yUnitSize(), 50);
  EXPECT_EQ(YEdit()->text(), QStringLiteral("50"));
  Type(YEdit(), "30");
  EXPECT_EQ(form10_.xUnitSize(), 15);
  EXPECT_EQ(XEdit()->text(), QStringLiteral("15"));

  // A third keeps all its digits while the y field is only passed through.
  Type(XEdit(), "1/3");
  const Real third = Real(1) / 3;
  EXPECT_EQ(form10_.yUnitSize(), third * 100 / 50);
  form10_.Edit_yUnitSizeExit();
  EXPECT_EQ(form10_.yUnitSize(), third * 100 / 50);
  EXPECT_EQ(form10_.xUnitSize(), third);
}

TEST_F(PrintDialogTest, OnlyFinitePositiveSizesAreTaken) {
  Type(XEdit(), "20");
  // 0 would divide by zero, a negative size would run the ticks backwards for ever, and a
  // size whose tenths of a millimetre overflow has no scale.
  for (const char* text : {"abc", "0", "-5", "2-7", "1/0", "11*10^4931", ""}) {
    SCOPED_TRACE(text);
    Type(XEdit(), QString::fromUtf8(text));
    EXPECT_EQ(form10_.xUnitSize(), 20);
    EXPECT_EQ(form10_.yUnitSize(), 20);
    EXPECT_EQ(XEdit()->text(), QStringLiteral("20"));
    Type(YEdit(), QString::fromUtf8(text));
    EXPECT_EQ(form10_.yUnitSize(), 20);
    EXPECT_EQ(YEdit()->text(), QStringLiteral("20"));
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(PrintDialogTest, RegionModePrintsExactlyTheScreensRanges) {
  // Origin at (200, 100) of 600 x 400 at 50 pixels per unit: x from -4 to 8, y from -6 to 2.
  doc_.View.Midpoint = {200, 100};
  AddFunction(0, "1");
  Find<QRadioButton>("RadioButton_KeepRegion")->setChecked(true);
  Find<QCheckBox>("CheckBox_Equations")->setChecked(false);
  const QImage sheet = PrintedSheet();
  ASSERT_FALSE(sheet.isNull());
  // The y axis a third across the printable area, the x axis a quarter down, y = 1 an
  // eighth of the height above it.
  const int axisColumn = ColumnOf(sheet, kTop + kPrintableHeight / 2, kLeft, kLeft + 1000, kRed);
  EXPECT_NEAR(axisColumn, kLeft + kPrintableWidth / 3, 3);
  const int axisRow = RowOf(sheet, kLeft + 1400, kTop, kTop + 1000, kRed);
  EXPECT_NEAR(axisRow, kTop + kPrintableHeight / 4, 3);
  const int oneRow = RowOf(sheet, kLeft + 1400, kTop, kTop + 1000, kBlue);
  EXPECT_NEAR(oneRow, kTop + kPrintableHeight / 4 - kPrintableHeight / 8, 3);
}

TEST_F(PrintDialogTest, APrintedUnitOfTenMillimetresMeasuresTenMillimetres) {
  AddFunction(0, "1");
  AddFunction(1, "1000*(x-1)", 0x00FF00);  // crosses the x axis at x = 1, nearly upright
  Find<QRadioButton>("RadioButton_KeepAxisRatio")->setChecked(true);
  Find<QCheckBox>("CheckBox_SetUnitSize")->setChecked(true);
  Type(XEdit(), "10");
  const QImage sheet = PrintedSheet();
  ASSERT_FALSE(sheet.isNull());
  const int axisColumn = ColumnOf(sheet, kTop + 200, kLeft, kLeft + kPrintableWidth, kRed);
  ASSERT_GT(axisColumn, 0);
  // Between the ticks at x = 3.5 and 4.
  const int axisRow = RowOf(sheet, axisColumn + 375, kTop, kTop + kPrintableHeight, kRed);
  ASSERT_GT(axisRow, 0);
  EXPECT_NEAR(axisRow - RowOf(sheet, axisColumn + 375, kTop, axisRow, kBlue), 100, 2);
  EXPECT_NEAR(ColumnOf(sheet, axisRow + 3, axisColumn + 20, axisColumn + 400, 0x00FF00) - axisColumn,
              100, 2);
}

TEST_F(PrintDialogTest, EquationsBelowTheSeparatorUnderThePicture) {
  AddFunction(0, "x^2");
  AddFunction(4, "2x", 0x00FF00);
  doc_.Functions[4].Width = 5;
  Find<QRadioButton>("RadioButton_KeepRegion")->setChecked(true);
  const QImage sheet = PrintedSheet();
  ASSERT_FALSE(sheet.isNull());
  // The picture is 2 x 6 mm + 2 mm shorter; the 0.5 mm separator lies at its bottom edge.
  const int separator = kTop + kPrintableHeight - 140;
  int dark = 0;
  for (int y = separator - 4; y <= separator + 4; ++y) dark += qGray(sheet.pixel(kLeft + 900, y)) < 80;
  EXPECT_GE(dark, 4);
  EXPECT_LE(dark, 7);
  // Line i has its top 1 mm + 6 mm * i below it: blue text of a, then green text of e.
  const auto coloured = [&](int top, Color color) {
    int n = 0;
    for (int y = top; y < top + 45; ++y)
      for (int x = kLeft; x < kLeft + 600; ++x) n += IsColour(sheet, x, y, color) && qGray(sheet.pixel(x, y)) < 200;
    return n;
  };
  EXPECT_GT(coloured(separator + 10, kBlue), 50);
  EXPECT_EQ(coloured(separator + 10, 0x00FF00), 0);
  EXPECT_GT(coloured(separator + 70, 0x00FF00), 50);
  EXPECT_EQ(coloured(separator + 70, kBlue), 0);
  // Nothing of the picture below the separator beyond the two lines.
  EXPECT_EQ(coloured(separator + 130, kBlue), 0);
}

TEST_F(PrintDialogTest, NoRoomForThePictureIsRefused) {
  // A5 landscape-like strip: 60 mm printable height, 10 equations take 62 mm.
  SetPageMargins(QPageSize(QSizeF(148, 80), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                 QMarginsF(28, 28, 28, 28));
  for (int n = 0; n < 10; ++n) AddFunction(n, "x+" + std::to_string(n));
  Find<QRadioButton>("RadioButton_KeepRegion")->setChecked(true);
  form10_.Button_PrintClick();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Text, kNoRoomForPictureText);
  EXPECT_EQ(messages_.Messages[0].Kind, "warning");
  EXPECT_TRUE(form10_.isVisible());
  EXPECT_FALSE(QFileInfo::exists(pdf_));

  // Without the list the page prints.
  Find<QCheckBox>("CheckBox_Equations")->setChecked(false);
  messages_.Messages.clear();
  form10_.Button_PrintClick();
  EXPECT_TRUE(messages_.Messages.empty());
  EXPECT_TRUE(QFileInfo::exists(pdf_));
}

TEST_F(PrintDialogTest, AJobThatCannotStartIsReportedAndTheDialogStaysOpen) {
  printer_.PrintToPdf(dir_.filePath("kein/ordner/seite.pdf").toStdString());
  Find<QRadioButton>("RadioButton_KeepRegion")->setChecked(true);
  form10_.Button_PrintClick();
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Kind, "warning");
  EXPECT_TRUE(form10_.isVisible());
}

}  // namespace
}  // namespace zw
