#include "analysis/slot_examination.h"

#include "analysis/curve_analysis.h"
#include "view/curves.h"

namespace zw {

std::vector<MemberAnalysis> ExamineSlot(const EvalEnvironment& env, const ConstantTable& constants,
                                        const SlotExamination& what,
                                        const std::atomic<bool>* cancel,
                                        const std::function<void(double)>& progress) {
  const FunctionSlot& slot = (*env.Functions)[what.Slot];
  AnalysisInput input;
  input.Env = env;
  input.Constants = &constants;
  input.Curve.Term = slot.Term;
  if (what.OtherSlot) input.Other = CurveTerm{(*env.Functions)[*what.OtherSlot].Term};
  input.From = what.From;
  input.To = what.To;
  input.Columns = what.Columns;
  input.Cancel = cancel;

  std::vector<MemberAnalysis> results;
  if (!slot.Family.Active) {
    input.Progress = progress;
    results.push_back({std::nullopt, AnalyseCurve(input)});
    return results;
  }
  const std::vector<Real> members = FamilyMemberValues(slot.Family);
  for (std::size_t k = 0; k < members.size(); ++k) {
    if (cancel != nullptr && cancel->load()) break;
    input.Curve.ParamLetter = slot.Family.Parameter;
    input.Curve.ParamValue = members[k];
    if (progress) {
      const double done = static_cast<double>(k), all = static_cast<double>(members.size());
      input.Progress = [&progress, done, all](double share) { progress((done + share) / all); };
    }
    results.push_back({members[k], AnalyseCurve(input)});
  }
  return results;
}

}  // namespace zw
