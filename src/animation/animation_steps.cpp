#include "animation/animation_steps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "document/numbers.h"

namespace zw {

namespace {

Real StepQuotient(Real start, Real increment, Real end) { return (end - start) / increment; }

unsigned char FoldAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

}  // namespace

std::optional<std::int64_t> TruncatedStepCount(Real start, Real increment, Real end) {
  return TruncToInt64(StepQuotient(start, increment, end));
}

std::optional<std::int64_t> RoundedStepCount(Real start, Real increment, Real end) {
  return RoundToInt64(StepQuotient(start, increment, end));
}

std::optional<std::int64_t> RoundedStepCount(const AnimationStep& step) {
  return RoundedStepCount(step.StartValue, step.Increment, step.EndValue);
}

std::optional<std::int64_t> EndTick(const AnimationStep& step) {
  const std::optional<std::int64_t> count = RoundedStepCount(step);
  // |count| below 2^62 keeps the sum with a 32-bit start inside 64 bits.
  if (!count || std::llabs(*count) > (std::int64_t{1} << 62)) return std::nullopt;
  return step.StartFrame + *count;
}

std::optional<std::int64_t> EndTimeMs(const AnimationStep& step, std::int32_t resolution) {
  const std::optional<std::int64_t> tick = EndTick(step);
  if (!tick) return std::nullopt;
  std::int64_t ms = 0;
  if (__builtin_mul_overflow(*tick, static_cast<std::int64_t>(resolution), &ms))
    return std::nullopt;
  return ms;
}

void SortSteps(std::vector<AnimationStep>& steps) {
  auto count = [](const AnimationStep& s) {
    // An unrepresentable count sorts as the longest.
    return TruncatedStepCount(s.StartValue, s.Increment, s.EndValue)
        .value_or(std::numeric_limits<std::int64_t>::max());
  };
  std::stable_sort(steps.begin(), steps.end(), [&](const AnimationStep& a, const AnimationStep& b) {
    if (a.StartFrame != b.StartFrame) return a.StartFrame < b.StartFrame;
    const std::int64_t na = count(a), nb = count(b);
    if (na != nb) return na < nb;
    return a.Parameter < b.Parameter;
  });
}

bool OverlapsOtherStep(const std::vector<AnimationStep>& steps, int skip, std::uint8_t parameter,
                       std::int64_t startMs, std::int64_t ticks, std::int32_t resolution) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const AnimationStep& other = steps[i];
    if (static_cast<int>(i) == skip || other.Parameter != parameter) continue;
    const std::int64_t otherMs = static_cast<std::int64_t>(other.StartFrame) * resolution;
    if (startMs <= otherMs) {
      if (ticks > (otherMs - startMs) / resolution) return true;
    } else {
      // A count that cannot be formed runs past everything.
      const std::int64_t otherTicks =
          RoundedStepCount(other).value_or(std::numeric_limits<std::int64_t>::max());
      if (otherTicks > (startMs - otherMs) / resolution) return true;
    }
  }
  return false;
}

int CompareAnimationNames(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char ca = FoldAscii(static_cast<unsigned char>(a[i]));
    const unsigned char cb = FoldAscii(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int SortAnimations(std::vector<TAnimation>& animations, int follow) {
  std::vector<std::size_t> order(animations.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    return CompareAnimationNames(animations[x].Name, animations[y].Name) < 0;
  });
  std::vector<TAnimation> sorted;
  sorted.reserve(animations.size());
  int followed = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (static_cast<int>(order[i]) == follow) followed = static_cast<int>(i);
    sorted.push_back(std::move(animations[order[i]]));
  }
  animations = std::move(sorted);
  return followed;
}

}  // namespace zw
