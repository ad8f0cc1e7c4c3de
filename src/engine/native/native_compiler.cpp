// The flat form's operations as x87 code. Buffers live on the register stack: a sequence's
// value is pushed, each further piece pushed above it and combined into it, so the stack
// holds the buffers of the enclosing sequences in nesting order. Every operand the flat form
// names is checked to lie where this order puts it; a program that differs is not compiled.
// Around a library call the stack is empty (the calling convention): the values waiting
// there go to their buffers in the frame and are loaded from there when they are used.
//
// Faults without a look at the status word (which would wait for every step before it): a
// zero or NaN divisor, and a zero or NaN power to be inverted, jump out before dividing.
// Every other fault of a step gives NaN (invalid operation) or infinity from finite operands
// (overflow), and both reach the value the step belongs to (an argument, or the result),
// since no later step of these kinds turns NaN into a number and only dividing by an
// infinity turns an infinity into one.
//
// Without calls, a NaN result is undefined and a finite one defined when no divisor was
// infinite; an infinite result or divisor lets the interpreter decide (resume at the start),
// which tells an overflow from an infinite operand. With calls, which must not run twice,
// the code first makes sure that x and the constants it reads are finite (else the
// interpreter runs it all), and stops for the interpreter to go on when a call returns an
// infinity. With every input finite, an infinity can only be an overflow, so every infinite
// or NaN value is a fault, decided where the value is used: at an argument (which becomes
// missing), at a divisor, and at the result.
#include "engine/native/native_compiler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <vector>

#include "engine/flat/flat_form.h"
#include "engine/compiled/library_call.h"
#include "engine/native/x87_assembler.h"

namespace zw {

namespace {

using Label = X87Assembler::Label;
constexpr std::size_t kRegisters = 8;
static_assert(sizeof(Real) == 16, "constants and buffers are 16 bytes apart");

// Where leaves are read: x, the constants, the family value and its index.
struct LeafRegisters {
  Gpr X, Constants, Param, ParamIndex;
};
constexpr LeafRegisters kArgumentRegisters{Gpr::Rdi, Gpr::Rsi, Gpr::Rdx, Gpr::Rcx};
// Code with calls keeps its inputs in registers that calls preserve.
constexpr LeafRegisters kSavedRegisters{Gpr::Rbx, Gpr::Rbp, Gpr::R12, Gpr::R13};
constexpr Gpr kFrame = Gpr::R14;
// What a leaf pushed as an argument's value holds: no buffer (the operation names none).
constexpr int kArgumentValue = -1;
constexpr Gpr kStatus = Gpr::R15;

constexpr std::int32_t BufferAt(int buffer) {
  return static_cast<std::int32_t>(offsetof(NativeFrame, Buffers) + 16 * static_cast<std::size_t>(buffer));
}
constexpr std::int32_t SlotAt(int slot) {
  return static_cast<std::int32_t>(offsetof(NativeFrame, Slots) + 16 * static_cast<std::size_t>(slot));
}

// Where the values of a run are at one point of the code: on the register stack (bottom
// first) or in their buffers in the frame.
struct Locations {
  std::vector<int> Stack;
  std::vector<int> Memory;
  bool InMemory(int buffer) const {
    return std::find(Memory.begin(), Memory.end(), buffer) != Memory.end();
  }
  bool Live(int buffer) const {
    return InMemory(buffer) || std::find(Stack.begin(), Stack.end(), buffer) != Stack.end();
  }
};

// Sets the parity flag when st(0) is infinite or NaN (0 times it is NaN); the stack stays.
void TestNotFinite(X87Assembler& a) {
  a.Fldz();
  a.FmulSt0(1);
  a.Fucomip(0);
}

class NativeEmitter {
 public:
  NativeEmitter(X87Assembler& a, CompiledProgram& program, const FunctionLibraries* libraries,
                bool calls)
      : a_(a), p_(program), libraries_(libraries), calls_(calls),
        leaves_(calls ? kSavedRegisters : kArgumentRegisters) {
    for (Label& label : fail_) label = a_.NewLabel();
    for (Label& label : unsure_) label = a_.NewLabel();
    special_ = a_.NewLabel();
  }

