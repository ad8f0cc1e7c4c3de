// The evaluator of compiled programs. Values travel as return values, not through memory.
// Faults of the steps are not tested step by step: the fault flags stay raised until the
// scope they belong to is tested (the end of the evaluation or of an argument), and before
// anything that could not be undone (a call, the nesting bound); a scope whose flags are
// raised by then has failed at the step that raised them, as it would have at that step.
// NaN results and zero divisors are tested at every step, exactly.
#include "engine/compiled_runner.h"

#include <cmath>
#include <new>

#include "engine/compiled_faults.h"
#include "engine/function_call.h"
#include "engine/power.h"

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

  bool RunAt(Real x, EvalGuard& guard, Real& value) {
    x_ = x;
    guard_ = &guard;
    stop_ = kRunning;
    const Real result = Value(program_.Root);
    if (stop_ != kRunning || !Passed(program_.EndMark)) return false;
    value = result;
    return true;
  }

 private:
  enum Stop : std::uint8_t { kRunning, kFailed, kAborted };

  Real Value(const Operand& operand) {
    switch (operand.Kind) {
      case OperandKind::X: return x_;
      case OperandKind::Imm: return operand.Imm;
      case OperandKind::Letter:
        return operand.Letter == in_.ParamIndex ? in_.ParamValue
                                                : (*in_.Constants)[operand.Letter];
      case OperandKind::Node: break;
    }
    const Node& node = program_.Nodes[static_cast<std::size_t>(operand.Node)];
    switch (node.Kind) {
      case NodeKind::Sequence: return Sequence(node);
      case NodeKind::Call: return Call(node);
      case NodeKind::Fail: break;
    }
    if (Passed(node.Mark)) stop_ = kFailed;
    return 0;
  }

  // Whether the evaluation may go on past a mark: past the nesting bound it aborts, unless
  // its scope had already failed by a fault before it got that deep.
  bool Passed(std::int32_t mark) {
    if (mark <= depthLimit_) return true;
    if (FaultRaised()) {
      stop_ = kFailed;
      return false;
    }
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
      switch (node.Level) {
        case 0: result = result + value; break;
        case 1: result = result - value; break;
        case 2: result = result * value; break;
        case 3:
          if (value == 0) return Fail();
          result = result / value;
          break;
        default: result = Power(result, value); break;
      }
      if (std::isnan(result)) return Fail();
    }
    return result;
  }

  Real Call(const Node& node) {
    if (!Passed(node.Mark)) return 0;
    if (node.Test && FaultRaised()) return Fail();  // the calling scope failed before it
    const auto count = static_cast<std::size_t>(node.End - node.Begin);
    ArenaScope memory(runner_.Arena());
    Real* const args = memory.Reserve(count);
    const Argument* argument = program_.Arguments.data() + node.Begin;
    for (std::size_t k = 0; k < count; ++k, ++argument) {
      const Real value = Value(argument->Value);
      if (stop_ == kRunning) Passed(argument->EndMark);
      if (stop_ == kAborted) return 0;
      bool none = false;
      if (stop_ == kFailed) {
        TakeFault();
        none = true;
      } else if (argument->Test) {
        none = TakeFault();
      }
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
    const LibraryFunction fn = runner_.Resolve(program_, node.Name, in_.Env->Libraries);
    if (fn == nullptr) return Fail();
    bool failed = false;
    const Real result =
        FunctionLibraries::Call(fn, reinterpret_cast<const TFValue*>(args), count, failed);
    TakeFault();  // whatever the library raised is its own affair
    if (failed || std::isnan(result)) return Fail();
    return result;
  }

  Real CallUser(const Node& node, int slot, const Real* args, std::size_t count,
                ArenaScope& memory) {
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
    if (count >= 3) TakeFault();  // the comparisons of the index pairs are no steps
    if (!bindable) return Fail();
    ProgramCache::Handle term =
        runner_.Cache().GetTerm(slot, called ? std::string_view(called->Term) : std::string_view());
    const RunInputs inner{in_.Env, guard_, binding.Constants, binding.X,
                          ParameterIndex(binding.ParamLetter), binding.ParamValue,
                          in_.Base + node.Depth + 1};
    Real result = 0;
    if (!runner_.Run(*term, inner, result)) {
      stop_ = guard_->Aborted() ? kAborted : kFailed;
      TakeFault();
      return 0;
    }
    // A fault of the term makes the call undefined; either way the flags are clear after it.
    if (term->EndsDirty && TakeFault()) return Fail();
    return result;
  }

  CompiledRunner& runner_;
  CompiledProgram& program_;
  const RunInputs& in_;
  const int depthLimit_;
  Real x_ = 0;
  EvalGuard* guard_ = nullptr;
  Stop stop_ = kRunning;
};

}  // namespace

int ParameterIndex(char paramLetter) {
  const int c = static_cast<unsigned char>(paramLetter);
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return -1;
}

LibraryFunction CompiledRunner::Resolve(CompiledProgram& program, int name,
                                        const FunctionLibraries* libs) {
  SymbolMemo& memo = program.Symbols[static_cast<std::size_t>(name)];
  if (memo.Libraries == libs && memo.Stamp == stamp_) return memo.Function;
  const std::string_view written = program.Names[static_cast<std::size_t>(name)];
  const bool user = !written.empty() && written[0] == '_';
  memo.Function = libs == nullptr ? nullptr
                                  : libs->Find(user ? LibraryKind::User : LibraryKind::Builtin,
                                               user ? written.substr(1) : written);
  memo.Libraries = libs;
  memo.Stamp = stamp_;
  return memo.Function;
}

bool CompiledRunner::Run(CompiledProgram& program, const RunInputs& in, Real& value) {
  ProgramRun run(*this, program, in);
  return run.RunAt(in.X, *in.Guard, value);
}

void CompiledRunner::RunTopLevel(CompiledProgram& program, const RunInputs& in, const Real* xs,
                                 std::size_t count, Real* values, bool* undefined) {
  ProgramRun run(*this, program, in);
  const bool withSse = program.HasCalls || program.HasPower;
  if (!program.HasCalls) {
    // Without effects: the flags are tested once for all x, and only when they show a fault
    // (or flags left by the caller) is every x run again and tested on its own.
    for (std::size_t i = 0; i < count; ++i) {
      EvalGuard guard;
      undefined[i] = !run.RunAt(xs[i], guard, values[i]);
    }
    if (!FaultRaised(withSse)) return;
    ClearFlags();
    for (std::size_t i = 0; i < count; ++i) {
      EvalGuard guard;
      const bool ok = run.RunAt(xs[i], guard, values[i]);
      undefined[i] = TakeFault(withSse) || !ok;
    }
    return;
  }
  TakeFault();  // flags raised before the evaluation are none of its faults
  for (std::size_t i = 0; i < count; ++i) {
    EvalGuard guard;
    const bool ok = run.RunAt(xs[i], guard, values[i]);
    // A failed run may have stopped before the test that would have cleared the flags.
    undefined[i] = ((program.EndsDirty || !ok) && TakeFault()) || !ok;
  }
}

CompiledRunner& ThreadRunner() {
  thread_local CompiledRunner runner;
  return runner;
}

}  // namespace zw
