#pragma once
// Expression evaluation. Every caller goes through Evaluate (level 0); it runs a compiled
// form of the text cached by text, which gives exactly the values, undefined flags and
// order of evaluation of the text-cutting reference algorithm (EvaluateReference).
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "document/records.h"

namespace zw {

class FunctionLibraries;

// The family value of an evaluation without family parameter, kept in memory: a default
// argument of 0 would be stored afresh as an 80-bit temporary at every call.
inline constexpr Real kNoFamilyValue = 0;

// What an evaluation reads besides its arguments: the slots' committed Term and Family,
// and the two libraries. Either pointer may be null (no functions / no libraries).
struct EvalEnvironment {
  const std::array<FunctionSlot, kSlotCount>* Functions = nullptr;
  const FunctionLibraries* Libraries = nullptr;
};

// Clears undefined, then evaluates; the value is meaningful only when undefined stays false.
// This is the entry for callers that hold text; a hot loop that evaluates one text many
// times looks its program up once through PreparedExpression (prepared_expression.h).
// x and the family value are read where they lie: an 80-bit value stored for the call and
// loaded back at once would wait for the store.
Real Evaluate(const EvalEnvironment& env, std::string_view text, bool& undefined,
              const ConstantTable& constants, const Real& x, int level = 0,
              char paramLetter = 0, const Real& paramValue = kNoFamilyValue);

// Evaluations on the calling thread cut off so far because their user-function calls passed
// the call bound (calls with effects, which are not kept, each computed on every path).
std::uint64_t CallBoundCutOffs();

// The reference algorithm, cutting the text at every call; defines the behaviour.
Real EvaluateReference(const EvalEnvironment& env, std::string_view text, bool& undefined,
                       const ConstantTable& constants, Real x, int level = 0,
                       char paramLetter = 0, Real paramValue = 0);

// Evaluates one text for count x values: values[i], undefined[i] as Evaluate would give
// them for xs[i], in order of i.
void EvaluateBulk(const EvalEnvironment& env, std::string_view text,
                  const ConstantTable& constants, const Real* xs, std::size_t count,
                  char paramLetter, Real paramValue, Real* values, bool* undefined);

// EvaluateBulk for drawing: once an evaluation is cut off by the call bound (each costs up to
// kMaxUserCalls calls), the x values after it, in pieces, are left undefined instead of
// being evaluated, so a graph of such a term costs a few cut-off evaluations, not one per x.
// The first x runs alone: a cut-off there leaves all the others undefined. stop, when given,
// is asked between the pieces: once it says so, the rest is left as it was. Returns how many
// x values (from the first) have their value and flag.
std::size_t EvaluateBulkWithinCallBound(const EvalEnvironment& env, std::string_view text,
                                        const ConstantTable& constants, const Real* xs,
                                        std::size_t count, char paramLetter, Real paramValue,
                                        Real* values, bool* undefined,
                                        const std::function<bool()>* stop = nullptr);

}  // namespace zw
