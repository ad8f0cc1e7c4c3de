#pragma once
// The 26 terms of the screen benches: polynomials, rationals, trigonometry from Functions.so,
// and calls between the functions.
#include <array>

#include "document/project_document.h"

namespace zw {

inline constexpr std::array<const char*, kSlotCount> kScreenTerms = {
    "x^2-3*x+1",     "0.5*x^3-x",       "Sin(x)",         "Cos(2*x)+1",
    "1/(x^2+1)",     "(x-1)/(x+2)",     "a(x)+b(x)",      "Sin(x)*Cos(x)",
    "x^4-5*x^2+4",   "2*Sin(x/2)",      "Abs(x)-2",       "c(x)^2",
    "(x^3-1)/(x^2-4)", "Ln(Abs(x)+1)",  "e(x/3)",         "3",
    "-x",            "Tan(x)",          "ArcTan(x)",      "x^0.5",
    "1/x",           "a(x)*0.1",        "Cos(x)+Sin(3*x)/3", "x/2",
    "(x^2-1)/(x^2+1)", "Trunc(x)",
};

}  // namespace zw
