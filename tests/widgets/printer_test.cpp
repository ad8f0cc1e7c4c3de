// The printer layer on a PDF file: page metrics in 0.1 mm, the origin at the printable
// area's top-left corner with y up, nothing drawn into the margins, a job dropped without finishing leaves nothing behind.
#include <gtest/gtest.h>

#include <QFileInfo>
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

}  // namespace
}  // namespace zw
