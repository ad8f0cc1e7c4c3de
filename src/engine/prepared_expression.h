#pragma once
// One text's compiled program, looked up once and run for many x values. Run gives exactly
// what Evaluate at level 0 gives for the same text and inputs: the slots' terms and the
// libraries are read from the environment at each run, so later changes to them are seen.
//
// The handle belongs to the thread that prepared it (it pins the program in that thread's
// cache) and must neither be used nor destroyed on another thread, nor outlive that thread.
#include <string_view>
#include <utility>

#include "document/records.h"
#include "engine/compiled/cache.h"
#include "engine/flat/flat_form.h"
#include "engine/compiled/runner.h"
#include "engine/evaluate.h"

namespace zw {

class CompiledRunner;

class PreparedExpression {
 public:
  // Empty: every run is undefined.
  PreparedExpression() = default;
  // The moved-from handle is left empty.
  PreparedExpression(PreparedExpression&& other) noexcept { *this = std::move(other); }
  PreparedExpression& operator=(PreparedExpression&& other) noexcept;

  // The environment's pointers are kept: the slots and libraries must outlive the handle.
  static PreparedExpression Prepare(const EvalEnvironment& env, std::string_view text);

  // Sets undefined, then returns the value, meaningful only when undefined is false.
  // x and the family value are read in place.
  Real Run(const ConstantTable& constants, const Real& x, bool& undefined,
           char paramLetter = 0, const Real& paramValue = kNoFamilyValue) const {
    if (runner_ != nullptr && ChooseStage(*program_, 0, env_) == Stage::Flat)
      return RunFlat(*program_, env_.Libraries, constants, ParameterIndex(paramLetter),
                     paramValue, x, undefined);
    return RunTree(constants, x, undefined, paramLetter, paramValue);
  }

 private:
  // An empty handle (undefined), or a program that runs in the tree form.
  Real RunTree(const ConstantTable& constants, const Real& x, bool& undefined,
                    char paramLetter, const Real& paramValue) const;

  EvalEnvironment env_;
  CompiledRunner* runner_ = nullptr;
  ProgramCache::Handle program_;  // pinned: an eviction meanwhile does not free it
};

}  // namespace zw