  // The program's steps; the result is left on the stack. For code with calls, first the
  // inputs are tested (not finite: resume at the start).
  bool Body() {
    at_ = {};
    stackFailTo_.clear();
    if (p_.Flat.empty()) return false;
    if (calls_ && !TestInputs()) return false;
    for (std::size_t i = 0; i < p_.Flat.size(); ++i) {
      const FlatOp& op = p_.Flat[i];
      opFailTo_ = op.FailTo;
      bool ok = false;
      switch (op.Code) {
        case FlatCode::Raise: ok = Raise(op); break;
        case FlatCode::Combine: ok = Combine(op); break;
        case FlatCode::Argument: ok = calls_ && Argument(op, i); break;
        case FlatCode::Missing: ok = calls_ && Missing(op, i); break;
        case FlatCode::Call: ok = calls_ && Call(op, i); break;
        case FlatCode::Require: ok = calls_ && Require(op); break;
        case FlatCode::Bind: ok = false; break;
        case FlatCode::Fail: ok = false; break;
      }
      if (!ok) return false;
    }
    return at_.Stack.size() == 1 && at_.Memory.empty() &&
           p_.FlatResult.Kind == OperandKind::Node && p_.FlatResult.Buffer == at_.Stack.back();
  }

  // Tests the result: NaN is undefined; infinity undefined with calls, else unsure.
  void TestResult() {
    if (calls_) {
      ExitIfNotFinite(-1);
      return;
    }
    TestNotFinite(a_);
    a_.JumpIf(Condition::Parity, special_);
  }

  // The exits of code without calls: tail(status) after the stack is emptied.
  template <typename Tail>
  void BindPlainExits(Tail tail) {
    a_.Bind(special_);
    a_.Fucomi(0);
    a_.JumpIf(Condition::Parity, fail_[1]);
    a_.Jump(unsure_[1]);
    for (const auto& [exit, status] :
         {std::pair{&fail_, kNativeUndefined}, std::pair{&unsure_, kNativeResume}}) {
      BindCascade(*exit);
      tail(status);
    }
  }

  // The exits of code with calls: failures go on at their argument's Missing (or end the
  // run as undefined at wholeFail); resumes store where to go on and leave at resume.
  bool BindCallingExits(Label wholeFail, Label resume) {
    for (const Site& site : sites_) {
      a_.Bind(site.Entry);
      if (site.FailTo < 0) {
        for (std::size_t k = 0; k < site.At.Stack.size(); ++k) a_.FstpSt(0);
        a_.Jump(wholeFail);
        continue;
      }
      const auto target = targets_.find(site.FailTo);
      if (target == targets_.end() || !Reconcile(site.At, target->second.At)) return false;
      a_.Jump(target->second.Entry);
    }
    for (const Resume& r : resumes_) {
      a_.Bind(r.Entry);
      if (r.StoreTo >= 0) a_.Fstp(kFrame, BufferAt(r.StoreTo));
      else a_.FstpSt(0);
      a_.MovDword(kFrame, static_cast<std::int32_t>(offsetof(NativeFrame, ResumeAt)),
                  static_cast<std::uint32_t>(r.ResumeAt));
      a_.Jump(resume);
    }
    return true;
  }

 private:
  struct Site {  // a failure: where it happens, and where it goes on
    Label Entry;
    Locations At;
    std::int32_t FailTo;
  };
  struct Target {  // the Missing of an argument
    Label Entry;
    Locations At;
  };
  struct Resume {  // a stop for the interpreter, with st(0) stored to StoreTo or dropped
    Label Entry;
    int StoreTo;
    int ResumeAt;
  };

  // Pushes x and every constant the program reads, each tested and dropped again.
  bool TestInputs() {
    std::vector<FlatSource> inputs;
    const auto note = [&](const FlatSource& s) {
      if (s.Kind != OperandKind::X && s.Kind != OperandKind::Letter &&
          s.Kind != OperandKind::Constant)
        return;
      for (const FlatSource& seen : inputs)
        if (seen.Kind == s.Kind && seen.Letter == s.Letter) return;
      inputs.push_back(s);
    };
    for (const FlatOp& op : p_.Flat) {
      note(op.A);
      note(op.B);
    }
    for (const FlatSource& input : inputs) {
      const Label finite = a_.NewLabel();
      Load(input);
      TestNotFinite(a_);
      a_.FstpSt(0);  // leaves the comparison's flags alone
      a_.JumpIf(Condition::NotParity, finite);
      resumes_.push_back({a_.NewLabel(), -1, 0});
      a_.Fldz();  // dropped at the resume
      a_.Jump(resumes_.back().Entry);
      a_.Bind(finite);
    }
    return true;
  }

