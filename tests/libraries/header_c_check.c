/* The public header must compile as plain C: a user library written in C includes it. */
#include <zeichwerk/functions.h>

long double zw_c_header_check(TFValue* args, bool* failed);
long double zw_c_header_check(TFValue* args, bool* failed) {
  if (zw_arg_count(args) != 1 || zw_is_none(&args[0])) {
    *failed = true;
    return 0;
  }
  return zw_value(&args[0]);
}
