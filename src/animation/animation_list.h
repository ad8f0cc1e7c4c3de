#pragma once
// The document's list of animations and the comments filed under them.
#include <cstddef>
#include <string>

#include "document/project_document.h"

namespace zw {

// Comments of animations are filed under this key with the animation's name as caption.
inline constexpr const char* kAnimationCommentKey = "Animationen";

// Index in Comments of the comment of the animation named name (exact), or -1.
int FindAnimationComment(const ProjectDocument& doc, const std::string& name);
// A renamed animation takes its comment along, unless another comment already has the new
// name (then both stay as they are).
void RenameAnimationComment(ProjectDocument& doc, const std::string& oldName,
                            const std::string& newName);
// Removes the animation (and with deleteComment its comment), marks the document modified
// without dropping frames; FramesCollected is cleared when no animation is left.
void DeleteAnimation(ProjectDocument& doc, std::size_t index, bool deleteComment);

}  // namespace zw