  // Pushes a leaf, without bookkeeping.
  void Load(const FlatSource& leaf) {
    switch (leaf.Kind) {
      case OperandKind::X: a_.Fld(leaves_.X); break;
      case OperandKind::Imm: a_.FldConstant(leaf.Imm); break;
      case OperandKind::Letter: {
        // The family value when the letter is the family parameter, else the constant.
        const Label constant = a_.NewLabel();
        const Label loaded = a_.NewLabel();
        a_.Cmp32(leaves_.ParamIndex, static_cast<std::int8_t>(leaf.Letter));
        a_.JumpIf(Condition::NotEqual, constant);
        a_.Fld(leaves_.Param);
        a_.Jump(loaded);
        a_.Bind(constant);
        a_.Fld(leaves_.Constants, 16 * leaf.Letter);
        a_.Bind(loaded);
        break;
      }
      case OperandKind::Constant:  // of the evaluation's table: bound ones are not compiled
        a_.Fld(leaves_.Constants, 16 * leaf.Letter);
        break;
      case OperandKind::Slot: a_.Fld(kFrame, SlotAt(leaf.Buffer)); break;  // with calls only
      case OperandKind::Node: break;
    }
  }

  bool OnTop(const FlatSource& source, std::size_t below = 0) const {
    const std::vector<int>& stack = at_.Stack;
    return source.Kind == OperandKind::Node && stack.size() > below &&
           stack[stack.size() - 1 - below] == source.Buffer;
  }

  // Pushes a leaf, or a buffer's value from the frame; it then holds buffer.
  bool Push(const FlatSource& source, int buffer) {
    if (at_.Stack.size() >= kRegisters) return false;
    if (source.Kind == OperandKind::Node) {
      const auto spilled = std::find(at_.Memory.begin(), at_.Memory.end(), source.Buffer);
      if (spilled == at_.Memory.end()) return false;
      at_.Memory.erase(spilled);
      a_.Fld(kFrame, BufferAt(source.Buffer));
    } else {
      Load(source);
    }
    at_.Stack.push_back(buffer);
    stackFailTo_.push_back(opFailTo_);
    return true;
  }

  // Brings the source onto the top of the stack (as buffer) unless it is there.
  bool Top(const FlatSource& source, int buffer) {
    return OnTop(source) || Push(source, source.Kind == OperandKind::Node ? source.Buffer : buffer);
  }

  bool Room() const { return at_.Stack.size() < kRegisters; }

  Label FailTarget(std::int32_t failTo) {
    if (!calls_) return fail_[at_.Stack.size()];
    sites_.push_back({a_.NewLabel(), at_, failTo});
    return sites_.back().Entry;
  }

  // Jumps when st(0) is zero or NaN: the comparison with 0 is equal or unordered.
  void ExitIfZeroOrNaN(std::int32_t failTo) {
    a_.Fldz();
    a_.Fucomip(1);
    a_.JumpIf(Condition::Equal, FailTarget(failTo));
  }

  // Jumps when st(0), known not NaN, is infinite: unsure without calls.
  void ExitIfInfinite(std::int32_t failTo) {
    TestNotFinite(a_);
    a_.JumpIf(Condition::Parity, calls_ ? FailTarget(failTo) : unsure_[at_.Stack.size()]);
  }

  // Jumps when st(0) is NaN or infinite (with calls only).
  void ExitIfNotFinite(std::int32_t failTo) {
    TestNotFinite(a_);
    a_.JumpIf(Condition::Parity, FailTarget(failTo));
  }

  bool Combine(const FlatOp& op) {
    if (op.Level > 3) return false;
    const bool stackA = OnTop(op.A, 1) && OnTop(op.B);
    if (!stackA) {
      if (OnTop(op.A)) {
        if (!Push(op.B, op.Dst + 1)) return false;
      } else if (OnTop(op.B)) {
        if (!Push(op.A, op.Dst)) return false;
        a_.Fxch(1);
        std::swap(at_.Stack[at_.Stack.size() - 1], at_.Stack[at_.Stack.size() - 2]);
        std::swap(stackFailTo_[at_.Stack.size() - 1], stackFailTo_[at_.Stack.size() - 2]);
      } else if (!Push(op.A, op.Dst) || !Push(op.B, op.Dst + 1)) {
        return false;
      }
    }
    if (op.Level == 3) {
      if (!Room()) return false;
      ExitIfZeroOrNaN(op.FailTo);
      ExitIfInfinite(op.FailTo);
    }
    switch (op.Level) {
      case 0: a_.Faddp(); break;
      case 1: a_.Fsubp(); break;
      case 2: a_.Fmulp(); break;
      default: a_.Fdivp(); break;
    }
    Pop();
    at_.Stack.back() = op.Dst;
    stackFailTo_.back() = op.FailTo;
    return true;
  }

