// A function library whose functions have effects and edge results, so that a difference in
// the order or number of library calls, or in how results and flags are taken, shows in the
// values. Cnt counts its calls; Reset starts the count again.
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

struct Arg {
  std::uint8_t value[10];
  std::uint8_t none;
  std::uint8_t unused[5];
};

long double ValueOf(const Arg& a) {
  long double v = 0;
  std::memcpy(&v, a.value, 10);
  return v;
}

std::int32_t CountOf(const Arg* args) {
  if (args == nullptr) return 0;
  std::int32_t n;
  std::memcpy(&n, reinterpret_cast<const std::uint8_t*>(args) - 4, 4);
  return n;
}

long double calls = 0;

}  // namespace

extern "C" {

long double Reset(const Arg*, bool*) { return calls = 0; }
long double Calls(const Arg*, bool*) { return calls; }

// The number of calls so far, plus the first argument (1000 when it is undefined).
long double Cnt(const Arg* args, bool*) {
  calls += 1;
  if (CountOf(args) == 0) return calls;
  return calls + (args[0].none ? 1000 : ValueOf(args[0]));
}

// Sum of the defined arguments plus 1000 for each undefined one.
long double Sum(const Arg* args, bool*) {
  long double sum = 0;
  for (std::int32_t i = 0; i < CountOf(args); ++i) sum += args[i].none ? 1000 : ValueOf(args[i]);
  return sum;
}

long double Nan(const Arg*, bool*) { return std::numeric_limits<long double>::quiet_NaN(); }
long double Inf(const Arg*, bool*) { return std::numeric_limits<long double>::infinity(); }

// Results in encodings the FPU does not support or treats specially, and at the range's ends.
long double Encoded(std::uint16_t signAndExponent, std::uint64_t mantissa) {
  long double v = 0;
  std::memcpy(&v, &mantissa, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + 8, &signAndExponent, 2);
  return v;
}
long double Unn(const Arg*, bool*) { return Encoded(0x3FFF, 0x4000000000000000); }
long double Psd(const Arg*, bool*) { return Encoded(0x0000, 0x8000000000000001); }
long double Snan(const Arg*, bool*) { return std::numeric_limits<long double>::signaling_NaN(); }
long double Big(const Arg*, bool*) { return std::numeric_limits<long double>::max(); }
long double Tiny(const Arg*, bool*) { return std::numeric_limits<long double>::denorm_min(); }

long double Bad(const Arg*, bool* failed) {
  *failed = true;
  return 1;
}

// Raises the overflow and invalid flags inside the library and still succeeds.
long double Flag(const Arg*, bool*) {
  volatile long double huge = std::numeric_limits<long double>::max();
  volatile long double inf = std::numeric_limits<long double>::infinity();
  volatile long double r = huge * huge;
  r = inf - inf;
  (void)r;
  return 1;
}

}  // extern "C"
