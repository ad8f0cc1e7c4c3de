#include "output/qt/picture_file.h"

#include <QBuffer>
#include <QImage>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cerrno>
#include <utility>

#include "output/export_picture.h"
#include "output/qt/large_pages.h"
#include "output/qt/png_writer.h"
#include "persistence/file_replace.h"
#include "platform/qt/qt_canvas.h"

namespace zw {

namespace {

struct Picture {
  const RenderRequest& request;
  const ProjectDocument& doc;
  const EvalEnvironment& env;
};

void UnmapImage(void* info) {
  const auto* pages = static_cast<const LargePages*>(info);
  UnmapLargePages(*pages);
  delete pages;
}

// A 32-bit image in large pages where the system offers them.
QImage LargePageImage(std::int32_t width, std::int32_t height) {
  const std::size_t line = static_cast<std::size_t>(width) * 4;
  const LargePages pages = MapLargePages(line * static_cast<std::size_t>(height));
  if (pages.data == nullptr) return QImage(width, height, QImage::Format_RGB32);
  return QImage(static_cast<uchar*>(pages.data), width, height, static_cast<qsizetype>(line),
                QImage::Format_RGB32, UnmapImage, new LargePages(pages));
}

// False when the device could not be painted on.
bool Paint(QPaintDevice& device, const Picture& picture, CanvasTarget target) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  QtCanvas canvas(painter, false, target);
  DrawExportPicture(canvas, picture.request, picture.doc, picture.env);
  canvas.Flush();
  return painter.end();
}

bool EncodeBitmap(const PictureOptions& options, const Picture& picture, QBuffer& out) {
  QImage image = LargePageImage(picture.request.Width, picture.request.Height);
  if (image.isNull()) return false;
  image.fill(Qt::white);
  if (!Paint(image, picture, CanvasTarget::Pixels)) return false;
  switch (options.Format) {
    case PictureFormat::Bmp: return image.save(&out, "BMP");
    case PictureFormat::Jpeg: return image.save(&out, "JPEG", options.Quality);
    default: return EncodePng(image, out.buffer());
  }
}

bool EncodeSvg(const Picture& picture, QBuffer& out) {
  QSvgGenerator svg;
  svg.setOutputDevice(&out);
  svg.setSize(QSize(picture.request.Width, picture.request.Height));
  svg.setViewBox(QRect(0, 0, picture.request.Width, picture.request.Height));
  svg.setResolution(96);  // the CSS pixel: viewers show the picture at its pixel size
  svg.setTitle(QStringLiteral("Zeichwerk"));
  return Paint(svg, picture, CanvasTarget::Vector);
}

// One page of exactly the picture's size, one unit per point.
bool EncodePdf(const Picture& picture, QBuffer& out) {
  QPdfWriter pdf(&out);
  pdf.setCreator(QStringLiteral("Zeichwerk"));
  pdf.setResolution(72);
  pdf.setPageSize(QPageSize(QSizeF(picture.request.Width, picture.request.Height),
                            QPageSize::Point, QString(), QPageSize::ExactMatch));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  return Paint(pdf, picture, CanvasTarget::Vector);
}

}  // namespace

bool EncodePicture(const PictureOptions& options, const RenderRequest& request,
                   const ProjectDocument& doc, const EvalEnvironment& env, QByteArray& bytes) {
  QBuffer out(&bytes);
  if (!out.open(QIODevice::WriteOnly)) return false;
  const Picture picture{request, doc, env};
  switch (options.Format) {
    case PictureFormat::Svg: return EncodeSvg(picture, out);
    case PictureFormat::Pdf: return EncodePdf(picture, out);
    default: return EncodeBitmap(options, picture, out);
  }
}

void WritePictureFile(const std::string& path, const PictureOptions& options,
                      const RenderRequest& request, const ProjectDocument& doc,
                      const EvalEnvironment& env) {
  QByteArray bytes;
  if (!EncodePicture(options, request, doc, env, bytes))
    throw FileError(CannotCreateText(path, ENOMEM));
  ReplaceFile(path, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
              static_cast<std::size_t>(bytes.size()));
}

}  // namespace zw
