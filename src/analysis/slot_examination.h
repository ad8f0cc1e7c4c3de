#pragma once
// Examining a slot of the document: its committed term, or each member of its active family.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/analysis_result.h"
#include "document/project_document.h"
#include "engine/evaluate.h"

namespace zw {

struct SlotExamination {
  int Slot = 0;
  std::optional<int> OtherSlot;  // intersections with this slot's graph
  Real From = 0, To = 0;
  std::int64_t Columns = 600;
};

struct MemberAnalysis {
  std::optional<Real> Parameter;  // the family parameter's value; none without a family
  CurveAnalysis Result;
};

// One entry per member of an active family (in member order), else one. progress gets the
// share done of all of them.
std::vector<MemberAnalysis> ExamineSlot(const EvalEnvironment& env, const ConstantTable& constants,
                                        const SlotExamination& what,
                                        const std::atomic<bool>* cancel = nullptr,
                                        const std::function<void(double)>& progress = {});

}  // namespace zw
