// The flat form's operations as x87 code. Buffers live on the register stack: a sequence's
// value is pushed, each further piece pushed above it and combined into it, so the stack
// holds the buffers of the enclosing sequences in nesting order. Every operand the flat form
// names is checked to lie where this order puts it; a program that differs is not compiled.
//
// Faults without a look at the status word (which would wait for every step before it): a
// zero or NaN divisor, and a zero or NaN power to be inverted, jump out as undefined before
// dividing. Every other fault of a step gives NaN (invalid operation) or infinity from finite
// operands (overflow), and both reach the result, since no later step of these kinds turns
// NaN into a number and only dividing by an infinity turns an infinity into one. So: a NaN
// result is undefined, a finite one defined when no divisor was infinite; an infinite
// result, or an infinite divisor, leaves the decision to the interpreter (unsure), which
// tells an overflow from an infinite operand.
#include "engine/native_compiler.h"

#include <array>
#include <vector>

#include "engine/x87_assembler.h"

namespace zw {

namespace {

constexpr std::size_t kRegisters = 8;
static_assert(sizeof(Real) == 16, "constants are 16 bytes apart");

using ExitLabels = std::array<X87Assembler::Label, kRegisters + 1>;  // by stack depth

// Where a run leaves early: undefined, or unsure (the interpreter decides).
struct Exits {
  ExitLabels Fail;
  ExitLabels Unsure;
  X87Assembler::Label Special;  // the result is NaN or infinite
};

// Jumps to exit[depth] when st(0) is zero or NaN: the comparison with 0 is equal or unordered.
void ExitIfZeroOrNaN(X87Assembler& a, const ExitLabels& exit, std::size_t depth) {
  a.Fldz();
  a.Fucomip(1);
  a.JumpIf(Condition::Equal, exit[depth]);
}

// Jumps to exit[depth] when st(0), known not NaN, is infinite: 0 times it is NaN.
void ExitIfInfinite(X87Assembler& a, const ExitLabels& exit, std::size_t depth) {
  a.Fldz();
  a.FmulSt0(1);
  a.Fucomip(0);
  a.JumpIf(Condition::Parity, exit[depth]);
}

class BodyEmitter {
 public:
  BodyEmitter(X87Assembler& a, const Exits& exits) : a_(a), exits_(exits) {}

  bool Emit(const CompiledProgram& program) {
    held_.clear();
    if (program.Flat.empty() || program.FlatCalls) return false;
    for (const FlatOp& op : program.Flat) {
      const bool ok = op.Code == FlatCode::Raise     ? Raise(op)
                      : op.Code == FlatCode::Combine ? Combine(op)
                                                     : false;
      if (!ok) return false;
    }
    return held_.size() == 1 && program.FlatResult.Kind == OperandKind::Node &&
           program.FlatResult.Buffer == held_.back();
  }

 private:
  bool OnTop(const FlatSource& source, std::size_t below = 0) const {
    return held_.size() > below && held_[held_.size() - 1 - below] == source.Buffer;
  }

  bool Push(const FlatSource& leaf, int buffer) {
    if (held_.size() >= kRegisters) return false;
    switch (leaf.Kind) {
      case OperandKind::X: a_.Fld(Gpr::Rdi); break;
      case OperandKind::Imm: a_.FldConstant(leaf.Imm); break;
      case OperandKind::Letter: {
        // The family value when the letter is the family parameter, else the constant.
        const X87Assembler::Label constant = a_.NewLabel();
        const X87Assembler::Label loaded = a_.NewLabel();
        a_.CmpEcx(static_cast<std::int8_t>(leaf.Letter));
        a_.JumpIf(Condition::NotEqual, constant);
        a_.Fld(Gpr::Rdx);
        a_.Jump(loaded);
        a_.Bind(constant);
        a_.Fld(Gpr::Rsi, 16 * leaf.Letter);
        a_.Bind(loaded);
        break;
      }
      case OperandKind::Node: return false;
    }
    held_.push_back(buffer);
    return true;
  }

  // Whether one more register is free for a temporary.
  bool Room() const { return held_.size() < kRegisters; }

