// zeichwerk-cli render with Qt: the picture drawn through QtCanvas on a QImage (PNG, BMP,
// JPEG), a QSvgGenerator or a QPdfWriter (vector), then written to the file.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QMessageLogContext>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/cli/cli_context.h"
#include "app/cli/cli_render_picture.h"
#include "engine/function_libraries.h"
#include "output/export_picture.h"
#include "persistence/file_error.h"
#include "platform/qt/qt_canvas.h"

namespace zw::cli {

namespace {

// Qt's notes about its environment (no runtime directory, font fallbacks) are not the
// user's business; errors still reach stderr.
void QuietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// Text and image codecs need a GUI application; headless it runs on the offscreen platform
// unless the caller chose another.
std::unique_ptr<QGuiApplication> StartGuiApplication() {
  qInstallMessageHandler(QuietQtMessages);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!platform || !*platform) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "zeichwerk-cli";
  static char* argv[] = {name, nullptr};
  auto app = std::make_unique<QGuiApplication>(argc, argv);
  std::setlocale(LC_NUMERIC, "C");  // Qt adopts the user's locale; numbers use "."
  return app;
}

struct Picture {
  const RenderRequest& request;
  const ProjectDocument& doc;
  const EvalEnvironment& env;
};

// False when the device could not be painted on.
bool Paint(QPaintDevice& device, const Picture& picture) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  QtCanvas canvas(painter);
  DrawExportPicture(canvas, picture.request, picture.doc, picture.env);
  return painter.end();
}

bool EncodeBitmap(const PictureJob& job, const Picture& picture, QBuffer& out) {
  QImage image(job.Width, job.Height, QImage::Format_RGB32);
  if (image.isNull()) return false;
  image.fill(Qt::white);
  if (!Paint(image, picture)) return false;
  const char* format = job.Format == PictureFormat::Bmp ? "BMP"
                       : job.Format == PictureFormat::Jpeg ? "JPEG"
                                                           : "PNG";
  return image.save(&out, format, job.Format == PictureFormat::Jpeg ? job.Quality : -1);
}

bool EncodeSvg(const PictureJob& job, const Picture& picture, QBuffer& out) {
  QSvgGenerator svg;
  svg.setOutputDevice(&out);
  svg.setSize(QSize(job.Width, job.Height));
  svg.setViewBox(QRect(0, 0, job.Width, job.Height));
  svg.setResolution(96);  // the CSS pixel: viewers show the picture at its pixel size
  svg.setTitle(QStringLiteral("Zeichwerk"));
  return Paint(svg, picture);
}

// One page of exactly the picture's size, one unit per point.
bool EncodePdf(const PictureJob& job, const Picture& picture, QBuffer& out) {
  QPdfWriter pdf(&out);
  pdf.setCreator(QStringLiteral("Zeichwerk"));
  pdf.setResolution(72);
  pdf.setPageSize(QPageSize(QSizeF(job.Width, job.Height), QPageSize::Point, QString(),
                            QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  return Paint(pdf, picture);
}

bool Encode(const PictureJob& job, const Picture& picture, QByteArray& bytes) {
  QBuffer out(&bytes);
  if (!out.open(QIODevice::WriteOnly)) return false;
  switch (job.Format) {
    case PictureFormat::Svg: return EncodeSvg(job, picture, out);
    case PictureFormat::Pdf: return EncodePdf(job, picture, out);
    default: return EncodeBitmap(job, picture, out);
  }
}

// Writes the whole file or reports why not; a partly written file is removed.
bool WriteFile(const std::string& path, const QByteArray& bytes, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    error = CannotCreateText(path, errno);
    return false;
  }
  const std::size_t size = static_cast<std::size_t>(bytes.size());
  bool written = std::fwrite(bytes.constData(), 1, size, file) == size;
  int failure = written ? 0 : errno;
  if (std::fclose(file) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (!written) {
    error = CannotCreateText(path, failure);
    std::remove(path.c_str());
  }
  return written;
}

}  // namespace

int WritePicture(const PictureJob& job, const ProjectDocument& doc) {
  const std::unique_ptr<QGuiApplication> app = StartGuiApplication();
  FunctionLibraries libraries;
  libraries.LoadDefault();
  WarnAboutLibraries(libraries);
  const EvalEnvironment env{&doc.Functions, &libraries};
  const RenderRequest request =
      ExportRenderRequest(doc.View, job.Surface, job.Width, job.Height, job.Keep);

  QByteArray bytes;
  if (!Encode(job, Picture{request, doc, env}, bytes)) {
    std::fprintf(stderr, "zeichwerk-cli render: the %d x %d picture could not be made\n",
                 job.Width, job.Height);
    return 1;
  }
  std::string error;
  if (!WriteFile(job.OutPath, bytes, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace zw::cli