  void Pop() {
    at_.Stack.pop_back();
    stackFailTo_.pop_back();
  }

  // The repeated squaring of RaiseToMagnitude, step for step. Its product starts at 1; 1
  // times a computed value is that value, so a product that starts as a square is a copy,
  // and only the base itself (an encoding as loaded) is multiplied by 1.
  bool Raise(const FlatOp& op) {
    if (!Top(op.A, op.Dst)) return false;
    if (!Room() || op.Magnitude == 0) return false;
    const Label done = a_.NewLabel();
    if (!op.Negative && (op.Magnitude & 1u)) {
      // 0 to a positive power is +0, also for -0 (an even power squares the sign away).
      const Label nonzero = a_.NewLabel();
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
      ExitIfZeroOrNaN(op.FailTo);
      ExitIfInfinite(op.FailTo);
      a_.Fld1();
      a_.Fxch(1);
      a_.Fdivp();
    }
    a_.Bind(done);
    at_.Stack.back() = op.Dst;
    stackFailTo_.back() = op.FailTo;
    return true;
  }

  // The argument's value into its slot, defined; a fault inside it goes on at the Missing
  // that follows, which the normal path jumps over.
  bool Argument(const FlatOp& op, std::size_t i) {
    if (i + 1 >= p_.Flat.size() || p_.Flat[i + 1].Code != FlatCode::Missing) return false;
    if (!Top(op.A, kArgumentValue) || !Room()) return false;
    ExitIfNotFinite(op.FailTo);
    a_.Fstp(kFrame, SlotAt(op.Slot));
    a_.MovByte(kFrame, 0, SlotAt(op.Slot) + 10);
    Pop();
    skip_ = a_.NewLabel();
    a_.Jump(skip_);
    return true;
  }

  bool Missing(const FlatOp& op, std::size_t i) {
    if (skip_ < 0) return false;
    const Label label = a_.NewLabel();
    a_.Bind(label);
    targets_[static_cast<std::int32_t>(i)] = {label, at_};
    if (!Room()) return false;
    a_.Fldz();
    a_.Fstp(kFrame, SlotAt(op.Slot));
    a_.MovByte(kFrame, 1, SlotAt(op.Slot) + 10);
    a_.Bind(skip_);
    skip_ = -1;
    return true;
  }

  bool Call(const FlatOp& op, std::size_t i) {
    if (op.Slot < 1) return false;
    // A name without a function stays with the interpreter (which fails the call).
    const LibraryFunction fn = ResolveCall(p_, op.Name, libraries_);
    if (fn == nullptr) return false;
    // A fault of a step before a call ends the run (or its argument) before the call: the
    // values waiting on the stack are tested, oldest first.
    if (at_.Stack.size() + 2 > kRegisters) return false;
    for (std::size_t k = 0; k < at_.Stack.size(); ++k) {
      a_.FldSt(static_cast<int>(at_.Stack.size() - 1 - k));
      TestNotFinite(a_);
      a_.FstpSt(0);  // leaves the comparison's flags alone
      a_.JumpIf(Condition::Parity, FailTarget(stackFailTo_[k]));
    }
    // Then they go to their buffers: a call leaves no register intact.
    while (!at_.Stack.empty()) {
      a_.Fstp(kFrame, BufferAt(at_.Stack.back()));
      at_.Memory.push_back(at_.Stack.back());
      Pop();
    }
    {
      // The header before the first argument: a reference count of 1 and the count.
      a_.MovDword(kFrame, SlotAt(op.Slot) - 8, 1);
      a_.MovDword(kFrame, SlotAt(op.Slot) - 4, op.Count);
      const auto failed = static_cast<std::int32_t>(offsetof(NativeFrame, Failed));
      a_.MovByte(kFrame, 0, failed);
      if (op.Count == 0) a_.Zero(Gpr::Rdi);
      else a_.Lea(Gpr::Rdi, kFrame, SlotAt(op.Slot));
      a_.Lea(Gpr::Rsi, kFrame, failed);
      // Through the trampoline that turns an exception into a failed call: no exception
      // may unwind into this code, which has no unwind information.
      a_.MovImm64(Gpr::Rdx, reinterpret_cast<std::uint64_t>(fn));
      a_.CallAbsolute(reinterpret_cast<const void*>(&InvokeLibraryFunction));
      at_.Stack.push_back(op.Dst);
      stackFailTo_.push_back(op.FailTo);
      a_.CmpByte(kFrame, failed, 0);
      a_.JumpIf(Condition::NotEqual, FailTarget(op.FailTo));
      a_.Fucomi(0);
      a_.JumpIf(Condition::Parity, FailTarget(op.FailTo));
      // An infinite value: the interpreter goes on after the call.
      resumes_.push_back({a_.NewLabel(), op.Dst, static_cast<int>(i + 1)});
      TestNotFinite(a_);
      a_.JumpIf(Condition::Parity, resumes_.back().Entry);
    }
    return true;
  }

