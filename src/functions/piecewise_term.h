#pragma once
// The piecewise term Sctn(x, B1, k1, ..., Bn, kn, D1, ..., Dn, E) as the piecewise dialog
// reads and builds it: plain text work, nothing is evaluated.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

struct PiecewiseRow {
  std::string Boundary;    // as typed
  int Behavior = 0;        // 0 undefined at the boundary, 1 as below, 2 as above
  std::string Definition;  // below the boundary; empty: undefined there
};

struct PiecewiseTerm {
  std::vector<PiecewiseRow> Rows;
  std::string Beyond;  // beyond the last boundary
};

// The rows and the definition beyond of a term that is exactly one Sctn call in x (blanks
// around it aside): "Sctn(" at the start, the call's closing parenthesis as the last
// character, 3n + 2 arguments, the first one exactly x. The pieces stay as written; a
// behaviour that is not one of the digits 0, 1, 2 (blanks around it aside) reads as 0.
std::optional<PiecewiseTerm> ReadPiecewiseTerm(std::string_view term);

// "Sctn(x," then each row's boundary and behaviour, each row's definition, the definition
// beyond and ")".
std::string BuildPiecewiseTerm(const PiecewiseTerm& term);

// Whether text can stand as one argument of the call: no comma outside parentheses (it would
// shift every further argument) and balanced parentheses.
bool IsSingleArgument(std::string_view text);

}  // namespace zw
