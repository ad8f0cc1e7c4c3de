#pragma once
// The 24 sections of a project file over the tagged stream (file handling is elsewhere).
#include "document/project_document.h"
#include "persistence/tagged_reader.h"
#include "persistence/tagged_writer.h"

namespace zw {

// withFrames false: every animation is written without its collected frames.
void WriteProjectSections(TaggedWriter& out, const ProjectDocument& doc, bool withFrames = true);

// Reads all sections into doc, which the caller has reset before. Values outside the
// model's ranges are refused ("Ungültiger Eigenschaftswert").
void ReadProjectSections(TaggedReader& in, ProjectDocument& doc);

// Number of used difference entries (the used ones always come first).
int UsedDifferenceCount(const ProjectDocument& doc);

}  // namespace zw
