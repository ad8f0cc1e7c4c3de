#include "animation/animation_list.h"

namespace zw {

int FindAnimationComment(const ProjectDocument& doc, const std::string& name) {
  for (std::size_t i = 0; i < doc.Comments.size(); ++i)
    if (doc.Comments[i].Key == kAnimationCommentKey && doc.Comments[i].Caption == name)
      return static_cast<int>(i);
  return -1;
}

void RenameAnimationComment(ProjectDocument& doc, const std::string& oldName,
                            const std::string& newName) {
  if (oldName == newName || FindAnimationComment(doc, newName) >= 0) return;
  const int comment = FindAnimationComment(doc, oldName);
  if (comment >= 0) doc.Comments[comment].Caption = newName;
}

void DeleteAnimation(ProjectDocument& doc, std::size_t index, bool deleteComment) {
  if (index >= doc.Animations.size()) return;
  const ChangeHub::Action remove(doc.Changes);
  if (deleteComment) {
    const int comment = FindAnimationComment(doc, doc.Animations[index].Name);
    if (comment >= 0) {
      doc.Comments.erase(doc.Comments.begin() + comment);
      doc.Report({ChangeKind::Comments});
    }
  }
  doc.Animations.erase(doc.Animations.begin() + static_cast<std::ptrdiff_t>(index));
  if (doc.Animations.empty()) doc.FramesCollected = false;
  doc.Report({ChangeKind::Animations});
}

}  // namespace zw
