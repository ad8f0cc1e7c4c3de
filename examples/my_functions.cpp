// An example MyFunctions.so. In a term each function is called with a leading underscore:
// _F1(x, 3), _Otherwise(Ln(x), 0), _Mean(1, x, x^2).
//
//   g++ -shared -fPIC -O2 -o MyFunctions.so my_functions.cpp -I<zeichwerk>/include
#include <zeichwerk/functions.h>

#include <cmath>

// F1(x, n): the Chebyshev polynomial T_n(x) for a whole number n from 0 to 10000.
ZW_EXPORT long double F1(TFValue* args, bool* failed) {
  if (zw_arg_count(args) != 2 || zw_is_none(&args[0]) || zw_is_none(&args[1])) {
    *failed = true;  // wrong number of arguments, or one of them undefined
    return 0;
  }
  const long double x = zw_value(&args[0]);
  const long double n = zw_value(&args[1]);
  if (!(n >= 0 && n <= 10000) || std::floor(n) != n) {
    *failed = true;
    return 0;
  }
  long double previous = 1, current = x;  // T_0 and T_1
  if (n == 0) return previous;
  for (int k = 1; k < static_cast<int>(n); ++k) {
    const long double next = 2 * x * current - previous;
    previous = current;
    current = next;
  }
  return current;
}

// Otherwise(x, d): x where it is defined, else the default d.
ZW_EXPORT long double Otherwise(TFValue* args, bool* failed) {
  if (zw_arg_count(args) != 2) {
    *failed = true;
    return 0;
  }
  if (!zw_is_none(&args[0])) return zw_value(&args[0]);
  if (!zw_is_none(&args[1])) return zw_value(&args[1]);
  *failed = true;
  return 0;
}

// Mean(a, b, ...): the mean of the defined arguments; undefined ones are left out.
ZW_EXPORT long double Mean(TFValue* args, bool* failed) {
  const int count = zw_arg_count(args);
  long double sum = 0;
  int defined = 0;
  for (int i = 0; i < count; ++i) {
    if (zw_is_none(&args[i])) continue;
    sum += zw_value(&args[i]);
    ++defined;
  }
  if (defined == 0) {
    *failed = true;
    return 0;
  }
  return sum / defined;
}
