#pragma once
// A small x86-64 assembler for the instructions native programs use: x87 arithmetic on the
// register stack, 80-bit loads and stores, calls, and jumps to labels. Memory operands are
// [base + disp] with a general register as base, and [rip + disp32] into the constant pool
// that follows the code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/real.h"

namespace zw {

enum class Gpr : std::uint8_t {
  Rax = 0, Rcx = 1, Rdx = 2, Rbx = 3, Rsp = 4, Rbp = 5, Rsi = 6, Rdi = 7,
  R8 = 8, R9 = 9, R10 = 10, R11 = 11, R12 = 12, R13 = 13, R14 = 14, R15 = 15
};

// Jump conditions (the low nibble of Jcc).
enum class Condition : std::uint8_t { Equal = 0x4, NotEqual = 0x5, Parity = 0xA, NotParity = 0xB };

class X87Assembler {
 public:
  using Label = int;

  Label NewLabel();
  void Bind(Label label);
  std::size_t Offset(Label label) const { return static_cast<std::size_t>(labels_[static_cast<std::size_t>(label)]); }

  // 80-bit memory operands.
  void Fld(Gpr base, std::int32_t disp = 0);   // push [base + disp]
  void Fstp(Gpr base, std::int32_t disp = 0);  // pop into [base + disp]
  void FldConstant(Real value);                // push a value from the constant pool

  // The register stack: st(i) counted from the top.
  void FldSt(int i);    // push a copy of st(i)
  void Fxch(int i);
  void FstpSt(int i);   // st(i) = st(0), pop; FstpSt(0) just pops
  void Fldz();
  void Fld1();
  void Faddp();         // st(1) = st(1) + st(0), pop
  void Fsubp();         // st(1) = st(1) - st(0), pop
  void Fmulp();         // st(1) = st(1) * st(0), pop
  void Fdivp();         // st(1) = st(1) / st(0), pop
  void FmulSt0(int i);  // st(0) = st(0) * st(i)
  void Fucomi(int i);   // compare st(0) with st(i) into ZF, PF, CF
  void Fucomip(int i);  // the same, then pop

  // Integer side.
  void Cmp32(Gpr reg, std::int8_t value);       // cmp reg32, value
  void MovByte(Gpr base, std::uint8_t value, std::int32_t disp = 0);  // byte [base + disp]
  void MovDword(Gpr base, std::int32_t disp, std::uint32_t value);
  void CmpByte(Gpr base, std::int32_t disp, std::uint8_t value);
  void Push(Gpr reg);
  void Pop(Gpr reg);
  void Mov(Gpr dst, Gpr src);                   // 64-bit
  void Lea(Gpr dst, Gpr base, std::int32_t disp);
  void Zero(Gpr reg);                           // 32-bit xor, clearing all 64 bits
  void MovImm64(Gpr reg, std::uint64_t value);
  void CallAbsolute(const void* target);        // through rax
  void AddImm8(Gpr reg, std::int8_t value);    // 64-bit add
  void Inc(Gpr reg);
  void Dec(Gpr reg);
  void LoadR10FromStack(std::int8_t disp);     // r10 = qword [rsp + disp]
  void TestR10();
  void Jump(Label target);
  void JumpIf(Condition condition, Label target);
  void Ret();

  // The code followed by the constant pool, all jumps and pool references resolved; empty
  // when a jump goes to a label never bound.
  std::vector<std::uint8_t> Finish();

 private:
  void Byte(std::uint8_t b) { code_.push_back(b); }
  void Rel32();  // placeholder for a 32-bit displacement, patched by Finish
  // regField: the register in ModRM.reg when it is one (for its REX bit), else Rax.
  void Memory(std::uint8_t opcode, std::uint8_t reg, Gpr base, std::int32_t disp,
              Gpr regField = Gpr::Rax);
  void Imm32(std::uint32_t value);
  void RexB(Gpr reg, bool wide);

  struct Patch {
    std::size_t At;  // offset of the rel32 field
    int Target;      // label, or constant index when Constant
    bool Constant;
  };

  bool wideMemory_ = false;  // REX.W for the next memory operand
  std::vector<std::uint8_t> code_;
  std::vector<std::ptrdiff_t> labels_;  // offset, -1 while unbound
  std::vector<Patch> patches_;
  std::vector<Real> constants_;
};

}  // namespace zw
