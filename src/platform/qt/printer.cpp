#include "platform/qt/printer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QStandardPaths>
#include <QPrinterInfo>
#include <cmath>

namespace zw {

namespace {

constexpr double kTenthsPerInch = 254.0;

std::int32_t Tenths(double millimetres) { return static_cast<std::int32_t>(std::lround(millimetres * 10)); }

std::int32_t PixelsToTenths(double pixels, int pixelsPerInch) {
  return static_cast<std::int32_t>(std::lround(pixels * kTenthsPerInch / pixelsPerInch));
}

PageMetrics MetricsOf(const QPrinter& printer) {
  const QRectF printable = printer.pageRect(QPrinter::Millimeter);
  const QRectF printablePixels = printer.pageRect(QPrinter::DevicePixel);
  PageMetrics page;
  page.Width = Tenths(printable.width());
  page.Height = Tenths(printable.height());
  page.OffsetX = PixelsToTenths(printablePixels.left(), printer.logicalDpiX());
  page.OffsetY = PixelsToTenths(printablePixels.top(), printer.logicalDpiY());
  return page;
}

}  // namespace

Printer::Printer() : printer_(QPrinter::HighResolution) {}

PageMetrics Printer::Metrics() const { return MetricsOf(printer_); }

QString ProposedPdfPath(const QString& lastPdf, const std::string& projectPath) {
  QString folder = lastPdf.isEmpty() ? QString() : QFileInfo(lastPdf).absolutePath();
  if (folder.isEmpty() || !QFileInfo(folder).isDir())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
  const QString base = QFileInfo(QString::fromStdString(projectPath)).completeBaseName();
  return QDir(folder).filePath((base.isEmpty() ? QStringLiteral("Zeichwerk") : base) +
                               QStringLiteral(".pdf"));
}

bool Printer::Choose(QWidget* parent, const std::string& projectPath) {
  // Left alone, the dialog builds the file name from the job title (the window caption,
  // a path in brackets), which names a folder that does not exist. The name goes to the
  // engine directly: QPrinter::setOutputFileName would switch the output to PDF.
  QPrintEngine* engine = printer_.printEngine();
  const bool toPdf = printer_.outputFormat() == QPrinter::PdfFormat;
  const QString file = printer_.outputFileName();
  engine->setProperty(QPrintEngine::PPK_OutputFileName,
                      ProposedPdfPath(toPdf ? file : QString(), projectPath));
  QPrintDialog dialog(&printer_, parent);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  if (!accepted)
    printer_.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, file);
  else if (printer_.outputFormat() == QPrinter::NativeFormat)  // pages go to the printer
    printer_.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, QString());
  return accepted;
}

void Printer::PrintToPdf(const std::string& path) {
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(QString::fromStdString(path));
}

std::string Printer::Name() const {
  if (printer_.outputFormat() == QPrinter::PdfFormat)
    return printer_.outputFileName().isEmpty() ? "Kein Drucker eingerichtet"
                                               : printer_.outputFileName().toStdString();
  return printer_.printerName().toStdString();
}

Printer& ProgramPrinter() {
  static Printer printer;
  return printer;
}

PrintJob::PrintJob(Printer& printer, const std::string& title) : printer_(printer.Device()) {
  printer_.setDocName(QString::fromStdString(title));
  const bool noPrinter = printer_.outputFormat() == QPrinter::NativeFormat
                            ? printer_.printerName().isEmpty()
                            : printer_.outputFileName().isEmpty();
  if (noPrinter) {
    error_ =
        "Es ist kein Drucker eingerichtet. Wählen Sie im Druckerdialog einen Drucker oder die "
        "Ausgabe in eine PDF-Datei.";
    return;
  }
  if (!painter_.begin(&printer_)) {
    error_ = "Der Druckauftrag konnte nicht begonnen werden.";
    return;
  }
  started_ = running_ = true;
  pageNumber_ = 1;
  metrics_ = MetricsOf(printer_);
  // The painter starts at the printable area's top-left corner in device pixels; nothing
  // lands in the margins beyond it. One page unit is 0.1 mm. The y flip happens in the
  // canvas, so texts stay upright.
  const QRectF printable = printer_.pageRect(QPrinter::DevicePixel);
  painter_.setClipRect(QRectF(0, 0, printable.width(), printable.height()));
  painter_.scale(printer_.logicalDpiX() / kTenthsPerInch, printer_.logicalDpiY() / kTenthsPerInch);
  deviceCanvas_ = std::make_unique<QtCanvas>(painter_, false, CanvasTarget::Vector);
  page_ = std::make_unique<YUpCanvas>(*deviceCanvas_);
}

PrintJob::~PrintJob() {
  if (running_) Cancel();
}

bool PrintJob::NewPage() {
  if (!running_) return false;
  deviceCanvas_->Flush();
  if (!printer_.newPage()) {
    Cancel();
    error_ = "Eine neue Seite konnte nicht begonnen werden.";
    return false;
  }
  ++pageNumber_;
  return true;
}

bool PrintJob::Finish() {
  if (!running_) return false;
  running_ = false;
  deviceCanvas_->Flush();
  const bool ended = painter_.end();
  if (!ended || printer_.printerState() == QPrinter::Error) {
    running_ = true;
    Cancel();
    error_ = "Der Druckauftrag ist fehlgeschlagen.";
    return false;
  }
  return true;
}

void PrintJob::Cancel() {
  if (!running_) return;
  running_ = false;
  printer_.abort();
  if (painter_.isActive()) painter_.end();
  // A PDF file of a dropped job would look like a finished one.
  if (printer_.outputFormat() == QPrinter::PdfFormat && !printer_.outputFileName().isEmpty())
    QFile::remove(printer_.outputFileName());
}

}  // namespace zw
