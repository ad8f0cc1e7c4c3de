// A function library whose functions have effects and edge results, so that a difference in
// the order or number of library calls, or in how results and flags are taken, shows in the
// values. Cnt counts its calls; Reset starts the count again. Boom breaks the contract by
// throwing.
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "zeichwerk/functions.h"

namespace {

using Arg = TFValue;

long double ValueOf(const Arg& a) { return zw_value(&a); }
std::int32_t CountOf(Arg* args) { return zw_arg_count(args); }

long double calls = 0;

}  // namespace

extern "C" {

long double Reset(Arg*, bool*) { return calls = 0; }
long double Calls(Arg*, bool*) { return calls; }

// The number of calls so far, plus the first argument (1000 when it is undefined).
long double Cnt(Arg* args, bool*) {
  calls += 1;
  if (CountOf(args) == 0) return calls;
  return calls + (args[0].None ? 1000 : ValueOf(args[0]));
}

// Sum of the defined arguments plus 1000 for each undefined one.
long double Sum(Arg* args, bool*) {
  long double sum = 0;
  for (std::int32_t i = 0; i < CountOf(args); ++i) sum += args[i].None ? 1000 : ValueOf(args[i]);
  return sum;
}

long double Nan(Arg*, bool*) { return std::numeric_limits<long double>::quiet_NaN(); }
long double Inf(Arg*, bool*) { return std::numeric_limits<long double>::infinity(); }

// Results in encodings the FPU does not support or treats specially, and at the range's ends.
long double Encoded(std::uint16_t signAndExponent, std::uint64_t mantissa) {
  long double v = 0;
  std::memcpy(&v, &mantissa, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signAndExponent, 2);
  return v;
}
long double Unn(Arg*, bool*) { return Encoded(0x3FFF, 0x4000000000000000); }
long double Psd(Arg*, bool*) { return Encoded(0x0000, 0x8000000000000001); }
long double Snan(Arg*, bool*) { return std::numeric_limits<long double>::signaling_NaN(); }
long double Big(Arg*, bool*) { return std::numeric_limits<long double>::max(); }
long double Tiny(Arg*, bool*) { return std::numeric_limits<long double>::denorm_min(); }

// Counts its call, then throws for a first argument above 30; else that argument.
long double Boom(Arg* args, bool*) {
  calls += 1;
  const long double x = CountOf(args) > 0 ? ValueOf(args[0]) : 0;
  if (x > 30) throw std::runtime_error("Boom");
  return x;
}

long double Bad(Arg*, bool* failed) {
  *failed = true;
  return 1;
}

// Raises the overflow and invalid flags inside the library and still succeeds.
long double Flag(Arg*, bool*) {
  volatile long double huge = std::numeric_limits<long double>::max();
  volatile long double inf = std::numeric_limits<long double>::infinity();
  volatile long double r = huge * huge;
  r = inf - inf;
  (void)r;
  return 1;
}

}  // extern "C"
