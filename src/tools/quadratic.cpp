#include "tools/quadratic.h"

#include <cfenv>
#include <utility>

#include "document/numbers.h"

namespace zw {

namespace {

constexpr int kFaults = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

// One attempt with the points in the given order; the results pass through volatile
// variables so that no operation moves across the flag test.
bool Attempt(const QuadraticData& d, const std::array<Real, 3>& x, const std::array<Real, 3>& y,
             Quadratic& out) {
  volatile Real a = d.Coefficients[0], b = d.Coefficients[1], c = d.Coefficients[2];
  const bool ka = d.Known[0], kb = d.Known[1], kc = d.Known[2];
  std::feclearexcept(FE_ALL_EXCEPT);
  if (!ka && !kb && !kc) {
    a = ((y[2] - y[1]) / (x[2] * x[2] - x[1] * x[1]) -
         (y[1] - y[0]) / ((x[1] - x[0]) * (x[1] + x[2]))) /
        (1 - (x[0] + x[1]) / (x[1] + x[2]));
    b = (y[1] - y[0]) / (x[1] - x[0]) - (x[0] + x[1]) * a;
    c = y[0] - x[0] * x[0] * a - b * x[0];
  } else if (!ka && !kb) {
    a = (y[0] - c) / ((x[0] - x[1]) * x[0]) - (y[1] - c) / ((x[0] - x[1]) * x[1]);
    b = (y[0] - x[0] * x[0] * a - c) / x[0];
  } else if (!ka && !kc) {
    a = (y[1] - y[0]) / (x[1] * x[1] - x[0] * x[0]) - b / (x[0] + x[1]);
    c = y[0] - x[0] * x[0] * a - b * x[0];
  } else if (!kb && !kc) {
    b = (y[1] - y[0]) / (x[1] - x[0]) - (x[0] + x[1]) * a;
    c = y[0] - x[0] * x[0] * a - b * x[0];
  } else if (!ka) {
    a = (y[0] - b * x[0] - c) / (x[0] * x[0]);
  } else if (!kb) {
    b = (y[0] - x[0] * x[0] * a - c) / x[0];
  } else if (!kc) {
    c = y[0] - x[0] * x[0] * a - b * x[0];
  }
  out = {a, b, c};
  return !std::fetestexcept(kFaults);
}

void Rotate(std::array<Real, 3>& v, int count) {
  // (P1, P2, P3) becomes (P3, P1, P2); (P1, P2) becomes (P2, P1).
  if (count == 3) {
    v = {v[2], v[0], v[1]};
  } else if (count == 2) {
    std::swap(v[0], v[1]);
  }
}

std::string Number(Real v) { return FormatReadBack(v); }

}  // namespace

std::optional<Quadratic> DeriveQuadratic(const QuadraticData& data) {
  const int k = data.Unknowns();
  std::array<Real, 3> x = data.X, y = data.Y;
  const int attempts = k > 1 ? k : 1;
  for (int attempt = 0; attempt < attempts; ++attempt) {
    Quadratic q;
    if (Attempt(data, x, y, q)) return q;
    Rotate(x, k);
    Rotate(y, k);
  }
  return std::nullopt;
}

std::string QuadraticTerm(const Quadratic& q) {
  std::string term;
  if (q.A != 0) {
    if (q.A != 1 && q.A != -1) {
      term += Number(q.A) + "*x^2";
    } else {
      std::string sign = Number(q.A);
      sign.pop_back();  // "1" gives nothing, "-1" the minus sign
      term += sign + "x^2";
    }
  }
  if (q.B != 0) {
    if (q.A != 0 && q.B > 0) term += "+";
    if (q.B == 1)
      term += "x";
    else if (q.B == -1)
      term += "-x";
    else
      term += Number(q.B) + "*x";
  }
  if (q.C != 0 || term.empty()) {
    if (!term.empty() && q.C > 0) term += "+";
    term += q.C == 0 ? std::string("0") : Number(q.C);  // also for -0
  }
  return term;
}

}  // namespace zw
