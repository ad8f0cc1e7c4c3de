#!/usr/bin/env python3
"""Derives the sine and cosine coefficients of x87_trigonometry.h (needs mpmath).

Weighted minimax fits for the relative error on |r| <= pi/4 (with a small margin), found by
a discrete Remez exchange on a dense grid. The coefficients are fixed one after the other,
each rounded to the precision it is kept in (64 bits as a pair of doubles, or 53 bits),
and the remaining ones refitted around it. Prints the constants as C++ hex literals. The
refits react to the last bits of the interval: RANGE as written gives the header's constants.
"""
import mpmath as mp

mp.mp.dps = 60
RANGE = (mp.pi / 4) ** 2 * mp.mpf(1.0001)  # in z = r^2; the margin as the double nearest 1.0001
LOW = RANGE * mp.mpf("1e-8")  # the weights vanish at 0


def round_to_bits(x, bits):
    if x == 0:
        return mp.mpf(0)
    step = mp.mpf(2) ** (mp.floor(mp.log(abs(x), 2)) - bits + 1)
    return mp.nint(x / step) * step


def minimax(target, weight, powers, grid_size=3000, rounds=30):
    """Coefficients c of sum c_j z^powers[j] minimising max |weight (sum - target)|."""
    m = len(powers)
    grid = [LOW + (RANGE - LOW) * (1 - mp.cos(mp.pi * i / (grid_size - 1))) / 2
            for i in range(grid_size)]
    values = [target(z) for z in grid]
    weights = [weight(z) for z in grid]
    points = [int(round((grid_size - 1) * (1 - mp.cos(mp.pi * k / m)) / 2)) for k in range(m + 1)]
    for _ in range(rounds):
        a = mp.matrix(m + 1, m + 1)
        b = mp.matrix(m + 1, 1)
        for row, i in enumerate(points):
            for j, p in enumerate(powers):
                a[row, j] = grid[i] ** p
            a[row, m] = (-1) ** row / weights[i]
            b[row] = values[i]
        solution = mp.lu_solve(a, b)
        c = [solution[j] for j in range(m)]
        error = [weights[i] * (sum(c[j] * grid[i] ** p for j, p in enumerate(powers)) - values[i])
                 for i in range(grid_size)]
        extremes, start = [], 0
        for i in range(1, grid_size + 1):
            if i == grid_size or mp.sign(error[i]) != mp.sign(error[start]):
                extremes.append(max(range(start, i), key=lambda k: abs(error[k])))
                start = i
        while len(extremes) > m + 1:
            extremes.pop(0 if abs(error[extremes[0]]) < abs(error[extremes[-1]]) else -1)
        if len(extremes) < m + 1:
            break
        points = extremes
    return c


def fit(name, target, weight, bits):
    fixed = []
    for k in range(len(bits)):
        rest = lambda z, f=list(fixed): target(z) - sum(c * z ** j for j, c in enumerate(f))
        c = minimax(rest, weight, list(range(k, len(bits))))
        fixed.append(round_to_bits(c[0], bits[k]))
    zs = [LOW + (RANGE - LOW) * i / 4000 for i in range(4001)]
    worst = max(abs(weight(z) * (sum(c * z ** j for j, c in enumerate(fixed)) - target(z)))
                for z in zs)
    print(f"{name}: relative error 2^{float(mp.log(worst, 2)):.2f}")
    for c, b in zip(fixed, bits):
        if b == 64:
            step = mp.mpf(2) ** (mp.floor(mp.log(abs(c), 2)) - 52)
            hi = mp.nint(c / step) * step
            print(f"  {{{float(hi).hex()}, {float(c - hi).hex()}}}")
        else:
            print(f"  {float(c).hex()}")


def sin_target(z):  # (sin r - r) / r^3
    s = mp.sqrt(z)
    return (mp.sin(s) - s) / (z * s)


def sin_weight(z):  # relative error of sin r per unit error of the target
    s = mp.sqrt(z)
    return z * s / mp.sin(s)


def cos_target(z):  # (cos r - 1 + r^2/2) / r^4
    return (mp.cos(mp.sqrt(z)) - 1 + z / 2) / (z * z)


def cos_weight(z):
    return z * z / mp.cos(mp.sqrt(z))


if __name__ == "__main__":
    fit("sin: r + r^3 (s3 + s5 z + ... + s15 z^6)", sin_target, sin_weight,
        [64, 64, 53, 53, 53, 53, 53])
    fit("cos: 1 - z/2 + z^2 (c4 + c6 z + ... + c16 z^6)", cos_target, cos_weight,
        [64, 53, 53, 53, 53, 53, 53])
