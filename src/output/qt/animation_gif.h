#pragma once
// An animation's collected frames as an animated GIF: each frame drawn as playback shows it
// (over the coordinate system of the view, or over the frames before it when old graphs
// stay), one frame per resolution tick.
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/project_document.h"
#include "engine/evaluate.h"

namespace zw {

// width x height pixels in the view's background colour with the axes, grid, labels and
// lines, without graphs, fills or markers: what the frames of an animation are drawn over.
QImage CoordinateSystemPicture(const ProjectDocument& doc, const EvalEnvironment& env,
                               std::int32_t width, std::int32_t height);

// Writes the frames of doc.Animations[index] (collected for a surface of width x height)
// to path through a temporary file and a rename; loop: viewers start again after the last
// frame. Throws FileError with the text for the user; an animation without frames writes
// nothing and throws too.
void WriteAnimationGif(const std::string& path, const ProjectDocument& doc, std::size_t index,
                       const EvalEnvironment& env, std::int32_t width, std::int32_t height,
                       bool loop);

}  // namespace zw
