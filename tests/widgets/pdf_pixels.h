#pragma once
// A PDF page turned into pixels by an external renderer (poppler's pdftoppm or Ghostscript),
// for tests that check where things landed on a printed or exported page.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zw::testing {

enum class PdfRenderer { Poppler, Ghostscript };

// The first page at dpi dots per inch; a null image when the renderer failed.
inline QImage RenderPdfPage(const QString& pdf, int dpi, PdfRenderer renderer = PdfRenderer::Poppler) {
  QTemporaryDir dir;
  const QString png = dir.filePath("page.png");
  QProcess process;
  if (renderer == PdfRenderer::Poppler) {
    process.start("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", "1", "-singlefile", pdf,
                               dir.filePath("page")});
  } else {
    process.start("gs", {"-q", "-dNOPAUSE", "-dBATCH", "-dSAFER", "-sDEVICE=png16m",
                         "-r" + QString::number(dpi), "-dFirstPage=1", "-dLastPage=1",
                         "-sOutputFile=" + png, pdf});
  }
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QImage();
  return QImage(png).convertToFormat(QImage::Format_RGB32);
}

}  // namespace zw::testing
