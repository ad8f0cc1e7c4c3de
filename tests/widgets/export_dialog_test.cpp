// TForm9 "Schaubild exportieren": opening state, the quality field, the kept-ratio sizes
// and their remembered pair, the refusals of OK, and files written in each format.
#include "output/windows/export_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "engine/function_libraries.h"
#include "recording_messages.h"

namespace zw {
namespace {

class ExportDialogTest : public ::testing::Test {
 protected:
  ExportDialogTest() : view_(doc_, &libraries_), form9_(view_, messages_) {
    libraries_.LoadDefault();
    doc_.Functions[0].Term = doc_.Functions[0].EntryText = "x^2";
    doc_.Functions[0].Enabled = true;
    view_.SetSurfaceSize(600, 400);
    form9_.AskFileName = [this](const QString& filter, const QString& extension) {
      askedFilter_ = filter;
      askedExtension_ = extension;
      return answer_;
    };
    form9_.show();
  }
  ~ExportDialogTest() override { form9_.hide(); }

  template <typename T>
  T* Find(const char* name) const {
    T* widget = form9_.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QSpinBox* Width() const { return Find<QSpinBox>("SpinEdit_Width"); }
  QSpinBox* Height() const { return Find<QSpinBox>("SpinEdit_Height"); }
  void TypeWidth(int w) {
    Width()->setValue(w);
    form9_.SpinEdit_WidthExit();
  }
  void TypeHeight(int h) {
    Height()->setValue(h);
    form9_.SpinEdit_HeightExit();
  }
  // Chooses a format (index) and a kept property, then presses OK.
  void Export(int format, const char* keep, const std::string& file) {
    Find<QComboBox>("ComboBox_Format")->setCurrentIndex(format);
    Find<QRadioButton>(keep)->setChecked(true);
    answer_ = dir_.filePath(QString::fromStdString(file)).toStdString();
    form9_.Button_OKClick();
  }

  ProjectDocument doc_;
  FunctionLibraries libraries_;
  GraphView view_;
  RecordingMessages messages_;
  TForm9 form9_;
  QTemporaryDir dir_;
  std::optional<std::string> answer_;
  QString askedFilter_, askedExtension_;
};

TEST_F(ExportDialogTest, OpensWithoutFormatOrModeAndTheSurfaceSize) {
  EXPECT_EQ(form9_.windowTitle(), QStringLiteral("Schaubild exportieren"));
  auto* format = Find<QComboBox>("ComboBox_Format");
  EXPECT_EQ(format->currentIndex(), -1);
  const QStringList items = {"Bitmap (bmp)", "JPEG (jpg)", "SVG-Vektorgrafik (svg)",
                             "PDF-Dokument (pdf)", "PNG-Bild (png)"};
  ASSERT_EQ(format->count(), items.size());
  for (int i = 0; i < items.size(); ++i) EXPECT_EQ(format->itemText(i), items[i]);
  EXPECT_EQ(Find<QSpinBox>("SpinEdit_Quality")->value(), 80);
  EXPECT_EQ(Width()->value(), 600);
  EXPECT_EQ(Height()->value(), 400);
  EXPECT_EQ(Width()->maximum(), 10240);
  EXPECT_EQ(Height()->maximum(), 7680);
  EXPECT_TRUE(Find<QCheckBox>("CheckBox_KeepRatio")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButton_KeepAxisRatio")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("RadioButton_KeepRegion")->isChecked());
  EXPECT_EQ(Find<QPushButton>("Button_Cancel")->text(), QStringLiteral("&Abbrechen"));

  // Choices made go at the next opening; the kept-ratio box keeps its state.
  format->setCurrentIndex(1);
  Find<QRadioButton>("RadioButton_KeepRegion")->setChecked(true);
  Find<QCheckBox>("CheckBox_KeepRatio")->setChecked(false);
  TypeWidth(1000);
  form9_.hide();
  form9_.show();
  EXPECT_EQ(format->currentIndex(), -1);
  EXPECT_FALSE(Find<QRadioButton>("RadioButton_KeepRegion")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox_KeepRatio")->isChecked());
  EXPECT_EQ(Width()->value(), 600);
}

TEST_F(ExportDialogTest, QualityOnlyForJpeg) {
  auto* format = Find<QComboBox>("ComboBox_Format");
  for (int i = -1; i < format->count(); ++i) {
    format->setCurrentIndex(i);
    const bool jpeg = i == 1;
    EXPECT_EQ(Find<QSpinBox>("SpinEdit_Quality")->isEnabled(), jpeg) << i;
    EXPECT_EQ(Find<QLabel>("Label_Quality1")->isEnabled(), jpeg) << i;
    EXPECT_EQ(Find<QLabel>("Label_Quality2")->isEnabled(), jpeg) << i;
  }
}

TEST_F(ExportDialogTest, KeptRatioFollowsTheRememberedPair) {
  TypeWidth(1200);
  EXPECT_EQ(Height()->value(), 800);
  Find<QCheckBox>("CheckBox_KeepRatio")->setChecked(false);
  TypeHeight(500);
  EXPECT_EQ(Width()->value(), 1200);
  Find<QCheckBox>("CheckBox_KeepRatio")->setChecked(true);
  TypeWidth(300);
  EXPECT_EQ(Height()->value(), 200);  // the pair is still 1200 x 800
  TypeHeight(7680);
  EXPECT_EQ(Width()->value(), 10240);  // 11520 clamped to the largest width
  EXPECT_EQ(form9_.RememberedSize().Width, 10240);
  EXPECT_EQ(form9_.RememberedSize().Height, 7680);
}

TEST_F(ExportDialogTest, SizesStayWithinTheLimitsAndZeroIsNeverRemembered) {
  // A surface of no height (a window shrunk to its menu): the pair starts at the smallest
  // size, so the next kept-ratio step does not divide by zero.
  view_.SetSurfaceSize(300, 0);
  form9_.hide();
  form9_.show();
  EXPECT_EQ(Height()->value(), 2);
  EXPECT_EQ(form9_.RememberedSize().Height, 2);
  TypeHeight(100);
  EXPECT_EQ(Width()->value(), 10240);  // 100 * 300 / 2, clamped
  TypeWidth(2);
  EXPECT_EQ(Height()->value(), 2);  // 2 * 100 / 10240 rounds to 0, clamped
  EXPECT_EQ(form9_.RememberedSize().Height, 2);
}

TEST_F(ExportDialogTest, OkNamesWhatIsMissingAndStaysOpen) {
  form9_.Button_OKClick();
  Find<QComboBox>("ComboBox_Format")->setCurrentIndex(0);
  form9_.Button_OKClick();
  ASSERT_EQ(messages_.Messages.size(), 2u);
  EXPECT_EQ(messages_.Messages[0].Text, "Wählen Sie das Ausgabeformat.");
  EXPECT_EQ(messages_.Messages[1].Text, "Wählen Sie die beizubehaltende Anzeigeeigenschaft.");
  for (const RecordedMessage& m : messages_.Messages) {
    EXPECT_EQ(m.Kind, "warning");
    EXPECT_EQ(m.Caption, "Ungültige oder unvollständige Angaben");
  }
  EXPECT_TRUE(askedFilter_.isEmpty());
  EXPECT_TRUE(form9_.isVisible());

  // A cancelled save dialog keeps the dialog open with its choices.
  Find<QRadioButton>("RadioButton_KeepRegion")->setChecked(true);
  answer_.reset();
  form9_.Button_OKClick();
  EXPECT_EQ(askedFilter_, QStringLiteral("Bitmap (*.bmp)"));
  EXPECT_EQ(askedExtension_, QStringLiteral("bmp"));
  EXPECT_TRUE(form9_.isVisible());
  EXPECT_EQ(Find<QComboBox>("ComboBox_Format")->currentIndex(), 0);
  EXPECT_EQ(messages_.Messages.size(), 2u);
}

TEST_F(ExportDialogTest, WritesEachFormatAtTheChosenSize) {
  const struct {
    int format;
    const char* file;
    const char* filter;
    const char* magic;
  } cases[] = {{0, "a.bmp", "Bitmap (*.bmp)", "BM"},
               {1, "a.jpg", "JPEG-Bild (*.jpg)", "\xFF\xD8\xFF"},
               {2, "a.svg", "SVG-Vektorgrafik (*.svg)", "<?xml"},
               {3, "a.pdf", "PDF-Dokument (*.pdf)", "%PDF"},
               {4, "a.png", "PNG-Bild (*.png)", "\x89PNG"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    form9_.show();
    TypeWidth(900);
    Export(c.format, "RadioButton_KeepAxisRatio", c.file);
    EXPECT_EQ(askedFilter_, QString::fromUtf8(c.filter));
    EXPECT_FALSE(form9_.isVisible());
    QFile file(dir_.filePath(c.file));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith(c.magic));
    if (c.format == 0 || c.format == 1 || c.format == 4) {
      EXPECT_EQ(QImage(dir_.filePath(c.file)).size(), QSize(900, 600));
    }
  }
  EXPECT_TRUE(messages_.Messages.empty());
}

TEST_F(ExportDialogTest, GreyBackgroundFillsTheWholeBitmap) {
  doc_.View.BackgroundColor = 0x808080;
  doc_.View.ShowXAxis = doc_.View.ShowYAxis = false;
  doc_.Functions[0].Enabled = false;
  Export(0, "RadioButton_KeepRegion", "grey.bmp");
  const QImage image(dir_.filePath("grey.bmp"));
  ASSERT_EQ(image.size(), QSize(600, 400));
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y), qRgb(128, 128, 128)) << x << "," << y;
}

TEST_F(ExportDialogTest, JpegQualityDecidesTheFileSize) {
  Find<QSpinBox>("SpinEdit_Quality")->setValue(30);
  Export(1, "RadioButton_KeepRegion", "low.jpg");
  form9_.show();
  Find<QSpinBox>("SpinEdit_Quality")->setValue(90);
  Export(1, "RadioButton_KeepRegion", "high.jpg");
  EXPECT_LT(QFileInfo(dir_.filePath("low.jpg")).size(), QFileInfo(dir_.filePath("high.jpg")).size());
}

TEST_F(ExportDialogTest, AFileThatCannotBeWrittenIsReportedAndTheDialogStaysOpen) {
  Export(4, "RadioButton_KeepRegion", "no/such/dir/a.png");
  ASSERT_EQ(messages_.Messages.size(), 1u);
  EXPECT_EQ(messages_.Messages[0].Kind, "warning");
  EXPECT_NE(messages_.Messages[0].Text.find("kann nicht erstellt werden"), std::string::npos);
  EXPECT_EQ(messages_.Messages[0].Caption, "Zeichwerk");
  EXPECT_TRUE(form9_.isVisible());

}

}  // namespace
}  // namespace zw
