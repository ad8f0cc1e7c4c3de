#pragma once
// The compiled form of one expression text: a flat array of instructions for a value stack,
// run in the order in which the text-cutting evaluation values and combines its pieces.
// Everything that depends on state (x, the family parameter, constants, slot terms and
// families, library symbols) is resolved when the program runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/real.h"
#include "engine/function_libraries.h"

namespace zw {

enum class Op : std::uint8_t {
  PushImm,     // push Imm
  PushX,       // push x
  PushLetter,  // push the family value when Letter is the parameter, else constant Letter
  // Combination of the two top values (left below right) at one operator level; the
  // *X/*Imm/*Letter forms take the right operand directly instead of from the stack.
  Add, AddX, AddImm, AddLetter,
  Sub, SubX, SubImm, SubLetter,
  Mul, MulX, MulImm, MulLetter,
  Div, DivX, DivImm, DivLetter,
  Pow, PowX, PowImm, PowLetter,
  Fail,        // the current scope is undefined (empty text, unreadable number)
  Depth,       // an evaluation at static depth A is entered: past the bound it aborts
  ArgsBegin,   // a call's argument list starts
  ArgEnd,      // one argument is complete, A values in memory: its value and None are fixed
  Call,        // call of Names[A] with B arguments, made at static depth C
  End,
};

// The top value of the stack is kept in a register while it is one; the values below it are
// in memory. An instruction that brings a new top (Push*, Call) with Spill set first moves
// the current top to memory; ArgsBegin with Spill moves it so that the arguments follow it.
// Arguments are moved to memory at their ArgEnd, where a call finds them as an array.
//
// Where a failure inside an instruction continues: the ArgEnd of its argument, or the end of
// the program (kScopeProgram).
inline constexpr std::int32_t kScopeProgram = -1;

struct Instr {
  Op op = Op::End;
  std::uint8_t Letter = 0;   // constant index 0..25 of PushLetter / *Letter
  std::int8_t Slot = -1;     // Call: slot of a one-letter lower-case name, else -1
  bool Spill = false;
  std::int32_t A = 0;
  std::int32_t B = 0;
  std::int32_t C = 0;
  std::int32_t FailTo = kScopeProgram;  // instruction index of the scope's ArgEnd
  Real Imm = 0;
};

// Library symbol of one call, valid for one libraries object at one load state.
struct SymbolMemo {
  const FunctionLibraries* Libraries = nullptr;
  std::uint64_t Stamp = 0;
  LibraryFunction Function = nullptr;
};

struct CompiledProgram {
  std::vector<Instr> Code;
  std::vector<std::string> Names;       // names of the calls, as written in the text
  std::vector<SymbolMemo> Symbols;      // one per name
  std::int32_t MaxStack = 0;            // stack slots the program needs at most
  std::int32_t MaxDepth = 0;            // deepest static evaluation depth it enters

  std::size_t Bytes() const {
    std::size_t bytes = sizeof(*this) + Code.capacity() * sizeof(Instr) +
                        Symbols.capacity() * sizeof(SymbolMemo);
    for (const std::string& name : Names) bytes += sizeof(std::string) + name.capacity();
    return bytes;
  }
};

}  // namespace zw
