#include "output/qt/animation_gif.h"

#include <QPainter>
#include <cerrno>
#include <functional>
#include <stdexcept>

#include "animation/playback_frame.h"
#include "output/gif_encoder.h"
#include "persistence/file_error.h"
#include "persistence/file_replace.h"
#include "platform/qt/qt_canvas.h"
#include "view/plot_renderer.h"

namespace zw {
namespace {

// Hands every frame's picture to visit, in order, drawn as playback draws it.
void ForEachFramePicture(const QImage& background, const ProjectDocument& doc,
                         const TAnimation& animation,
                         const std::function<void(const QImage&)>& visit) {
  QImage picture = background.copy();
  for (std::size_t f = 0; f < animation.FrameCount(); ++f) {
    if (animation.DelOldGraphs || f == 0) picture = background.copy();
    {
      QPainter painter(&picture);
      QtCanvas canvas(painter, false);
      DrawStoredFrame(canvas, doc, animation, f, picture.width() - 1);
      canvas.Flush();
    }
    visit(picture);
  }
}

const std::uint32_t* Pixels(const QImage& image) {
  return reinterpret_cast<const std::uint32_t*>(image.constBits());
}

}  // namespace

QImage CoordinateSystemPicture(const ProjectDocument& doc, const EvalEnvironment& env,
                               std::int32_t width, std::int32_t height) {
  QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
  image.fill(QtCanvas::ToQColor(doc.View.BackgroundColor));
  QPainter painter(&image);
  QtCanvas canvas(painter, false);
  RenderRequest request;
  request.Width = width;
  request.Height = height;
  request.Intricacy = 100;
  request.xScale = doc.View.xScale;
  request.yScale = doc.View.yScale;
  request.DirectEvaluation = true;
  request.DrawGraphs = false;
  request.SurfaceWidth = width;
  request.SurfaceHeight = height;
  PlotRenderer(canvas, request, doc, env, nullptr);
  canvas.Flush();
  return image;
}

void WriteAnimationGif(const std::string& path, const ProjectDocument& doc, std::size_t index,
                       const EvalEnvironment& env, std::int32_t width, std::int32_t height,
                       bool loop) {
  const TAnimation& animation = doc.Animations.at(index);
  if (animation.FrameCount() == 0)
    throw FileError("Die Animation \"" + animation.Name + "\" hat keine gesammelten Bilder.");
  const QImage background = CoordinateSystemPicture(doc, env, width, height);
  // The pictures are made in memory; so is the file (giflib fails only when that runs out).
  if (background.isNull() || background.bytesPerLine() != background.width() * 4)
    throw FileError(CannotCreateText(path, ENOMEM));
  const std::size_t pixels = static_cast<std::size_t>(background.width()) *
                             static_cast<std::size_t>(background.height());
  // Two passes over the frames, which are cheap to draw: the colours first, then the file,
  // so that no more than one picture is held at a time.
  GifPalette palette;
  ForEachFramePicture(background, doc, animation,
                      [&](const QImage& picture) { palette.Add(Pixels(picture), pixels); });
  palette.Finish();
  std::vector<std::uint8_t> bytes;
  try {
    GifEncoder encoder(background.width(), background.height(), palette,
                       GifDelayOfMilliseconds(animation.Resolution), loop);
    ForEachFramePicture(background, doc, animation,
                        [&](const QImage& picture) { encoder.AddFrame(Pixels(picture)); });
    bytes = encoder.Finish();
  } catch (const std::runtime_error&) {
    throw FileError(CannotCreateText(path, ENOMEM));
  }
  ReplaceFile(path, bytes.data(), bytes.size());
}

}  // namespace zw
