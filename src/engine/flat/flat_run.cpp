#include "engine/flat/flat_form.h"

#include <cmath>

#include "engine/compiled/library_call.h"
#include "engine/reference/function_call.h"
#include "engine/compiled/step.h"
#include "engine/native/native_compiler.h"

namespace zw {

Real RunFlatSlow(CompiledProgram& program, const FunctionLibraries* libraries,
                 const ConstantTable& constants, int paramIndex, const Real& paramValue,
                 const Real& x, bool& undefined) {
  NativeFor(program, 1, libraries);
  bool ran;
  const Real value =
      RunNative(program, libraries, constants, paramIndex, paramValue, x, undefined, ran);
  if (ran) return value;
  NativeFrame frame;
  return RunFlatFrom(program, libraries, constants, paramIndex, paramValue, x, undefined, 0,
                     frame);
}

Real ResumeFlat(NativeFrame& frame) {
  CompiledProgram& program = *frame.Program;
  const std::size_t start =
      NativeCalling(program) ? static_cast<std::size_t>(frame.ResumeAt) : 0;
  return RunFlatFrom(program, frame.Libraries, *frame.Constants, frame.ParamIndex,
                     *frame.ParamValue, *frame.X, *frame.Undefined, start, frame);
}

Real RunFlatFrom(CompiledProgram& program, const FunctionLibraries* libraries,
                 const ConstantTable& constants, int paramIndex, const Real& paramValue,
                 const Real& x, bool& undefined, std::size_t start, NativeFrame& frame) {
  // The value just computed is read from a register, not from its buffer: an 80-bit value
  // read back right after being stored waits for the store.
  Real* const buffers = frame.Buffers;
  Real* const slots = frame.Slots;
  Real last = 0;
  int lastBuffer = -1;
  const auto source = [&](const FlatSource& s) {
    switch (s.Kind) {
      case OperandKind::Node: return s.Buffer == lastBuffer ? last : buffers[s.Buffer];
      case OperandKind::X: return x;
      case OperandKind::Letter: return s.Letter == paramIndex ? paramValue : constants[s.Letter];
      case OperandKind::Constant:
        return s.Buffer == 0 ? constants[s.Letter] : frame.Tables[s.Buffer - 1][s.Letter];
      case OperandKind::Slot: return slots[s.Buffer];
      default: return s.Imm;
    }
  };
  const auto setNone = [&](int slot, bool none) {
    reinterpret_cast<unsigned char*>(&slots[slot])[10] = none;
  };
  undefined = true;
  const FlatOp* const ops = program.Flat.data();
  const std::size_t size = program.Flat.size();
  for (std::size_t i = start; i < size;) {
    const FlatOp& op = ops[i];
    Real result = source(op.A);
    bool defined = true;
    switch (op.Code) {
      case FlatCode::Fail: defined = false; break;
      case FlatCode::Raise: defined = RaiseByValue(result, op.Magnitude, op.Negative); break;
      case FlatCode::Combine: defined = CombineByValue(op.Level, result, source(op.B)); break;
      case FlatCode::Argument:
        slots[op.Slot] = result;
        setNone(op.Slot, false);
        i += 2;
        continue;
      case FlatCode::Missing:
        slots[op.Slot] = 0;
        setNone(op.Slot, true);
        ++i;
        continue;
      case FlatCode::Bind: {
        ConstantTable& table = frame.Tables[op.Dst - 1];
        table = op.Level == 0 ? constants : frame.Tables[op.Level - 1];
        if (BindConstantPairs(reinterpret_cast<const TFValue*>(slots + op.Slot), op.Count,
                              table)) {
          ++i;
          continue;
        }
        defined = false;
        break;
      }
      case FlatCode::Require:
        if (reinterpret_cast<const unsigned char*>(&slots[op.Slot])[10] == 0) {
          ++i;
          continue;
        }
        defined = false;
        break;
      case FlatCode::Call: {
        const LibraryFunction fn = ResolveCall(program, op.Name, libraries);
        bool failed = true;
        if (fn != nullptr) result = CallInPlace(fn, slots + op.Slot, op.Count, failed);
        defined = !failed && !std::isnan(result);
        break;
      }
    }
    if (!defined) {
      if (op.FailTo < 0) return 0;
      i = static_cast<std::size_t>(op.FailTo);
      continue;
    }
    if (lastBuffer >= 0) buffers[lastBuffer] = last;
    last = result;
    lastBuffer = op.Dst;
    ++i;
  }
  undefined = false;
  return source(program.FlatResult);
}

}  // namespace zw
