// A user library whose Boom(x) breaks the contract: it throws for x above 30, else gives x.
#include <stdexcept>

#include "zeichwerk/functions.h"

ZW_EXPORT long double Boom(TFValue* args, bool* failed) {
  if (zw_arg_count(args) != 1 || zw_is_none(&args[0])) {
    *failed = true;
    return 0;
  }
  const long double x = zw_value(&args[0]);
  if (x > 30) throw std::runtime_error("Boom");
  return x;
}