  // A user function's argument kept in its slot must be defined, or the call fails.
  bool Require(const FlatOp& op) {
    a_.CmpByte(kFrame, SlotAt(op.Slot) + 10, 0);
    a_.JumpIf(Condition::NotEqual, FailTarget(op.FailTo));
    return true;
  }

  // Code from a failure's locations to the target's: values the target no longer holds are
  // dropped, values it keeps in memory stored there.
  bool Reconcile(Locations from, const Locations& to) {
    while (!from.Stack.empty() && !to.Live(from.Stack.back())) {
      a_.FstpSt(0);
      from.Stack.pop_back();
    }
    while (!from.Stack.empty() && to.InMemory(from.Stack.back())) {
      a_.Fstp(kFrame, BufferAt(from.Stack.back()));
      from.Memory.push_back(from.Stack.back());
      from.Stack.pop_back();
    }
    if (from.Stack != to.Stack) return false;
    for (int buffer : to.Memory)
      if (!from.InMemory(buffer)) return false;
    return true;
  }

  // fail[d] with d values on the stack pops them all, then goes on at the tail.
  void BindCascade(const std::array<Label, kRegisters + 1>& exit) {
    for (std::size_t depth = kRegisters; depth >= 1; --depth) {
      a_.Bind(exit[depth]);
      a_.FstpSt(0);
    }
    a_.Bind(exit[0]);
  }

