#include "persistence/reset_operations.h"

namespace zw {

void ResetConstants(ProjectDocument& doc) { doc.Constants.fill(0); }

void ClearFunctions(ProjectDocument& doc) {
  for (FunctionSlot& slot : doc.Functions) {
    slot.Term.clear();
    slot.EntryText.clear();
    slot.Enabled = false;
    slot.Family = FunctionFamily{};
  }
}

void ClearValueTableColumns(ProjectDocument& doc) { doc.ValueTable.Expressions.clear(); }

void ClearValueTableRows(ProjectDocument& doc) { doc.ValueTable.XValues.clear(); }

void ClearAnimations(ProjectDocument& doc) {
  doc.Animations.clear();
  doc.FramesCollected = false;
}

void ClearExamineExpressions(ProjectDocument& doc) {
  doc.ValueExpression.clear();
  doc.FollowExpression.clear();
}

void ClearComments(ProjectDocument& doc) { doc.Comments.clear(); }

}  // namespace zw
