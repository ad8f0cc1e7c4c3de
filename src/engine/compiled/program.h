#pragma once
// The compiled form of one expression text: a flat array of nodes, one per evaluation that
// combines pieces, per call and per failure, evaluated in the order in which the
// text-cutting evaluation values and combines its pieces. Leaves (numbers, x, one-letter
// names) stand inside the nodes that use them. Everything that depends on state (x, the
// family parameter, constants, slot terms and families, library symbols) is resolved when
// the program runs.
//
// A mark records that evaluations down to that static depth have been entered since the
// previous mark: it stands in front of the next step that can fail or has an effect, where
// a program called deep enough aborts, as an evaluation of the text would have when it
// entered them. kNoMark: none.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/real.h"
#include "engine/function_libraries.h"
#include "engine/native/native_code.h"

namespace zw {

inline constexpr std::int32_t kNoMark = -1;

// Constant and Slot occur only in the flat form, inside the terms of called user functions:
// a constant that is never the family parameter (of table Buffer: 0 the evaluation's, t the
// frame's table t - 1, bound by a call), and a call's argument kept in its slot.
enum class OperandKind : std::uint8_t { Node, Imm, X, Letter, Constant, Slot };

// A piece's value: a node, or a leaf read directly.
struct Operand {
  OperandKind Kind = OperandKind::Imm;
  std::uint8_t Letter = 0;  // constant index 0..25: the family value when it is the parameter
  std::int32_t Node = 0;
  Real Imm = 0;
};

// One piece of a sequence; every piece after the first is combined with the result so far.
// An exponent that is a whole-number constant is raised to by its magnitude directly.
struct Item {
  Operand Value;
  std::int32_t Mark = kNoMark;  // before the combination
  bool Integral = false;        // level 4, a constant exponent of magnitude 1..2147483647
  bool Negative = false;
  std::uint32_t Magnitude = 0;
};

struct Argument {
  Operand Value;
  std::int32_t EndMark = kNoMark;  // before the argument's undefined flag is taken
};

enum class NodeKind : std::uint8_t { Sequence, Call, Fail };

struct Node {
  NodeKind Kind = NodeKind::Fail;
  std::uint8_t Level = 0;         // Sequence: the operator level of its pieces
  std::int8_t Slot = -1;          // Call: slot of a one-letter lower-case name, else -1
  std::int32_t Begin = 0;         // Sequence: Items[Begin, End); Call: Arguments[Begin, End)
  std::int32_t End = 0;
  std::int32_t Name = 0;          // Call: index into Names and Symbols
  std::int32_t Depth = 0;         // Call: static depth of the evaluation that makes it
  std::int32_t Mark = kNoMark;    // Call: before the argument list; Fail: before failing
  std::int32_t CallMark = kNoMark;  // Call: before the call itself
};

// Library symbol of one call, valid for one load state of the libraries (Generation).
struct SymbolMemo {
  std::uint64_t Generation = 0;
  LibraryFunction Function = nullptr;
  bool Effects = true;  // the name is not one of the built-in functions without effects
};

// The flat form (flat/flat_form.h): operations that each write one buffer of lanes, from two
// sources that are buffers or leaves (X, Imm, Letter, Constant; Kind Node names buffer Buffer,
// Kind Slot argument slot Buffer).
struct FlatSource {
  OperandKind Kind = OperandKind::Imm;
  std::uint8_t Letter = 0;
  std::uint8_t Buffer = 0;
  Real Imm = 0;
};

// Library calls: each call's arguments have argument slots of their own (the flat form
// has no recursion); a failure inside an argument continues at FailTo, which makes that
// argument undefined, instead of ending the evaluation (FailTo -1).
enum class FlatCode : std::uint8_t {
  Combine,   // Dst = A combined with B at Level (0 +, 1 -, 2 *, 3 /, 4 ^)
  Raise,     // Dst = A raised to a whole-number constant
  Fail,      // undefined
  Argument,  // argument slot Slot = A, defined; the next operation is skipped
  Missing,   // argument slot Slot undefined
  Call,      // Dst = library function Name on Count arguments from slot Slot on
  Require,   // undefined when argument slot Slot is (a user function's argument); no Dst
  Bind,      // table Dst = table Level with the index/value pairs of the Count arguments
             // from slot Slot on (the first is x) applied; undefined as the call would be
};

// The state of a slot that a flat form with user-function calls was built from: its term
// and whether (and in which letter) it is a family. The form is used only while every slot
// it names still has this state.
struct SlotDependency {
  std::uint8_t Slot = 0;
  bool Active = false;
  char Parameter = 0;
  std::string Term;
};

struct FlatOp {
  FlatCode Code = FlatCode::Fail;
  std::uint8_t Level = 0;
  std::uint8_t Dst = 0;
  bool Negative = false;  // Raise
  std::uint32_t Magnitude = 0;
  std::int32_t FailTo = -1;
  std::int32_t Name = 0;
  std::uint16_t Slot = 0;
  std::uint16_t Count = 0;
  FlatSource A, B;
};

struct CompiledProgram {
  std::vector<Node> Nodes;
  std::vector<Item> Items;
  std::vector<Argument> Arguments;
  std::vector<std::string> Names;   // names of the calls, as written in the text
  std::vector<SymbolMemo> Symbols;  // one per name
  std::vector<FlatOp> Flat;         // the flat form's operations, when HasFlat
  FlatSource FlatResult;            // where the flat form leaves the value
  bool HasFlat = false;
  bool FlatCalls = false;           // whether the flat form calls library functions
  bool FlatEffects = false;         // ... any that may have effects (LibraryCallHasEffects)
  std::uint32_t InlinedCalls = 0;   // user-function calls whose steps the flat form holds
  bool FlatArguments = false;       // whether it keeps user-function arguments in slots
  bool FlatBinds = false;           // whether it binds constants for a call (no native code)
  std::uint16_t FlatSlots = 0;      // argument slots it needs
  std::int32_t FlatMaxDepth = 0;    // deepest static evaluation depth, called terms included
  // User-function calls: the flat form is built when the program runs, from the slots'
  // terms, with the called terms' steps in place of the calls (flat/flat_build.cpp).
  bool UserCalls = false;
  bool InlineTried = false;         // built for Dependencies (HasFlat tells whether it could)
  std::uint16_t InlineBuilds = 0;   // builds so far; past a bound the tree form stays
  std::size_t BaseNames = 0;        // Names of the text itself; called terms' names follow
  std::vector<SlotDependency> Dependencies;
  std::unique_ptr<NativeCode> Native;  // the flat form as machine code, once compiled
  NativeCode::OneFn NativeOne = nullptr;  // Native's single evaluation, one load away
  bool NativeTried = false;
  std::uint64_t NativeGeneration = 0;  // of the libraries its calls were resolved in; 0: none
  std::size_t Runs = 0;                // x values run before native code was tried
  Operand Root;
  std::int32_t EndMark = kNoMark;
  std::int32_t MaxDepth = 0;        // deepest static evaluation depth it enters

  std::size_t Bytes() const {
    std::size_t bytes = sizeof(*this) + Nodes.capacity() * sizeof(Node) +
                        Items.capacity() * sizeof(Item) +
                        Arguments.capacity() * sizeof(Argument) +
                        Symbols.capacity() * sizeof(SymbolMemo) +
                        Flat.capacity() * sizeof(FlatOp) +
                        Dependencies.capacity() * sizeof(SlotDependency);
    for (const std::string& name : Names) bytes += sizeof(std::string) + name.capacity();
    for (const SlotDependency& d : Dependencies) bytes += d.Term.capacity();
    return bytes;
  }
};

}  // namespace zw
