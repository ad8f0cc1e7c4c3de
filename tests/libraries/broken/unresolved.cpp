// A user library that cannot be loaded: it needs a symbol that no library defines.
#include "zeichwerk/functions.h"

extern "C" long double ZwNowhereDefined(long double);

ZW_EXPORT long double Twice(TFValue* args, bool*) { return ZwNowhereDefined(zw_value(&args[0])); }
