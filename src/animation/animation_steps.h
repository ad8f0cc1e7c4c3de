#pragma once
// The arithmetic of animation steps: how many ticks a step runs, the order of the steps,
// the overlap of two steps of one constant, and the order of animations by name.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "document/records.h"

namespace zw {

// Longest time a step may reach, in ms (the range of the editor's time fields).
inline constexpr std::int64_t kMaxStepTimeMs = 36000000;

// (EndValue - StartValue) / Increment made whole: truncated (the order of steps) or to the
// nearest, halves to even (the end tick frames are collected to, and every end time shown).
// nullopt when the quotient is not finite or beyond 64 bits.
std::optional<std::int64_t> TruncatedStepCount(Real start, Real increment, Real end);
std::optional<std::int64_t> RoundedStepCount(Real start, Real increment, Real end);
std::optional<std::int64_t> RoundedStepCount(const AnimationStep& step);

// StartFrame + the rounded step count; nullopt when it is not representable.
std::optional<std::int64_t> EndTick(const AnimationStep& step);
// The end time in ms shown for a step at resolution ms per tick; nullopt as above.
std::optional<std::int64_t> EndTimeMs(const AnimationStep& step, std::int32_t resolution);

// Ascending StartFrame; equal starts by the truncated step count, shorter first; then by
// Parameter. Stable, so equal steps keep their order.
void SortSteps(std::vector<AnimationStep>& steps);

// Whether a step of `parameter` starting at startMs and running `ticks` ticks overlaps
// another step of that parameter in steps (skipping index `skip`, -1 for none). A step may
// begin on the tick on which another one ends.
bool OverlapsOtherStep(const std::vector<AnimationStep>& steps, int skip, std::uint8_t parameter,
                       std::int64_t startMs, std::int64_t ticks, std::int32_t resolution);

// Name order of the animation list: only the ASCII letters are folded, every other byte
// compares by its code. Negative, zero or positive like strcmp.
int CompareAnimationNames(std::string_view a, std::string_view b);
// Sorts by that order (stable) and returns the new index of the animation that stood at
// `follow` (-1 stays -1).
int SortAnimations(std::vector<TAnimation>& animations, int follow);

// The editor's parameter list holds a..w, y, z: its index to the constant index and back.
inline int ConstantOfParameterIndex(int c) { return c <= 22 ? c : c + 1; }
inline int ParameterIndexOfConstant(int p) { return p <= 23 ? p : p - 1; }
inline char ParameterLetter(int constant) { return static_cast<char>('a' + constant); }

}  // namespace zw
