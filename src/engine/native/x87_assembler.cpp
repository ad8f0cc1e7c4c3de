#include "engine/native/x87_assembler.h"

#include <cstring>

namespace zw {

namespace {
std::uint8_t Low(Gpr reg) { return static_cast<std::uint8_t>(reg) & 7; }
bool Extended(Gpr reg) { return static_cast<std::uint8_t>(reg) >= 8; }
}  // namespace

X87Assembler::Label X87Assembler::NewLabel() {
  labels_.push_back(-1);
  return static_cast<Label>(labels_.size() - 1);
}

void X87Assembler::Bind(Label label) {
  labels_[static_cast<std::size_t>(label)] = static_cast<std::ptrdiff_t>(code_.size());
}

void X87Assembler::RexB(Gpr reg, bool wide) {
  const std::uint8_t rex = 0x40 | (wide ? 0x08 : 0) | (Extended(reg) ? 0x01 : 0);
  if (rex != 0x40) Byte(rex);
}

void X87Assembler::Memory(std::uint8_t opcode, std::uint8_t reg, Gpr base, std::int32_t disp,
                          Gpr regField) {
  const std::uint8_t rex = 0x40 | (static_cast<std::uint8_t>(regField) >= 8 ? 0x04 : 0) |
                           (Extended(base) ? 0x01 : 0) | (wideMemory_ ? 0x08 : 0);
  if (rex != 0x40) Byte(rex);
  Byte(opcode);
  const std::uint8_t rm = Low(base);
  // rbp and r13 have no form without a displacement (that one means rip + disp32).
  const bool noDisp = disp == 0 && rm != 5;
  const bool disp8 = !noDisp && disp >= -128 && disp <= 127;
  const std::uint8_t mod = noDisp ? 0x00 : disp8 ? 0x40 : 0x80;
  Byte(static_cast<std::uint8_t>(mod | (reg << 3) | rm));
  if (rm == 4) Byte(0x24);  // rsp and r12 as base need an index-free SIB byte
  if (disp8) Byte(static_cast<std::uint8_t>(disp));
  if (!noDisp && !disp8) Imm32(static_cast<std::uint32_t>(disp));
}

void X87Assembler::Imm32(std::uint32_t value) {
  for (int k = 0; k < 4; ++k) Byte(static_cast<std::uint8_t>(value >> (8 * k)));
}

void X87Assembler::Rel32() {
  for (int k = 0; k < 4; ++k) Byte(0);
}

void X87Assembler::Fld(Gpr base, std::int32_t disp) { Memory(0xDB, 5, base, disp); }
void X87Assembler::Fstp(Gpr base, std::int32_t disp) { Memory(0xDB, 7, base, disp); }

void X87Assembler::FldConstant(Real value) {
  int index = -1;
  for (std::size_t k = 0; k < constants_.size(); ++k)
    if (std::memcmp(&constants_[k], &value, 10) == 0) index = static_cast<int>(k);
  if (index < 0) {
    constants_.push_back(value);
    index = static_cast<int>(constants_.size() - 1);
  }
  Byte(0xDB);
  Byte(0x2D);  // fld tbyte [rip + disp32]
  patches_.push_back({code_.size(), index, true});
  Rel32();
}

void X87Assembler::FldSt(int i) { Byte(0xD9); Byte(static_cast<std::uint8_t>(0xC0 + i)); }
void X87Assembler::Fxch(int i) { Byte(0xD9); Byte(static_cast<std::uint8_t>(0xC8 + i)); }
void X87Assembler::FstpSt(int i) { Byte(0xDD); Byte(static_cast<std::uint8_t>(0xD8 + i)); }
void X87Assembler::Fldz() { Byte(0xD9); Byte(0xEE); }
void X87Assembler::Fld1() { Byte(0xD9); Byte(0xE8); }
// DE C0+i .. DE F8+i: st(i) = st(i) op st(0), then pop.
void X87Assembler::Faddp() { Byte(0xDE); Byte(0xC1); }
void X87Assembler::Fmulp() { Byte(0xDE); Byte(0xC9); }
void X87Assembler::Fsubp() { Byte(0xDE); Byte(0xE9); }
void X87Assembler::Fdivp() { Byte(0xDE); Byte(0xF9); }
void X87Assembler::FmulSt0(int i) { Byte(0xD8); Byte(static_cast<std::uint8_t>(0xC8 + i)); }
void X87Assembler::Fucomi(int i) { Byte(0xDB); Byte(static_cast<std::uint8_t>(0xE8 + i)); }
void X87Assembler::Fucomip(int i) { Byte(0xDF); Byte(static_cast<std::uint8_t>(0xE8 + i)); }

void X87Assembler::Cmp32(Gpr reg, std::int8_t value) {
  RexB(reg, false);
  Byte(0x83);
  Byte(static_cast<std::uint8_t>(0xF8 | Low(reg)));
  Byte(static_cast<std::uint8_t>(value));
}
void X87Assembler::MovByte(Gpr base, std::uint8_t value, std::int32_t disp) {
  Memory(0xC6, 0, base, disp);
  Byte(value);
}
void X87Assembler::MovDword(Gpr base, std::int32_t disp, std::uint32_t value) {
  Memory(0xC7, 0, base, disp);
  Imm32(value);
}
void X87Assembler::CmpByte(Gpr base, std::int32_t disp, std::uint8_t value) {
  Memory(0x80, 7, base, disp);
  Byte(value);
}
void X87Assembler::Push(Gpr reg) {
  RexB(reg, false);
  Byte(static_cast<std::uint8_t>(0x50 | Low(reg)));
}
void X87Assembler::Pop(Gpr reg) {
  RexB(reg, false);
  Byte(static_cast<std::uint8_t>(0x58 | Low(reg)));
}
void X87Assembler::Mov(Gpr dst, Gpr src) {
  Byte(static_cast<std::uint8_t>(0x48 | (Extended(src) ? 0x04 : 0) | (Extended(dst) ? 0x01 : 0)));
  Byte(0x89);
  Byte(static_cast<std::uint8_t>(0xC0 | (Low(src) << 3) | Low(dst)));
}
void X87Assembler::Lea(Gpr dst, Gpr base, std::int32_t disp) {
  wideMemory_ = true;
  Memory(0x8D, Low(dst), base, disp, dst);
  wideMemory_ = false;
}
void X87Assembler::Zero(Gpr reg) {
  if (Extended(reg)) Byte(0x45);
  Byte(0x31);
  Byte(static_cast<std::uint8_t>(0xC0 | (Low(reg) << 3) | Low(reg)));
}
void X87Assembler::MovImm64(Gpr reg, std::uint64_t value) {
  const auto r = static_cast<std::uint8_t>(reg);
  Byte(static_cast<std::uint8_t>(0x48 | (r >> 3)));
  Byte(static_cast<std::uint8_t>(0xB8 + (r & 7)));  // mov reg, imm64
  for (int k = 0; k < 8; ++k) Byte(static_cast<std::uint8_t>(value >> (8 * k)));
}
void X87Assembler::CallAbsolute(const void* target) {
  MovImm64(Gpr::Rax, reinterpret_cast<std::uint64_t>(target));
  Byte(0xFF);
  Byte(0xD0);  // call rax
}
void X87Assembler::AddImm8(Gpr reg, std::int8_t value) {
  RexB(reg, true);
  Byte(0x83);
  Byte(static_cast<std::uint8_t>(0xC0 | Low(reg)));
  Byte(static_cast<std::uint8_t>(value));
}
void X87Assembler::Inc(Gpr reg) {
  RexB(reg, true);
  Byte(0xFF);
  Byte(static_cast<std::uint8_t>(0xC0 | Low(reg)));
}
void X87Assembler::Dec(Gpr reg) {
  RexB(reg, true);
  Byte(0xFF);
  Byte(static_cast<std::uint8_t>(0xC8 | Low(reg)));
}
void X87Assembler::LoadR10FromStack(std::int8_t disp) {
  for (const std::uint8_t b : {0x4C, 0x8B, 0x54, 0x24}) Byte(b);  // mov r10, [rsp + disp8]
  Byte(static_cast<std::uint8_t>(disp));
}
void X87Assembler::TestR10() {
  for (const std::uint8_t b : {0x4D, 0x85, 0xD2}) Byte(b);
}
void X87Assembler::Jump(Label target) {
  Byte(0xE9);
  patches_.push_back({code_.size(), target, false});
  Rel32();
}
void X87Assembler::JumpIf(Condition condition, Label target) {
  Byte(0x0F);
  Byte(static_cast<std::uint8_t>(0x80 | static_cast<std::uint8_t>(condition)));
  patches_.push_back({code_.size(), target, false});
  Rel32();
}
void X87Assembler::Ret() { Byte(0xC3); }

std::vector<std::uint8_t> X87Assembler::Finish() {
  std::vector<std::uint8_t> out = code_;
  while (out.size() % 16 != 0) out.push_back(0xCC);
  const std::size_t pool = out.size();
  for (const Real& value : constants_) {
    const std::size_t at = out.size();
    out.resize(at + 16, 0);
    std::memcpy(out.data() + at, &value, 10);
  }
  for (const Patch& patch : patches_) {
    if (!patch.Constant && labels_[static_cast<std::size_t>(patch.Target)] < 0) return {};
    const std::ptrdiff_t target =
        patch.Constant ? static_cast<std::ptrdiff_t>(pool + 16 * static_cast<std::size_t>(patch.Target))
                       : labels_[static_cast<std::size_t>(patch.Target)];
    const auto rel = static_cast<std::int32_t>(target - static_cast<std::ptrdiff_t>(patch.At + 4));
    std::memcpy(out.data() + patch.At, &rel, 4);
  }
  return out;
}

}  // namespace zw
