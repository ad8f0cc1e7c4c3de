#pragma once
// The operations that clear parts of a project (new project, loading). The windows that show
// the data bring themselves up to date from the document afterwards.
#include "document/project_document.h"

namespace zw {

// Every constant becomes 0.
void ResetConstants(ProjectDocument& doc);
// Terms, entry texts, enabled switches and families of all slots; colours, widths and pen
// styles stay.
void ClearFunctions(ProjectDocument& doc);
// Only the x column is left: the value-table expressions are gone.
void ClearValueTableColumns(ProjectDocument& doc);
// All value-table x values are gone.
void ClearValueTableRows(ProjectDocument& doc);
// Every animation with its steps and frames; FramesCollected becomes false.
void ClearAnimations(ProjectDocument& doc);
// Both examine expressions: the status bar shows no value, the pointer follows no graph.
void ClearExamineExpressions(ProjectDocument& doc);
// Every comment (and with it every open editor).
void ClearComments(ProjectDocument& doc);

}  // namespace zw
