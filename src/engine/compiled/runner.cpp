// The evaluator of compiled programs. Values travel as return values, not through memory;
// steps decide their faults from their values (step.h), so the fenv flags are
// never read or cleared here. Programs without calls run in their flat form when their
// nesting stays within the bound.
#include "engine/compiled/runner.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/flat/flat_form.h"
#include "engine/compiled/library_call.h"
#include "engine/compiled/step.h"
#include "engine/reference/function_call.h"

namespace zw {

namespace {

const FunctionFamily kNoFamily;

void SetNone(Real* slot, bool none) { reinterpret_cast<std::uint8_t*>(slot)[10] = none; }

// Memory reserved for one call's arguments (and bound constants), given back on leaving.
class ArenaScope {
 public:
  explicit ArenaScope(ValueArena& arena) : arena_(arena) {}
  ~ArenaScope() {
    if (reserved_) arena_.Release(mark_);
  }
  ArenaScope(const ArenaScope&) = delete;
  ArenaScope& operator=(const ArenaScope&) = delete;

  Real* Reserve(std::size_t count) {
    ValueArena::Mark mark;
    Real* slots = arena_.Reserve(count, mark);
    if (!reserved_) mark_ = mark;
    reserved_ = true;
    return slots;
  }

 private:
  ValueArena& arena_;
  ValueArena::Mark mark_;
  bool reserved_ = false;
};

// Runs of one program with the same inputs but x and the guard.
class ProgramRun {
 public:
  ProgramRun(CompiledRunner& runner, CompiledProgram& program, const RunInputs& in)
      : runner_(runner), program_(program), in_(in), depthLimit_(kMaxEvalDepth - in.Base) {}

  Real RunAt(const Real& x, EvalGuard& guard, bool& undefined) {
    x_ = &x;
    guard_ = &guard;
    stop_ = kRunning;
    const Real result = Value(program_.Root);
    undefined = stop_ != kRunning || !Passed(program_.EndMark);
    return result;
  }

 private:
  enum Stop : std::uint8_t { kRunning, kFailed, kAborted };

  // Leaves are read in place, without a call: the x87 registers do not survive calls, so a
  // value held across one is stored and loaded again.
  Real Value(const Operand& operand) {
    switch (operand.Kind) {
      case OperandKind::X: return *x_;
      case OperandKind::Imm: return operand.Imm;
      case OperandKind::Letter:
        return operand.Letter == in_.ParamIndex ? *in_.ParamValue
                                                : (*in_.Constants)[operand.Letter];
      case OperandKind::Node: break;
      case OperandKind::Constant:  // flat forms only
      case OperandKind::Slot: return 0;
    }
    return NodeValue(operand.Node);
  }

  [[gnu::noinline]] Real NodeValue(std::int32_t index) {
    const Node& node = program_.Nodes[static_cast<std::size_t>(index)];
    switch (node.Kind) {
      case NodeKind::Sequence: return Sequence(node);
      case NodeKind::Call: return Call(node);
      case NodeKind::Fail: break;
    }
    if (Passed(node.Mark)) stop_ = kFailed;
    return 0;
  }

  // Whether the evaluation may go on past a mark: past the nesting bound it aborts.
  bool Passed(std::int32_t mark) {
    if (mark <= depthLimit_) return true;
    guard_->Admit(in_.Base + mark);
    stop_ = kAborted;
    return false;
  }

  Real Fail() {
    stop_ = kFailed;
    return 0;
  }

  Real Sequence(const Node& node) {
    const Item* item = program_.Items.data() + node.Begin;
    const Item* const end = program_.Items.data() + node.End;
    Real result = Value(item->Value);
    if (stop_ != kRunning) return 0;
    for (++item; item != end; ++item) {
      const Real value = Value(item->Value);
      if (stop_ != kRunning || !Passed(item->Mark)) return 0;
      const bool defined = item->Integral ? RaiseByValue(result, item->Magnitude, item->Negative)
                                          : CombineByValue(node.Level, result, value);
      if (!defined) return Fail();
    }
    return result;
  }