  bool Combine(const FlatOp& op) {
    if (op.Level > 3) return false;
    const bool nodeA = op.A.Kind == OperandKind::Node;
    const bool nodeB = op.B.Kind == OperandKind::Node;
    if (nodeA && nodeB) {
      if (!OnTop(op.A, 1) || !OnTop(op.B)) return false;
    } else if (nodeA) {
      if (!OnTop(op.A) || !Push(op.B, op.Dst + 1)) return false;
    } else if (nodeB) {
      if (!OnTop(op.B) || !Push(op.A, op.Dst)) return false;
      a_.Fxch(1);
      std::swap(held_[held_.size() - 1], held_[held_.size() - 2]);
    } else if (!Push(op.A, op.Dst) || !Push(op.B, op.Dst + 1)) {
      return false;
    }
    if (op.Level == 3) {
      if (!Room()) return false;
      ExitIfZeroOrNaN(a_, exits_.Fail, held_.size());
      ExitIfInfinite(a_, exits_.Unsure, held_.size());
    }
    switch (op.Level) {
      case 0: a_.Faddp(); break;
      case 1: a_.Fsubp(); break;
      case 2: a_.Fmulp(); break;
      default: a_.Fdivp(); break;
    }
    held_.pop_back();
    held_.back() = op.Dst;
    return true;
  }

  // The repeated squaring of RaiseToMagnitude, step for step. Its product starts at 1; 1
  // times a computed value is that value, so a product that starts as a square is a copy,
  // and only the base itself (an encoding as loaded) is multiplied by 1.
  bool Raise(const FlatOp& op) {
    if (op.A.Kind == OperandKind::Node ? !OnTop(op.A) : !Push(op.A, op.Dst)) return false;
    if (!Room() || op.Magnitude == 0) return false;
    const X87Assembler::Label done = a_.NewLabel();
    if (!op.Negative && (op.Magnitude & 1u)) {
      // 0 to a positive power is +0, also for -0 (an even power squares the sign away).
      const X87Assembler::Label nonzero = a_.NewLabel();
      a_.Fldz();
      a_.Fucomip(1);
      a_.JumpIf(Condition::Parity, nonzero);
      a_.JumpIf(Condition::NotEqual, nonzero);
      a_.FstpSt(0);
      a_.Fldz();
      a_.Jump(done);
      a_.Bind(nonzero);
    }
    bool product = false;  // st(0) the product above st(1) the square, once there is one
    bool squared = false;
    for (std::uint32_t magnitude = op.Magnitude; magnitude != 0;) {
      const bool last = (magnitude >> 1) == 0;
      if (magnitude & 1u) {
        if (product) {
          a_.FmulSt0(1);
        } else if (!last || !squared) {
          if (squared) {
            a_.FldSt(0);
          } else {
            a_.Fld1();
            a_.FmulSt0(1);
          }
          product = true;
        }
      }
      magnitude >>= 1;
      if (magnitude != 0) {
        if (product) a_.Fxch(1);
        a_.FmulSt0(0);
        if (product) a_.Fxch(1);
        squared = true;
      }
    }
    if (product) a_.FstpSt(1);  // else the last square is the power
    if (op.Negative) {
      ExitIfZeroOrNaN(a_, exits_.Fail, held_.size());
      ExitIfInfinite(a_, exits_.Unsure, held_.size());
      a_.Fld1();
      a_.Fxch(1);
      a_.Fdivp();
    }
    a_.Bind(done);
    held_.back() = op.Dst;
    return true;
  }

