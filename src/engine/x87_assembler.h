#pragma once
// A small x86-64 assembler for the instructions native programs use: x87 arithmetic on the
// register stack, 80-bit loads and stores, the status word, and jumps to labels. Only the
// addressing forms needed here: [base] and [base + disp32] with base one of rdi, rsi, rdx,
// r8, r9, r10, and [rip + disp32] into the constant pool that follows the code.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/real.h"

namespace zw {

enum class Gpr : std::uint8_t { Rdx = 2, Rsi = 6, Rdi = 7, R8 = 8, R9 = 9, R10 = 10 };

// Jump conditions (the low nibble of Jcc).
enum class Condition : std::uint8_t { Equal = 0x4, NotEqual = 0x5, Parity = 0xA };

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
  void FnstswAx();
  void Fnclex();

  // Integer side.
  void TestAl(std::uint8_t mask);
  void XorEax();
  void IncEax();
  void CmpEcx(std::int8_t value);
  void MovByte(Gpr base, std::uint8_t value);  // byte [base] = value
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
  void Memory(std::uint8_t opcode, std::uint8_t reg, Gpr base, std::int32_t disp);
  void RexB(Gpr reg, bool wide);

  struct Patch {
    std::size_t At;  // offset of the rel32 field
    int Target;      // label, or constant index when Constant
    bool Constant;
  };

  std::vector<std::uint8_t> code_;
  std::vector<std::ptrdiff_t> labels_;  // offset, -1 while unbound
  std::vector<Patch> patches_;
  std::vector<Real> constants_;
};

}  // namespace zw
