/* Zeichwerk function libraries: what a function in Functions.so or MyFunctions.so receives.
 *
 * A library function has the signature
 *     long double Name(TFValue* args, bool* failed);
 * exported unmangled (ZW_EXPORT). args points at the first argument (null when there are
 * none); the number of arguments stands in the 32-bit word before it (zw_arg_count). The
 * function sets *failed to true when it cannot compute a value; an argument whose None byte
 * is set is undefined. Plain C (C99) and C++ both work with this header.
 *
 * A function must not throw. An exception that leaves it is caught by the program at the
 * call and counts as a failure: the call's value is undefined, as if *failed had been set,
 * and the program goes on. Whatever the function did before it threw (memory, files, its
 * own state) is not undone. */
#ifndef ZEICHWERK_FUNCTIONS_H
#define ZEICHWERK_FUNCTIONS_H

#include <stdint.h>
#include <string.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#if !defined(__LDBL_MANT_DIG__) || __LDBL_MANT_DIG__ != 64
#error "Zeichwerk libraries need long double as the x87 80-bit extended type (x86-64)"
#endif

#ifdef __cplusplus
#define ZW_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define ZW_EXPORT __attribute__((visibility("default")))
#endif

/* One argument: 16 bytes. The 80-bit value in bytes 0..9, the None flag in byte 10. */
typedef struct TFValue {
  uint8_t ValueBytes[10];
  uint8_t None; /* 1 when the argument is undefined */
  uint8_t Unused[5];
} TFValue;

#ifdef __cplusplus
static_assert(sizeof(TFValue) == 16 && sizeof(long double) == 16, "16-byte elements");
#else
_Static_assert(sizeof(TFValue) == 16 && sizeof(long double) == 16, "16-byte elements");
#endif

typedef long double (*ZwLibraryFunction)(TFValue* args, bool* failed);

/* Number of arguments; 0 for a null array. */
static inline int32_t zw_arg_count(const TFValue* args) {
  int32_t count = 0;
  if (args) memcpy(&count, (const unsigned char*)args - 4, sizeof count);
  return count;
}

static inline bool zw_is_none(const TFValue* arg) { return arg->None != 0; }

/* Reads the whole 16-byte element: the bytes past the tenth land in the padding of the
 * long double, and the compiler can load the value with one instruction. */
static inline long double zw_value(const TFValue* arg) {
  long double value;
  memcpy(&value, arg, sizeof value);
  return value;
}

static inline void zw_set_value(TFValue* arg, long double value) {
  memcpy(arg->ValueBytes, &value, 10);
}

#endif /* ZEICHWERK_FUNCTIONS_H */
