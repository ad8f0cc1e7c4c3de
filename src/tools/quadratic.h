#pragma once
// A function f(x) = A*x^2 + B*x + C from what is known of it: any of the three coefficients
// and as many points of its graph as coefficients are unknown. Plain C++, 80-bit arithmetic.
#include <array>
#include <optional>
#include <string>

#include "document/real.h"

namespace zw {

inline constexpr const char* kNoQuadratic = "Keine Funktion erfüllt die oben angegebenen Bedingungen.";

struct QuadraticData {
  std::array<bool, 3> Known{};         // A, B, C given
  std::array<Real, 3> Coefficients{};  // their values where known
  // Points 1..3; the first (number of unknowns) are used.
  std::array<Real, 3> X{};
  std::array<Real, 3> Y{};
  int Unknowns() const { return !Known[0] + !Known[1] + !Known[2]; }
};

struct Quadratic {
  Real A = 0, B = 0, C = 0;
};

// Computes the unknown coefficients. An attempt that meets a floating-point fault (division
// by zero, invalid operation, overflow) is retried with the points rotated by one place
// (the last first), up to one attempt per point; nullopt when every attempt fails.
std::optional<Quadratic> DeriveQuadratic(const QuadraticData& data);

// The term of the function, each number in the text that reads back to it: 2*x^2-3*x+1,
// -x^2+x-2, 0.5*x^2-x, x, 0.
std::string QuadraticTerm(const Quadratic& q);

}  // namespace zw