  Real Call(const Node& node) {
    if (!Passed(node.Mark)) return 0;
    const auto count = static_cast<std::size_t>(node.End - node.Begin);
    ArenaScope memory(runner_.Arena());
    // One slot more in front: the header the libraries expect before the first element.
    Real* const args = memory.Reserve(count + 1) + 1;
    const Argument* argument = program_.Arguments.data() + node.Begin;
    for (std::size_t k = 0; k < count; ++k, ++argument) {
      const Real value = Value(argument->Value);
      if (stop_ == kRunning) Passed(argument->EndMark);
      if (stop_ == kAborted) return 0;
      const bool none = stop_ == kFailed;
      stop_ = kRunning;
      args[k] = none ? 0 : value;
      SetNone(&args[k], none);
    }
    if (!Passed(node.CallMark)) return 0;
    int slot = -1;
    if (node.Slot >= 0 &&
        IsUserFunctionCall(*in_.Env, program_.Names[static_cast<std::size_t>(node.Name)],
                           count, slot))
      return CallUser(node, slot, args, count, memory);
    const LibraryFunction fn = ResolveCall(program_, node.Name, in_.Env->Libraries);
    if (fn == nullptr) return Fail();
    if (program_.Symbols[static_cast<std::size_t>(node.Name)].Effects) runner_.Memo().NoteEffect();
    bool failed = false;
    const Real result = CallInPlace(fn, args, count, failed);
    if (failed || std::isnan(result)) return Fail();
    return result;
  }

  Real CallUser(const Node& node, int slot, const Real* args, std::size_t count,
                ArenaScope& memory) {
    if (guard_->Aborted()) {
      stop_ = kAborted;
      return 0;
    }
    CallMemo& memo = runner_.Memo();
    const std::int32_t base = in_.Base + node.Depth + 1;
    // The call's key when it may be kept: one or two defined arguments, the evaluation's
    // own constants.
    CallMemo::Key key;
    const bool memoizable = count <= 2 && in_.Constants == memo.Constants() &&
                            !ArgumentNone(args[0]) && (count == 1 || !ArgumentNone(args[1]));
    if (memoizable) {
      key.Slot = static_cast<std::uint8_t>(slot);
      key.Count = static_cast<std::uint8_t>(count);
      std::memcpy(key.X, &args[0], sizeof key.X);
      if (count == 2) std::memcpy(key.Parameter, &args[1], sizeof key.Parameter);
      const CallMemo::Entry* kept = memo.Find(key);
      if (kept != nullptr && base + kept->Span <= kMaxEvalDepth) {
        memo.NoteDepth(base + kept->Span);
        if (kept->Undefined) stop_ = kFailed;
        return kept->Value;
      }
    }
    if (!guard_->AdmitUserCall()) {
      stop_ = kAborted;
      return 0;
    }
    const FunctionSlot* called = in_.Env->Functions ? &(*in_.Env->Functions)[slot] : nullptr;
    ConstantTable* bound = count >= 3 ? new (memory.Reserve(kConstantCount)) ConstantTable : nullptr;
    UserCallBinding binding;
    const bool bindable =
        BindUserCall(called ? called->Family : kNoFamily, reinterpret_cast<const TFValue*>(args),
                     count, *in_.Constants, bound, binding);
    if (!bindable) return Fail();
    ProgramCache::Handle term =
        runner_.Cache().GetTerm(slot, called ? std::string_view(called->Term) : std::string_view());
    // x is the first argument, the family value the second (when bound), read in place.
    static const Real kZero = 0;
    const RunInputs inner{in_.Env, guard_, binding.Constants, &args[0],
                          ParameterIndex(binding.ParamLetter), count == 2 ? &args[1] : &kZero,
                          in_.Base + node.Depth + 1};
    bool undefined = false;
    const bool outerEffects = memo.TakeEffects();
    const std::int32_t outerDeepest = memo.TakeDeepest();
    const Real result = runner_.Run(*term, inner, undefined);
    if (memoizable && !memo.Effects() && !guard_->Aborted())
      memo.Store(key, result, undefined, std::max(memo.Deepest(), base) - base);
    memo.Restore(outerEffects, outerDeepest);
    if (undefined) stop_ = guard_->Aborted() ? kAborted : kFailed;
    return result;
  }