  X87Assembler& a_;
  const Exits& exits_;
  std::vector<int> held_;  // the buffer each register holds, bottom first
};

Exits NewExits(X87Assembler& a) {
  Exits exits;
  for (X87Assembler::Label& label : exits.Fail) label = a.NewLabel();
  for (X87Assembler::Label& label : exits.Unsure) label = a.NewLabel();
  exits.Special = a.NewLabel();
  return exits;
}

// Jumping to exit[d] with d values on the stack pops them all, then goes on at the tail.
void BindExitCascade(X87Assembler& a, const ExitLabels& exit) {
  for (std::size_t depth = kRegisters; depth >= 1; --depth) {
    a.Bind(exit[depth]);
    a.FstpSt(0);
  }
  a.Bind(exit[0]);
}

// The result on the stack: NaN is undefined, an infinity unsure. One test on the common
// path: 0 times a finite value is no NaN.
void TestResult(X87Assembler& a, const Exits& exits) {
  a.Fldz();
  a.FmulSt0(1);
  a.Fucomip(0);
  a.JumpIf(Condition::Parity, exits.Special);
}

// The exits, after the code of the common path.
template <typename Tail>
void BindExits(X87Assembler& a, const Exits& exits, Tail tail) {
  a.Bind(exits.Special);
  a.Fucomi(0);
  a.JumpIf(Condition::Parity, exits.Fail[1]);
  a.Jump(exits.Unsure[1]);
  for (const auto& [exit, status] : {std::pair{&exits.Fail, kNativeUndefined},
                                     std::pair{&exits.Unsure, kNativeUnsure}}) {
    BindExitCascade(a, *exit);
    tail(status);
  }
}

// Real one(x = rdi, constants = rsi, paramValue = rdx, paramIndex = ecx, status = r8)
bool EmitOne(X87Assembler& a, const CompiledProgram& program) {
  const Exits exits = NewExits(a);
  BodyEmitter body(a, exits);
  if (!body.Emit(program)) return false;
  TestResult(a, exits);
  a.MovByte(Gpr::R8, kNativeDefined);
  a.Ret();
  BindExits(a, exits, [&](NativeStatus status) {
    a.MovByte(Gpr::R8, status);
    a.Fldz();
    a.Ret();
  });
  return true;
}

// size_t bulk(xs = rdi, constants = rsi, paramValue = rdx, paramIndex = ecx, values = r8,
//             status = r9, count = [rsp + 8]): the number of unsure lanes.
bool EmitBulk(X87Assembler& a, const CompiledProgram& program) {
  const Exits exits = NewExits(a);
  const X87Assembler::Label lane = a.NewLabel();
  const X87Assembler::Label next = a.NewLabel();
  const X87Assembler::Label done = a.NewLabel();
  a.XorEax();
  a.LoadR10FromStack(8);
  a.TestR10();
  a.JumpIf(Condition::Equal, done);
  a.Bind(lane);
  BodyEmitter body(a, exits);
  if (!body.Emit(program)) return false;
  TestResult(a, exits);
  a.Fstp(Gpr::R8);
  a.MovByte(Gpr::R9, kNativeDefined);
  a.Bind(next);
  a.AddImm8(Gpr::Rdi, 16);
  a.AddImm8(Gpr::R8, 16);
  a.Inc(Gpr::R9);
  a.Dec(Gpr::R10);
  a.JumpIf(Condition::NotEqual, lane);
  a.Bind(done);
  a.Ret();
  BindExits(a, exits, [&](NativeStatus status) {
    if (status == kNativeUnsure) a.IncEax();
    a.MovByte(Gpr::R9, status);
    a.Fldz();
    a.Fstp(Gpr::R8);
    a.Jump(next);
  });
  return true;
}

}  // namespace

std::unique_ptr<NativeCode> CompileNative(const CompiledProgram& program) {
  X87Assembler a;
  const X87Assembler::Label one = a.NewLabel();
  const X87Assembler::Label bulk = a.NewLabel();
  a.Bind(one);
  if (!EmitOne(a, program)) return nullptr;
  a.Bind(bulk);
  if (!EmitBulk(a, program)) return nullptr;
  const std::vector<std::uint8_t> code = a.Finish();
  return NativeCode::Load(code, static_cast<std::size_t>(a.Offset(one)),
                          static_cast<std::size_t>(a.Offset(bulk)));
}

const NativeCode* AttachNative(CompiledProgram& program) {
  program.NativeTried = true;
  program.Native = CompileNative(program);
  if (program.Native) program.NativeOne = program.Native->One();
  return program.Native.get();
}

}  // namespace zw
