// zeichwerk-cli render with Qt: the picture file written as the image export writes it.
#include <QGuiApplication>
#include <QMessageLogContext>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/cli/cli_context.h"
#include "app/cli/cli_render_picture.h"
#include "engine/function_libraries.h"
#include "output/qt/animation_gif.h"
#include "output/export_scale.h"
#include "output/qt/picture_file.h"
#include "persistence/file_error.h"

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

}  // namespace

int WritePicture(const PictureJob& job, const ProjectDocument& doc) {
  const std::unique_ptr<QGuiApplication> app = StartGuiApplication();
  FunctionLibraries libraries;
  libraries.LoadDefault();
  WarnAboutLibraries(libraries);
  const EvalEnvironment env{&doc.Functions, &libraries};
  const RenderRequest request =
      ExportRenderRequest(doc.View, job.Surface, job.Width, job.Height, job.Keep);

  try {
    WritePictureFile(job.OutPath, PictureOptions{job.Format, job.Quality}, request, doc, env);
  } catch (const FileError& error) {
    return Failure("render", error.what());
  }
  // A picture that left family members out says so, as the status bar does on screen.
  const std::string notice = PictureWorkNotice(PlannedPictureWork(request, doc));
  if (!notice.empty()) std::fprintf(stderr, "zeichwerk-cli render: %s\n", notice.c_str());
  return 0;
}

int WriteAnimationPicture(const std::string& outPath, const ProjectDocument& doc,
                          std::size_t index, SurfaceSize surface,
                          const EvalEnvironment& env) {
  const std::unique_ptr<QGuiApplication> app = StartGuiApplication();
  try {
    WriteAnimationGif(outPath, doc, index, env, surface.Width, surface.Height, true);
  } catch (const FileError& error) {
    return Failure("collect", error.what());
  }
  return 0;
}

}  // namespace zw::cli