  X87Assembler& a_;
  CompiledProgram& p_;
  const FunctionLibraries* libraries_;
  const bool calls_;
  const LeafRegisters leaves_;
  Locations at_;
  std::vector<std::int32_t> stackFailTo_;  // beside at_.Stack: where a fault of each goes on
  std::int32_t opFailTo_ = -1;             // of the operation being emitted
  std::array<Label, kRegisters + 1> fail_;    // without calls: undefined, by stack depth
  std::array<Label, kRegisters + 1> unsure_;  // without calls: the interpreter decides
  Label special_;                             // without calls: the result is not finite
  std::vector<Site> sites_;
  std::map<std::int32_t, Target> targets_;
  std::vector<Resume> resumes_;
  Label skip_ = -1;
};

// Real one(x = rdi, constants = rsi, paramValue = rdx, paramIndex = ecx, status = r8)
bool EmitPlainOne(X87Assembler& a, CompiledProgram& program) {
  NativeEmitter body(a, program, nullptr, false);
  if (!body.Body()) return false;
  body.TestResult();
  a.MovByte(Gpr::R8, kNativeDefined);
  a.Ret();
  body.BindPlainExits([&](NativeStatus status) {
    a.MovByte(Gpr::R8, status);
    a.Fldz();
    a.Ret();
  });
  return true;
}

// size_t bulk(xs = rdi, constants = rsi, paramValue = rdx, paramIndex = ecx, values = r8,
//             status = r9, count = [rsp + 8]): the number of x values done before one that
// needs the interpreter (whose status says so), or count.
bool EmitPlainBulk(X87Assembler& a, CompiledProgram& program) {
  const Label lane = a.NewLabel();
  const Label next = a.NewLabel();
  const Label done = a.NewLabel();
  const Label stop = a.NewLabel();
  a.Zero(Gpr::Rax);
  a.LoadR10FromStack(8);
  a.TestR10();
  a.JumpIf(Condition::Equal, done);
  a.Bind(lane);
  NativeEmitter body(a, program, nullptr, false);
  if (!body.Body()) return false;
  body.TestResult();
  a.Fstp(Gpr::R8);
  a.MovByte(Gpr::R9, kNativeDefined);
  a.Bind(next);
  a.AddImm8(Gpr::Rdi, 16);
  a.AddImm8(Gpr::R8, 16);
  a.Inc(Gpr::R9);
  a.Inc(Gpr::Rax);
  a.Dec(Gpr::R10);
  a.JumpIf(Condition::NotEqual, lane);
  a.Bind(done);
  a.Ret();
  body.BindPlainExits([&](NativeStatus status) {
    a.MovByte(Gpr::R9, status);
    if (status == kNativeResume) {
      a.Jump(stop);
      return;
    }
    a.Fldz();
    a.Fstp(Gpr::R8);
    a.Jump(next);
  });
  a.Bind(stop);
  a.Ret();
  return true;
}

constexpr Gpr kSaved[] = {Gpr::Rbx, Gpr::Rbp, Gpr::R12, Gpr::R13, Gpr::R14, Gpr::R15};

// Real one(x = rdi, constants = rsi, paramValue = rdx, paramIndex = ecx, status = r8,
//          frame = r9), its inputs kept in registers that calls preserve.
bool EmitCallingOne(X87Assembler& a, CompiledProgram& program,
                    const FunctionLibraries* libraries) {
  for (Gpr reg : kSaved) a.Push(reg);
  a.AddImm8(Gpr::Rsp, -8);  // six pushes and the return address: 16-byte aligned again
  a.Mov(Gpr::Rbx, Gpr::Rdi);
  a.Mov(Gpr::Rbp, Gpr::Rsi);
  a.Mov(Gpr::R12, Gpr::Rdx);
  a.Mov(Gpr::R13, Gpr::Rcx);
  a.Mov(kStatus, Gpr::R8);
  a.Mov(kFrame, Gpr::R9);
  const Label leave = a.NewLabel();
  const Label wholeFail = a.NewLabel();
  const Label resume = a.NewLabel();
  NativeEmitter body(a, program, libraries, true);
  if (!body.Body()) return false;
  body.TestResult();
  a.MovByte(kStatus, kNativeDefined);
  a.Bind(leave);
  a.AddImm8(Gpr::Rsp, 8);
  for (auto reg = std::rbegin(kSaved); reg != std::rend(kSaved); ++reg) a.Pop(*reg);
  a.Ret();
  a.Bind(wholeFail);
  a.MovByte(kStatus, kNativeUndefined);
  a.Fldz();
  a.Jump(leave);
  a.Bind(resume);
  a.MovByte(kStatus, kNativeResume);
  a.Fldz();
  a.Jump(leave);
  return body.BindCallingExits(wholeFail, resume);
}

}  // namespace

std::unique_ptr<NativeCode> CompileNative(CompiledProgram& program,
                                          const FunctionLibraries* libraries) {
  if (!program.HasFlat) return nullptr;
  X87Assembler a;
  const Label one = a.NewLabel();
  const Label bulk = a.NewLabel();
  a.Bind(one);
  if (NativeCalling(program)) {
    if ((program.FlatCalls && libraries == nullptr) || !EmitCallingOne(a, program, libraries))
      return nullptr;
  } else {
    if (!EmitPlainOne(a, program)) return nullptr;
    a.Bind(bulk);
    if (!EmitPlainBulk(a, program)) return nullptr;
  }
  const std::vector<std::uint8_t> code = a.Finish();
  return NativeCode::Load(code, a.Offset(one),
                          NativeCalling(program) ? NativeCode::kNoEntry : a.Offset(bulk));
}

const NativeCode* AttachNative(CompiledProgram& program, const FunctionLibraries* libraries) {
  program.NativeTried = true;
  program.Native = CompileNative(program, libraries);
  program.NativeGeneration =
      program.FlatCalls && libraries != nullptr ? libraries->Generation() : 0;
  program.NativeOne = program.Native ? program.Native->One() : nullptr;
  return program.Native.get();
}

}  // namespace zw
