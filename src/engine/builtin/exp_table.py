#!/usr/bin/env python3
# Writes the rows of x87_exp_table.inc (2^(j/128) as two 80-bit parts, 90-digit decimal
# arithmetic) and the split ln2/128 and 128/ln2 that Exp in x87_math.h uses.
from decimal import Decimal, getcontext
from fractions import Fraction
getcontext().prec = 90
ln2 = Decimal(2).ln()
def norm(f):
    e = 0
    while f >= 2: f /= 2; e += 1
    while f < 1: f *= 2; e -= 1
    return f, e
def round_bits(v, bits):
    if v == 0: return Fraction(0)
    s = -1 if v < 0 else 1
    f, e = norm(abs(Fraction(v)))
    m = round(f * 2**(bits-1))
    return s * Fraction(m, 2**(bits-1)) * Fraction(2)**e
def hexld(fr):
    if fr == 0: return "0.0L"
    sign = "-" if fr < 0 else ""
    f, e = norm(abs(fr))
    m = f * 2**63
    assert m.denominator == 1
    frac = (int(m) - 2**63) << 1
    s = ("%016x" % frac).rstrip("0") or "0"
    return f"{sign}0x1.{s}p{e:+d}L"
for j in range(128):
    v = Fraction((Decimal(j) / 128 * ln2).exp())
    hi = round_bits(v, 64)
    lo = round_bits(v - hi, 64)
    print(f"    {{{hexld(hi)}, {hexld(lo)}}},")
c = Fraction(ln2 / 128)
hi = round_bits(c, 42)
lo = round_bits(c - hi, 64)
print("hi", hexld(hi), "lo", hexld(lo), "rest", float(c - hi - lo))
print("128/ln2", hexld(round_bits(Fraction(Decimal(128) / ln2), 64)))
