#pragma once
// Turns an expression text into its compiled form: the text is cut into pieces level by
// level exactly as the evaluation cuts it, once, and the pieces become nodes.
#include <string_view>

#include "engine/compiled/program.h"

namespace zw {

// Compiles text as an evaluation at level 0..4 (the top of the program is static depth 0).
// Evaluations nested deeper than kMaxEvalDepth are not expanded: the program aborts there.
CompiledProgram CompileExpression(std::string_view text, int level);

}  // namespace zw
