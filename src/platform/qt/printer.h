#pragma once
// The printer layer: where printed pages go (a CUPS printer or a PDF file) and one print job
// on it, whose pages are drawn through a Canvas in tenths of a millimetre with y up.
//
//   Printer& printer = ProgramPrinter();          // or a Printer of your own (tests)
//   if (!printer.Choose(parentWidget)) return;    // the printer dialog, when wanted
//   PrintJob job(printer, "Titel");
//   if (!job.Started()) { show job.ErrorText(); return; }
//   const PageMetrics& page = job.Metrics();      // printable size and offsets in 0.1 mm
//   Canvas& canvas = job.Page();                  // (0, 0) = top-left of the printable area,
//   canvas.LineTo(page.Width, -page.Height);      //   x to the right, y up (so y <= 0)
//   job.NewPage();                                // further pages; PageNumber() counts from 1
//   if (!job.Finish()) { show job.ErrorText(); }  // a job that fails is cancelled
//
// A PrintJob that goes out of scope without Finish() is cancelled, so an aborted command
// never leaves a half-sent job behind.
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/qt/qt_canvas.h"
#include "platform/y_up_canvas.h"

class QWidget;

namespace zw {

// Page quantities in 0.1 mm: the printable area's size, and its physical offsets from the
// sheet's top-left corner.
struct PageMetrics {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  std::int32_t OffsetX = 0;
  std::int32_t OffsetY = 0;
};

class Printer {
 public:
  Printer();  // the system's default printer

  // The platform's printer dialog; false when the user cancelled it. Printing to a PDF file
  // proposes the project's name (projectPath's base name, "Zeichwerk" for none) with ".pdf"
  // in the folder of the last PDF file, or else in the user's documents folder.
  bool Choose(QWidget* parent, const std::string& projectPath = {});
  // Pages go into a PDF file instead of a printer (printing to a file; tests).
  void PrintToPdf(const std::string& path);
  // The printable area as a job on this printer would have it.
  PageMetrics Metrics() const;
  // The printer's name for display; a PDF file shows its path.
  std::string Name() const;

  QPrinter& Device() { return printer_; }

 private:
  QPrinter printer_;
};

// The PDF file the printer dialog proposes (see Printer::Choose); lastPdf is the file printed
// to before, empty for none.
QString ProposedPdfPath(const QString& lastPdf, const std::string& projectPath);

// The printer the program's commands share, so a choice made in one dialog holds for the
// others. Created on first use (a QApplication must exist).
Printer& ProgramPrinter();

class PrintJob {
 public:
  PrintJob(Printer& printer, const std::string& title);
  ~PrintJob();
  PrintJob(const PrintJob&) = delete;
  PrintJob& operator=(const PrintJob&) = delete;

  bool Started() const { return started_; }
  const PageMetrics& Metrics() const { return metrics_; }
  // The current page's canvas; valid while the job runs.
  Canvas& Page() { return *page_; }
  // Starts the next page; false when the printer refused it (the job is then cancelled).
  bool NewPage();
  int PageNumber() const { return pageNumber_; }
  // Ends the job and sends it; false when it failed (the job is then cancelled).
  bool Finish();
  // Drops the job; nothing more is sent.
  void Cancel();
  // Why the job did not start or failed, in German for the user.
  const std::string& ErrorText() const { return error_; }

 private:
  QPrinter& printer_;
  QPainter painter_;
  std::unique_ptr<QtCanvas> deviceCanvas_;
  std::unique_ptr<YUpCanvas> page_;
  PageMetrics metrics_;
  bool started_ = false;
  bool running_ = false;
  int pageNumber_ = 0;
  std::string error_;
};

}  // namespace zw
