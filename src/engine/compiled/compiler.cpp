// The compiler runs the cutting rules of the evaluation once: each evaluation it would make
// (the text, a group, a deeper level, an argument) is compiled in place, so the program
// performs the same steps in the same order. Evaluations entered are recorded as marks in
// front of the next step that can fail or has an effect, so that the nesting bound aborts
// at the same point of the order as an evaluation of the text would.
#include "engine/compiled/compiler.h"

#include <algorithm>
#include <cstddef>

#include "document/numbers.h"
#include "engine/flat/flat_form.h"
#include "engine/eval_guard.h"
#include "engine/arithmetic/power.h"
#include "engine/compiled/constant_step.h"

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

class Compiler {
 public:
  explicit Compiler(CompiledProgram& program) : p_(program) {}

  Operand Evaluation(std::string_view text, int level, int depth) {
    Entered(depth);
    if (depth > kMaxEvalDepth) return Fail();  // its mark aborts; nothing beyond is compiled
    const std::string_view t = TrimToPrintable(text);
    if (t.empty()) return Fail();
    const bool leadingMinus = level == 1 && t[0] == '-';
    std::vector<Item> items;
    if (leadingMinus) items.push_back(Item{});  // the result 0 the first piece is taken from
    std::size_t i = leadingMinus ? 2 : 1;
    do {
      const Cut cut = CutPiece(t, i, level);
      Item item{Piece(t, cut, level, depth)};
      if (cut.Start != 1) {
        const int markedBefore = markedDepth_;
        item.Mark = Flush();
        if (level == 4) MarkIntegralExponent(item);
        // A step on two numbers that is defined is made once, here; the depth it would
        // have marked goes to the next step that can fail or has an effect.
        if (items.size() == 1 && items[0].Value.Kind == OperandKind::Imm &&
            item.Value.Kind == OperandKind::Imm &&
            FoldConstantStep(level, item, items[0].Value.Imm)) {
          markedDepth_ = markedBefore;
          i = cut.Implicit ? cut.Next : cut.Next + 1;
          continue;
        }
      }
      items.push_back(item);
      i = cut.Implicit ? cut.Next : cut.Next + 1;
    } while (i <= t.size());
    if (items.size() == 1) return items[0].Value;
    Node node{.Kind = NodeKind::Sequence, .Level = static_cast<std::uint8_t>(level)};
    node.Begin = static_cast<std::int32_t>(p_.Items.size());
    p_.Items.insert(p_.Items.end(), items.begin(), items.end());
    node.End = static_cast<std::int32_t>(p_.Items.size());
    return Add(node);
  }

  void Finish(Operand root) {
    p_.Root = root;
    p_.EndMark = Flush();
    p_.Symbols.assign(p_.Names.size(), SymbolMemo{});
  }

 private:
  Operand Piece(std::string_view t, const Cut& cut, int level, int depth) {
    const std::size_t last = cut.Next - 1;
    if ((cut.Open == cut.Start || cut.Name) && cut.Close == last) {
      const std::string_view inner = Span(t, cut.Open + 1, cut.Close - 1);
      if (cut.Name) return CallOf(Span(t, cut.Start, cut.Open - 1), inner, depth);
      return Evaluation(inner, 0, depth + 1);
    }
    const std::string_view piece = Span(t, cut.Start, last);
    if (cut.Name) {
      if (piece.size() == 1 && IsAsciiLetter(piece[0])) {
        const int upper = FoldCase(static_cast<unsigned char>(piece[0]));
        if (upper == 'X') return Operand{.Kind = OperandKind::X};
        return Operand{.Kind = OperandKind::Letter, .Letter = static_cast<std::uint8_t>(upper - 'A')};
      }
      return CallOf(piece, std::string_view(), depth);
    }
    if (level < 4) return Evaluation(piece, level + 1, depth + 1);
    if (const std::optional<Real> number = ReadNumber(piece))
      return Operand{.Kind = OperandKind::Imm, .Imm = *number};
    return Fail();
  }

  // A call of name; the arguments are the comma-separated parts of argumentText (commas
  // inside parentheses belong to nested calls), none when it is empty.
  Operand CallOf(std::string_view name, std::string_view argumentText, int depth) {
    Node call{.Kind = NodeKind::Call};
    call.Mark = Flush();
    std::vector<Argument> arguments;
    if (!argumentText.empty()) {
      int parens = 0;
      std::size_t start = 0;
      for (std::size_t i = 0; i < argumentText.size(); ++i) {
        const char c = argumentText[i];
        if (c == '(') {
          ++parens;
        } else if (c == ')') {
          --parens;
        } else if (c == ',' && parens == 0) {
          arguments.push_back(ArgumentOf(argumentText.substr(start, i - start), depth));
          start = i + 1;
        }
      }
      arguments.push_back(ArgumentOf(argumentText.substr(start), depth));
      call.CallMark = Flush();
    }
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z')
      call.Slot = static_cast<std::int8_t>(name[0] - 'a');
    call.Name = static_cast<std::int32_t>(p_.Names.size());
    p_.Names.emplace_back(name);
    call.Depth = depth;
    call.Begin = static_cast<std::int32_t>(p_.Arguments.size());
    p_.Arguments.insert(p_.Arguments.end(), arguments.begin(), arguments.end());
    call.End = static_cast<std::int32_t>(p_.Arguments.size());
    return Add(call);
  }

  // One argument is an evaluation of its own: a failure inside it makes only the argument
  // undefined, and may have skipped the marks inside it.
  Argument ArgumentOf(std::string_view text, int depth) {
    const int markedBefore = markedDepth_;
    Argument argument{Evaluation(text, 0, depth + 1)};
    argument.EndMark = Flush();
    markedDepth_ = pendingDepth_ = markedBefore;
    return argument;
  }

  // A constant exponent of 0 gives 1 for every base and stays with the general rule.
  static void MarkIntegralExponent(Item& item) {
    if (item.Value.Kind != OperandKind::Imm) return;
    std::uint32_t magnitude = 0;
    if (ClassifyExponent(item.Value.Imm, magnitude) != ExponentClass::Integral) return;
    item.Integral = true;
    item.Negative = item.Value.Imm < 0;
    item.Magnitude = magnitude;
  }

  Operand Fail() {
    Node node{.Kind = NodeKind::Fail};
    node.Mark = Flush();
    return Add(node);
  }

  Operand Add(const Node& node) {
    p_.Nodes.push_back(node);
    return Operand{.Kind = OperandKind::Node,
                   .Node = static_cast<std::int32_t>(p_.Nodes.size() - 1)};
  }

  // The mark for the point reached: the deepest evaluation entered, unless no deeper one
  // than the last mark's.
  std::int32_t Flush() {
    if (pendingDepth_ <= markedDepth_) return kNoMark;
    markedDepth_ = pendingDepth_;
    return markedDepth_;
  }

  void Entered(int depth) {
    pendingDepth_ = std::max(pendingDepth_, depth);
    p_.MaxDepth = std::max(p_.MaxDepth, depth);
  }

  CompiledProgram& p_;
  int pendingDepth_ = -1;
  int markedDepth_ = -1;
};

}  // namespace

CompiledProgram CompileExpression(std::string_view text, int level) {
  CompiledProgram program;
  Compiler compiler(program);
  if (level < 0 || level > 4) {
    program.Nodes.push_back(Node{.Kind = NodeKind::Fail});
    program.Root = Operand{.Kind = OperandKind::Node, .Node = 0};
  } else {
    compiler.Finish(compiler.Evaluation(text, level, 0));
    BuildFlatForm(program);
  }
  return program;
}

}  // namespace zw
