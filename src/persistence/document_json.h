#pragma once
// The whole document as JSON (the schema is in the README, section "dump").
#include <string>

#include "document/project_document.h"

namespace zw {

struct JsonOptions {
  bool RawReals = false;       // each real also as its 10 bytes in 20 hex digits
  bool CompleteFrames = false;  // the frame data itself, not only its size
};

std::string DocumentToJson(const ProjectDocument& doc, const JsonOptions& options = {});

}  // namespace zw
