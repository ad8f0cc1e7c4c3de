// The compiler runs the cutting rules of the evaluation once: each evaluation it would make
// (the text, a group, a deeper level, an argument) is compiled in place, so the program
// performs the same steps in the same order. Evaluations entered are recorded as Depth
// marks in front of the next instruction that can fail or has an effect, so that the
// nesting bound aborts at the same point of the order as an evaluation of the text would.
#include "engine/compiled_compiler.h"

#include <algorithm>
#include <cstddef>

#include "document/numbers.h"
#include "engine/eval_guard.h"

namespace zw {

namespace {

constexpr char kLevelOperator[] = "+-*/^";

bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDecimalDigit(int c) { return c >= '0' && c <= '9'; }
bool StartsName(int c) { return IsAsciiLetter(c) || c == '_'; }
int FoldCase(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

std::string_view TrimToPrintable(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

// Character at position p counted from 1; -1 outside the text.
int CharAt(std::string_view t, std::size_t p) {
  return p >= 1 && p <= t.size() ? static_cast<unsigned char>(t[p - 1]) : -1;
}

// Positions from and to counted from 1, both included.
std::string_view Span(std::string_view t, std::size_t from, std::size_t to) {
  return to < from ? std::string_view() : t.substr(from - 1, to - from + 1);
}

struct Cut {
  std::size_t Start = 0;
  std::size_t Next = 0;  // the piece is Start..Next-1
  std::size_t Open = 0;  // last '(' that raised the depth from 0 to 1
  std::size_t Close = 0;  // last ')' that brought it back to 0
  bool Name = false;
  bool Implicit = false;  // ended by an implicit product
};

Cut CutPiece(std::string_view t, std::size_t i, int level) {
  const int op = kLevelOperator[level];
  Cut cut;
  cut.Start = i;
  int parens = 0;
  for (;;) {
    const int c = CharAt(t, i);
    if (c == '(') {
      if (++parens == 1) cut.Open = i;
    } else if (c == ')') {
      if (--parens == 0) cut.Close = i;
    } else if (StartsName(c)) {
      if (i == cut.Start) cut.Name = true;
    } else if (parens == 0 && !IsDecimalDigit(c)) {
      cut.Name = false;
    }
    ++i;
    if (level == 2 && parens == 0 && !cut.Name) {
      const int after = CharAt(t, i);
      const int before = CharAt(t, i - 1);
      cut.Implicit = (after == '(' || StartsName(after)) && (before == ')' || IsDecimalDigit(before));
    }
    if (cut.Implicit || i > t.size()) break;
    if (parens == 0 && CharAt(t, i) == op && !(level == 1 && CharAt(t, i - 1) == '^')) break;
  }
  cut.Next = i;
  return cut;
}

bool IsPurePush(Op op) { return op == Op::PushImm || op == Op::PushX || op == Op::PushLetter; }

// The step of a level in its stack form; the fused forms follow it in the order of Op.
Op StepOp(int level) {
  constexpr Op kSteps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div, Op::Pow};
  return kSteps[level];
}

Op FusedStepOp(int level, Op push) {
  const int offset = push == Op::PushX ? 1 : push == Op::PushImm ? 2 : 3;
  return static_cast<Op>(static_cast<int>(StepOp(level)) + offset);
}

class Compiler {
 public:
  explicit Compiler(CompiledProgram& program) : p_(program) {}

  void Evaluation(std::string_view text, int level, int depth) {
    Entered(depth);
    if (depth > kMaxEvalDepth) {
      Flush();  // the mark that aborts; nothing beyond it is compiled
      Pushed();
      return;
    }
    const std::string_view t = TrimToPrintable(text);
    if (t.empty()) {
      Fail();
      return;
    }
    const bool leadingMinus = level == 1 && t[0] == '-';
    if (leadingMinus) Push(Instr{.op = Op::PushImm});
    std::size_t i = leadingMinus ? 2 : 1;
    do {
      const Cut cut = CutPiece(t, i, level);
      const std::size_t valueCode = p_.Code.size();
      Piece(t, cut, level, depth);
      if (cut.Start != 1) Step(level, valueCode);
      i = cut.Implicit ? cut.Next : cut.Next + 1;
    } while (i <= t.size());
  }

  void Finish() {
    Emit(Instr{.op = Op::End});
    for (Instr& in : p_.Code)
      if (in.FailTo != kScopeProgram) in.FailTo = scopeEnds_[in.FailTo];
    p_.Symbols.assign(p_.Names.size(), SymbolMemo{});
  }

 private:
  void Piece(std::string_view t, const Cut& cut, int level, int depth) {
    const std::size_t last = cut.Next - 1;
    if ((cut.Open == cut.Start || cut.Name) && cut.Close == last) {
      const std::string_view inner = Span(t, cut.Open + 1, cut.Close - 1);
      if (cut.Name)
        CallOf(Span(t, cut.Start, cut.Open - 1), inner, depth);
      else
        Evaluation(inner, 0, depth + 1);
      return;
    }
    const std::string_view piece = Span(t, cut.Start, last);
    if (cut.Name) {
      if (piece.size() == 1 && IsAsciiLetter(piece[0])) {
        const int upper = FoldCase(static_cast<unsigned char>(piece[0]));
        if (upper == 'X')
          Push(Instr{.op = Op::PushX});
        else
          Push(Instr{.op = Op::PushLetter, .Letter = static_cast<std::uint8_t>(upper - 'A')});
      } else {
        CallOf(piece, std::string_view(), depth);
      }
      return;
    }
    if (level < 4) {
      Evaluation(piece, level + 1, depth + 1);
      return;
    }
    if (const std::optional<Real> number = ReadNumber(piece))
      Push(Instr{.op = Op::PushImm, .Imm = *number});
    else
      Fail();
  }

  // A call of name; the arguments are the comma-separated parts of argumentText (commas
  // inside parentheses belong to nested calls), none when it is empty.
  void CallOf(std::string_view name, std::string_view argumentText, int depth) {
    int count = 0;
    if (!argumentText.empty()) {
      Emit(Instr{.op = Op::ArgsBegin, .Spill = accTop_, .FailTo = scope_});
      if (accTop_) ToMemory();
      accTop_ = false;
      int parens = 0;
      std::size_t start = 0;
      for (std::size_t i = 0; i < argumentText.size(); ++i) {
        const char c = argumentText[i];
        if (c == '(') {
          ++parens;
        } else if (c == ')') {
          --parens;
        } else if (c == ',' && parens == 0) {
          Argument(argumentText.substr(start, i - start), depth);
          ++count;
          start = i + 1;
        }
      }
      Argument(argumentText.substr(start), depth);
      ++count;
    }
    Instr call{.op = Op::Call, .A = static_cast<std::int32_t>(p_.Names.size()), .B = count,
               .C = depth, .FailTo = scope_};
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
      call.Slot = static_cast<std::int8_t>(name[0] - 'a');
    p_.Names.emplace_back(name);
    inMemory_ -= count;
    Emit(NewTop(call));
  }

  // One argument is an evaluation of its own: a failure inside it makes only the argument
  // undefined, so its instructions fail to its ArgEnd.
  void Argument(std::string_view text, int depth) {
    const std::int32_t outer = scope_;
    const int markedBefore = markedDepth_;
    scope_ = static_cast<std::int32_t>(scopeEnds_.size());
    scopeEnds_.push_back(0);
    Evaluation(text, 0, depth + 1);
    ToMemory();
    accTop_ = false;
    Emit(Instr{.op = Op::ArgEnd, .A = inMemory_});
    scopeEnds_[scope_] = static_cast<std::int32_t>(p_.Code.size() - 1);
    scope_ = outer;
    // A failed argument may have skipped the marks inside it.
    markedDepth_ = pendingDepth_ = markedBefore;
  }

  void Step(int level, std::size_t valueCode) {
    if (p_.Code.size() == valueCode + 1 && IsPurePush(p_.Code.back().op)) {
      // The right operand is read directly; the left one stays the top.
      Instr fused = p_.Code.back();
      p_.Code.pop_back();
      if (fused.Spill) --inMemory_;
      fused.op = FusedStepOp(level, fused.op);
      fused.Spill = false;
      fused.FailTo = scope_;
      Emit(fused);
      return;
    }
    --inMemory_;  // the left operand comes back from memory
    Emit(Instr{.op = StepOp(level), .FailTo = scope_});
  }

  void Fail() {
    Emit(Instr{.op = Op::Fail, .FailTo = scope_});
    Pushed();  // keeps the stack of the code after it consistent
  }

  void Push(Instr in) { p_.Code.push_back(NewTop(in)); }

  // An instruction that brings a new top value.
  Instr NewTop(Instr in) {
    in.Spill = accTop_;
    Pushed();
    return in;
  }

  void Pushed() {
    if (accTop_) ToMemory();
    accTop_ = true;
  }

  void ToMemory() { p_.MaxStack = std::max(p_.MaxStack, ++inMemory_); }

  // Instructions that can fail or have an effect come after the marks of every evaluation
  // entered before them.
  void Emit(Instr in) {
    Flush();
    p_.Code.push_back(in);
  }

  void Flush() {
    if (pendingDepth_ <= markedDepth_) return;
    p_.Code.push_back(Instr{.op = Op::Depth, .A = pendingDepth_, .FailTo = scope_});
    markedDepth_ = pendingDepth_;
  }

  void Entered(int depth) {
    pendingDepth_ = std::max(pendingDepth_, depth);
    p_.MaxDepth = std::max(p_.MaxDepth, depth);
  }

  CompiledProgram& p_;
  std::vector<std::int32_t> scopeEnds_;
  std::int32_t scope_ = kScopeProgram;
  int inMemory_ = 0;     // values in memory below the top
  bool accTop_ = false;  // whether the top value is held in the register
  int pendingDepth_ = -1;
  int markedDepth_ = -1;
};

}  // namespace

CompiledProgram CompileExpression(std::string_view text, int level) {
  CompiledProgram program;
  Compiler compiler(program);
  if (level < 0 || level > 4)
    program.Code.push_back(Instr{.op = Op::Fail});
  else
    compiler.Evaluation(text, level, 0);
  compiler.Finish();
  return program;
}

}  // namespace zw
