// The reference evaluator: cuts the text at the operator of its level at every call and
// values each piece, recursing one level deeper, into groups and into calls.
#include "engine/reference/evaluate_reference.h"

#include <cstddef>
#include <memory>

#include "document/numbers.h"
#include "engine/arithmetic/combine_step.h"
#include "engine/reference/function_call.h"

namespace zw {

namespace {

constexpr char kOperators[] = "+-*/^";
constexpr int kPastEnd = -1;  // what reading past the end yields: it matches no test

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsNameStart(int c) { return IsLetter(c) || c == '_'; }
int UpperCase(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Text with positions counted from 1.
struct Positions {
  std::string_view text;
  int operator[](std::size_t p) const {
    return p >= 1 && p <= text.size() ? static_cast<unsigned char>(text[p - 1]) : kPastEnd;
  }
  // Characters from position from to position to, both included.
  std::string_view Range(std::size_t from, std::size_t to) const {
    return to < from ? std::string_view() : text.substr(from - 1, to - from + 1);
  }
};

std::string_view TrimControls(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= 32) s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= 32) s.remove_suffix(1);
  return s;
}

struct Piece {
  std::size_t Start = 0;
  std::size_t Next = 0;  // position after the piece: the piece is Start..Next-1
  std::size_t OpenPos = 0;
  std::size_t ClosePos = 0;
  bool Name = false;
  bool Implicit = false;  // ended by implicit multiplication
};

Piece ScanPiece(const Positions& t, std::size_t i, int level, const ParenMatches* matches) {
  const std::size_t n = t.text.size();
  const int op = kOperators[level];
  Piece piece;
  piece.Start = i;
  int depth = 0;
  for (;;) {
    const int c = t[i];
    if (c == '(') {
      if (++depth == 1) {
        piece.OpenPos = i;
        // Nothing inside the parentheses changes the scan: go to the matching one, or to
        // the end when there is none.
        if (matches != nullptr) {
          const std::size_t close = matches->Match(t.text, i - 1);
          if (close == std::string_view::npos) {
            i = n;
          } else {
            i = close + 1;
            depth = 0;
            piece.ClosePos = i;
          }
        }
      }
    } else if (c == ')') {
      if (--depth == 0) piece.ClosePos = i;
    } else if (IsNameStart(c)) {
      if (i == piece.Start) piece.Name = true;
    } else if (!IsDigit(c) && depth == 0) {
      piece.Name = false;
    }
    ++i;
    if (level == 2 && depth == 0 && !piece.Name) {
      const int next = t[i];
      const int prev = t[i - 1];
      if ((next == '(' || IsNameStart(next)) && (prev == ')' || IsDigit(prev)))
        piece.Implicit = true;
    }
    if (piece.Implicit || i > n) break;
    if (depth == 0 && t[i] == op && !(level == 1 && t[i - 1] == '^')) break;
  }
  piece.Next = i;
  return piece;
}

Real NamedValue(const EvalContext& context, int letter) {
  const int upper = UpperCase(letter);
  if (upper == 'X') return context.X;
  if (upper == UpperCase(static_cast<unsigned char>(context.ParamLetter)))
    return context.ParamValue;
  return context.Constants[upper - 'A'];
}

Real ValuePiece(const EvalContext& context, const Positions& t, const Piece& piece, int level,
                int depth, bool& undefined) {
  const std::size_t last = piece.Next - 1;
  if ((piece.OpenPos == piece.Start || piece.Name) && piece.ClosePos == last) {
    const std::string_view inner = t.Range(piece.OpenPos + 1, piece.ClosePos - 1);
    if (!piece.Name) return EvaluateReferenceAt(context, inner, 0, depth + 1, undefined);
    const std::vector<TFValue> args = SplitArguments(context, inner, depth);
    return CallFunction(context, t.Range(piece.Start, piece.OpenPos - 1), args, depth,
                        undefined);
  }
  const std::string_view text = t.Range(piece.Start, last);
  if (piece.Name) {
    if (text.size() == 1 && IsLetter(t[piece.Start])) return NamedValue(context, t[piece.Start]);
    return CallFunction(context, text, {}, depth, undefined);
  }
  if (level < 4) return EvaluateReferenceAt(context, text, level + 1, depth + 1, undefined);
  const std::optional<Real> number = ReadNumber(text);
  if (!number) {
    undefined = true;
    return 0;
  }
  return *number;
}

}  // namespace

Real EvaluateReferenceAt(const EvalContext& context, std::string_view text, int level,
                         int depth, bool& undefined) {
  undefined = false;
  if (!context.Guard.Admit(depth)) {
    undefined = true;
    return 0;
  }
  const Positions t{TrimControls(text)};
  const std::size_t n = t.text.size();
  Real result = 0;
  if (n == 0) {
    undefined = true;
    return result;
  }
  // A leading minus at the minus level subtracts the first piece from 0.
  std::size_t i = level == 1 && t[1] == '-' ? 2 : 1;
  do {
    const Piece piece = ScanPiece(t, i, level, context.Matches);
    const Real value = ValuePiece(context, t, piece, level, depth, undefined);
    if (undefined) return result;
    if (piece.Start == 1) {
      result = value;
    } else if (!CombineStep(level, result, value)) {
      undefined = true;
      return result;
    }
    i = piece.Implicit ? piece.Next : piece.Next + 1;
  } while (i <= n);
  return result;
}

Real EvaluateReference(const EvalEnvironment& env, std::string_view text, bool& undefined,
                       const ConstantTable& constants, Real x, int level, char paramLetter,
                       Real paramValue) {
  if (level < 0 || level > 4) {
    undefined = true;
    return 0;
  }
  EvalGuard guard;
  std::unique_ptr<ParenMatches> matches;
  if (text.size() >= kParenMatchMinLength) matches = std::make_unique<ParenMatches>(text);
  const EvalContext context{env, guard, constants, x, paramLetter, paramValue, matches.get()};
  const Real value = EvaluateReferenceAt(context, text, level, 0, undefined);
  if (guard.Aborted()) undefined = true;
  return value;
}

}  // namespace zw
