// The printer layer on a PDF file: page metrics in 0.1 mm, the origin at the printable
// area's top-left corner with y up, nothing drawn into the margins, a job dropped without finishing leaves nothing behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTimer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>

#include "pdf_pixels.h"
#include "platform/qt/printer.h"

namespace zw {
namespace {

class PrinterTest : public ::testing::Test {
 protected:
  PrinterTest() {
    printer_.PrintToPdf(pdf_.toStdString());
    // A4 (595 x 842 points) with margins of 36 points (12.7 mm) left and right and 72 points
    // (25.4 mm) top and bottom; PDF pages keep their margins in whole points.
    printer_.Device().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                QMarginsF(36, 72, 36, 72), QPageLayout::Point));
  }

  QTemporaryDir dir_;
  QString pdf_ = dir_.filePath("page.pdf");
  Printer printer_;
};

TEST_F(PrinterTest, PageInTenthsOfAMillimetreWithYUpFromThePrintableArea) {
  PrintJob job(printer_, "Probe");
  ASSERT_TRUE(job.Started()) << job.ErrorText();
  const PageMetrics& page = job.Metrics();
  EXPECT_EQ(page.Width, 1846);   // 210 mm - 2 x 12.7 mm
  EXPECT_EQ(page.Height, 2462);  // 297 mm - 2 x 25.4 mm
  EXPECT_EQ(page.OffsetX, 127);
  EXPECT_EQ(page.OffsetY, 254);
  EXPECT_EQ(job.PageNumber(), 1);

  // A black 10 mm square at the printable area's top-left, a 5 mm one 30 mm right and
  // 40 mm down.
  Canvas& canvas = job.Page();
  canvas.SetBrush(0x000000, BrushStyle::Solid);
  canvas.FillRect(0, 0, 100, -100);
  canvas.FillRect(300, -400, 350, -450);
  // Nothing reaches the margins.
  canvas.FillRect(-100, 100, 0, -100);
  canvas.FillRect(0, 100, 100, 0);
  ASSERT_TRUE(job.Finish()) << job.ErrorText();

  // At 254 dpi one pixel is 0.1 mm of the sheet.
  const QImage sheet = testing::RenderPdfPage(pdf_, 254);
  ASSERT_FALSE(sheet.isNull());
  ASSERT_EQ(sheet.width(), 2100);
  const auto black = [&](int x, int y) { return qGray(sheet.pixel(x, y)) < 100; };
  const int left = 127, top = 254;  // the printable area's corner on the sheet
  EXPECT_TRUE(black(left + 1, top + 1));
  EXPECT_TRUE(black(left + 98, top + 98));
  EXPECT_FALSE(black(left - 2, top + 50));
  EXPECT_FALSE(black(left + 50, top - 2));
  EXPECT_FALSE(black(left + 102, top + 50));
  EXPECT_FALSE(black(left + 50, top + 102));
  EXPECT_TRUE(black(left + 325, top + 425));
  EXPECT_FALSE(black(left + 325, top + 395));
  EXPECT_FALSE(black(left + 295, top + 425));
  EXPECT_FALSE(black(left - 50, top + 50));
  EXPECT_FALSE(black(left + 50, top - 50));
}

TEST_F(PrinterTest, TextStaysUprightAndRunsDownFromItsTopLeft) {
  PrintJob job(printer_, "Probe");
  ASSERT_TRUE(job.Started());
  Canvas& canvas = job.Page();
  canvas.SetFont("Sans", 100, 0x000000);
  canvas.SetBrush(0xFFFFFF, BrushStyle::Clear);
  canvas.TextOut(0, -500, "T");
  const TextExtent size = canvas.TextSize("T");
  ASSERT_TRUE(job.Finish());
  EXPECT_GT(size.Height, 90);
  EXPECT_LT(size.Height, 150);

  const QImage sheet = testing::RenderPdfPage(pdf_, 254);
  ASSERT_FALSE(sheet.isNull());
  // The bar of the T lies near the text's top, its stem below it: count dark pixels in the
  // upper and lower half of the text's box.
  int upper = 0, lower = 0;
  for (int y = 0; y < size.Height; ++y)
    for (int x = 0; x < size.Width; ++x)
      if (qGray(sheet.pixel(127 + x, 254 + 500 + y)) < 128) (y < size.Height / 2 ? upper : lower)++;
  EXPECT_GT(upper, 0);
  EXPECT_GT(upper, lower / 2);
  EXPECT_GT(lower, 0);
}

TEST_F(PrinterTest, AJobNotFinishedIsCancelled) {
  {
    PrintJob job(printer_, "Abgebrochen");
    ASSERT_TRUE(job.Started());
    job.Page().FillRect(0, 0, 100, -100);
  }
  const QFileInfo file(pdf_);
  EXPECT_TRUE(!file.exists() || file.size() == 0);
}

// The documents folder comes from the user's XDG folders.
class PdfProposalTest : public ::testing::Test {
 protected:
  PdfProposalTest() {
    QDir(dir_.path()).mkpath(QStringLiteral("Dokumente"));
    QDir(dir_.path()).mkpath(QStringLiteral("zuletzt"));
    QFile dirs(dir_.filePath("user-dirs.dirs"));
    EXPECT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write(QStringLiteral("XDG_DOCUMENTS_DIR=\"%1\"\n").arg(docs_).toUtf8());
    dirs.close();
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
  }
  QTemporaryDir dir_;
  QString docs_ = dir_.filePath("Dokumente");
};

TEST_F(PdfProposalTest, TheProjectsNameInTheLastFolderOrTheDocuments) {
  const QString last = dir_.filePath("zuletzt/alt.pdf");
  const struct {
    QString lastPdf;
    std::string project;
    QString proposed;
  } cases[] = {
      {{}, "/nirgends/Kurven.plt", docs_ + "/Kurven.pdf"},
      {{}, "", docs_ + "/Zeichwerk.pdf"},
      {{}, "/a/Schar 2.v1.plt", docs_ + "/Schar 2.v1.pdf"},
      {last, "/a/Kurven.plt", dir_.filePath("zuletzt/Kurven.pdf")},
      {dir_.filePath("weg/alt.pdf"), "/a/Kurven.plt", docs_ + "/Kurven.pdf"},  // folder gone
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProposedPdfPath(c.lastPdf, c.project), c.proposed) << c.project;
}

// The dialog shows the proposal (not a name built from the caption of the last job), and
// Cancel leaves the printer as it was.
TEST_F(PdfProposalTest, ThePrinterDialogProposesItAndCancelKeepsThePrinter) {
  Printer printer;
  { PrintJob job(printer, "Zeichwerk - [/nirgends/Kurven.plt]"); }
  const QPrinter::OutputFormat format = printer.Device().outputFormat();
  const QString file = printer.Device().outputFileName();
  QString shown;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) shown = name->text();
    dialog->reject();
  });
  EXPECT_FALSE(printer.Choose(nullptr, "/nirgends/Kurven.plt"));
  EXPECT_EQ(shown, docs_ + "/Kurven.pdf");
  EXPECT_EQ(printer.Device().outputFormat(), format);
  EXPECT_EQ(printer.Device().outputFileName(), file);
}

}  // namespace
}  // namespace zw