  static bool ArgumentNone(const Real& slot) {
    return reinterpret_cast<const std::uint8_t*>(&slot)[10] != 0;
  }

  CompiledRunner& runner_;
  CompiledProgram& program_;
  const RunInputs& in_;
  const int depthLimit_;
  const Real* x_ = nullptr;
  EvalGuard* guard_ = nullptr;
  Stop stop_ = kRunning;
};

}  // namespace

namespace {

// Kept out of CompiledRunner::Run: the native frame it holds would otherwise sit on the stack
// of every nested call of the tree form, which recurses to the nesting bound.
[[gnu::noinline]] Real RunFlatStage(CallMemo& memo, CompiledProgram& program,
                                    const RunInputs& in, bool& undefined) {
  memo.NoteDepth(in.Base + program.FlatMaxDepth);
  // The calls it holds count towards the bound as the tree form's would.
  if (program.InlinedCalls != 0 && !in.Guard->AdmitUserCalls(program.InlinedCalls)) {
    undefined = true;
    return 0;
  }
  if (program.FlatEffects) memo.NoteEffect();
  return RunFlat(program, in.Env->Libraries, *in.Constants, in.ParamIndex, *in.ParamValue,
                 *in.X, undefined);
}

}  // namespace

Real CompiledRunner::Run(CompiledProgram& program, const RunInputs& in, bool& undefined) {
  if (ChooseStage(program, in.Base, *in.Env) == Stage::Flat)
    return RunFlatStage(memo_, program, in, undefined);
  memo_.NoteDepth(in.Base + program.MaxDepth);
  ProgramRun run(*this, program, in);
  return run.RunAt(*in.X, *in.Guard, undefined);
}

Real CompiledRunner::RunTopLevel(CompiledProgram& program, const RunInputs& in, const Real& x,
                                 bool& undefined) {
  if (ChooseStage(program, in.Base, *in.Env) == Stage::Flat)
    return RunFlat(program, in.Env->Libraries, *in.Constants, in.ParamIndex, *in.ParamValue, x,
                   undefined);
  ProgramRun run(*this, program, in);
  EvalGuard guard;
  memo_.Begin(in.Constants);
  return run.RunAt(x, guard, undefined);
}

void CompiledRunner::RunTopLevel(CompiledProgram& program, const RunInputs& in, const Real* xs,
                                 std::size_t count, Real* values, bool* undefined) {
  const Stage stage = ChooseStage(program, in.Base, *in.Env, true);
  if (stage == Stage::FlatBlocks)
    return RunFlatBulk(program, *in.Constants, in.ParamIndex, *in.ParamValue, xs, count, values,
                       undefined);
  if (stage == Stage::Flat) {
    for (std::size_t i = 0; i < count; ++i)
      values[i] = RunFlat(program, in.Env->Libraries, *in.Constants, in.ParamIndex,
                          *in.ParamValue, xs[i], undefined[i]);
    return;
  }
  ProgramRun run(*this, program, in);
  for (std::size_t i = 0; i < count; ++i) {
    EvalGuard guard;
    memo_.Begin(in.Constants);
    values[i] = run.RunAt(xs[i], guard, undefined[i]);
  }
}

CompiledRunner& MakeThreadRunner() {
  thread_local CompiledRunner runner;  // destroyed with the thread
  threadRunner = &runner;
  return runner;
}

}  // namespace zw
