// The interpreter of compiled programs. Faults of the steps are not tested step by step:
// the x87 flags stay raised until the scope they belong to is tested (the end of the
// evaluation or of an argument), and before anything that could not be undone (a library
// call, an argument list, the nesting bound); a scope whose flags are raised by then has
// failed at the step that raised them, as it would have at that step. NaN results and zero
// divisors are tested at every step, exactly.
#include "engine/compiled_runner.h"

#include <cmath>
#include <new>

#include "engine/compiled_faults.h"
#include "engine/function_call.h"
#include "engine/power.h"

namespace zw {

namespace {

void SetNone(Real* slot, bool none) { reinterpret_cast<std::uint8_t*>(slot)[10] = none; }

const FunctionFamily kNoFamily;

}  // namespace

int ParameterIndex(char paramLetter) {
  const int c = static_cast<unsigned char>(paramLetter);
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return -1;
}

LibraryFunction CompiledRunner::Resolve(CompiledProgram& program, int name,
                                        const FunctionLibraries* libs) {
  SymbolMemo& memo = program.Symbols[name];
  if (memo.Libraries == libs && memo.Stamp == stamp_) return memo.Function;
  const std::string_view written = program.Names[name];
  const bool user = !written.empty() && written[0] == '_';
  memo.Function = libs == nullptr ? nullptr
                                  : libs->Find(user ? LibraryKind::User : LibraryKind::Builtin,
                                               user ? written.substr(1) : written);
  memo.Libraries = libs;
  memo.Stamp = stamp_;
  return memo.Function;
}

bool CompiledRunner::CallUser(const Instr& call, int slot, Real* args, const RunInputs& in,
                              Real& value) {
  const FunctionSlot* called = in.Env->Functions ? &(*in.Env->Functions)[slot] : nullptr;
  ValueArena::Mark mark;
  ConstantTable* bound = nullptr;
  if (call.B >= 3) bound = new (arena_.Reserve(kConstantCount, mark)) ConstantTable;
  UserCallBinding binding;
  const bool admitted =
      BindUserCall(called ? called->Family : kNoFamily, reinterpret_cast<const TFValue*>(args),
                   static_cast<std::size_t>(call.B), *in.Constants, bound, binding);
  TakeFault();  // the binding's comparisons are no steps
  bool ok = false;
  if (admitted) {
    ProgramCache::Handle term = cache_.GetTerm(slot, called ? called->Term : std::string_view());
    const RunInputs inner{in.Env, in.Guard, binding.Constants, binding.X,
                          ParameterIndex(binding.ParamLetter), binding.ParamValue,
                          in.Base + call.C + 1};
    ok = Run(*term, inner, value);
  }
  if (bound != nullptr) arena_.Release(mark);
  return ok;
}

bool CompiledRunner::Run(CompiledProgram& program, const RunInputs& in, Real& value) {
  ValueArena::Mark mark;
  Real* const base = arena_.Reserve(static_cast<std::size_t>(program.MaxStack) + 1, mark);
  Real* sp = base;  // past the values in memory
  Real acc = 0;     // the top value
  const Instr* const code = program.Code.data();
  const int depthLimit = kMaxEvalDepth - in.Base;
  const Real x = in.X;
  const ConstantTable& constants = *in.Constants;
  const int paramIndex = in.ParamIndex;
  const Real paramValue = in.ParamValue;
  auto letter = [&](int index) { return index == paramIndex ? paramValue : constants[index]; };
  bool ok = false;
  for (const Instr* ip = code;; ++ip) {
    Real right;
    switch (ip->op) {
      case Op::PushImm:
        if (ip->Spill) *sp++ = acc;
        acc = ip->Imm;
        continue;
      case Op::PushX:
        if (ip->Spill) *sp++ = acc;
        acc = x;
        continue;
      case Op::PushLetter:
        if (ip->Spill) *sp++ = acc;
        acc = letter(ip->Letter);
        continue;

#define ZW_STEP(NAME, OPERATION)                                      \
  case Op::NAME: right = acc; acc = *--sp; goto NAME##Step;           \
  case Op::NAME##X: right = x; goto NAME##Step;                       \
  case Op::NAME##Imm: right = ip->Imm; goto NAME##Step;               \
  case Op::NAME##Letter: right = letter(ip->Letter); goto NAME##Step; \
  NAME##Step : OPERATION;                                             \
    if (std::isnan(acc)) goto failed;                                 \
    continue;

      ZW_STEP(Add, acc = acc + right)
      ZW_STEP(Sub, acc = acc - right)
      ZW_STEP(Mul, acc = acc * right)
      ZW_STEP(Div, if (right == 0) goto failed; acc = acc / right)
      ZW_STEP(Pow, acc = Power(acc, right))
#undef ZW_STEP

      case Op::Fail: goto failed;
      case Op::Depth:
        if (ip->A <= depthLimit) continue;
        if (FaultRaised()) goto failed;  // the scope failed before it got this deep
        in.Guard->Admit(in.Base + ip->A);
        goto done;
      case Op::ArgsBegin:
        if (ip->Spill) *sp++ = acc;
        if (FaultRaised()) goto failed;
        continue;
      case Op::ArgEnd: {
        const bool none = TakeFault();
        *sp++ = none ? 0 : acc;
        SetNone(sp - 1, none);
        continue;
      }
      case Op::Call: {
        if (ip->Spill) *sp++ = acc;
        const int count = ip->B;
        Real* const args = sp - count;
        if (count == 0 && FaultRaised()) goto failed;
        int slot = -1;
        if (ip->Slot >= 0 &&
            IsUserFunctionCall(*in.Env, program.Names[ip->A], static_cast<std::size_t>(count),
                               slot)) {
          if (!in.Guard->AdmitUserCall()) goto done;
          if (!CallUser(*ip, slot, args, in, acc)) {
            if (in.Guard->Aborted()) goto done;
            goto failed;
          }
        } else {
          const LibraryFunction fn = Resolve(program, ip->A, in.Env->Libraries);
          if (fn == nullptr) goto failed;
          bool libraryFailed = false;
          acc = FunctionLibraries::Call(fn, reinterpret_cast<const TFValue*>(args),
                                        static_cast<std::size_t>(count), libraryFailed);
          TakeFault();  // whatever the library raised is its own affair
          if (libraryFailed || std::isnan(acc)) goto failed;
        }
        sp = args;
        continue;
      }
      case Op::End:
        value = acc;
        ok = true;
        goto done;
    }
  failed:
    if (ip->FailTo == kScopeProgram) goto done;
    ip = code + ip->FailTo;  // the ArgEnd of the argument: it is undefined
    sp = base + ip->A;
    sp[-1] = 0;
    SetNone(sp - 1, true);
    TakeFault();
  }
done:
  arena_.Release(mark);
  return ok;
}

CompiledRunner& ThreadRunner() {
  thread_local CompiledRunner runner;
  return runner;
}

}  // namespace zw
