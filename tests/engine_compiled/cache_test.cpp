// The per-thread program cache: bounded however many distinct texts pass through it, large
// programs used once and not kept, library functions kept only per load state, and threads
// evaluating at once with caches of their own.
#include <gtest/gtest.h>

#include <pthread.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "comparison_fixture.h"
#include "engine/compiled/cache.h"
#include "engine/compiled/runner.h"

namespace zw::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kDistinctTexts = 100000;
constexpr int kThreadRounds = 2;
#else
constexpr int kDistinctTexts = 1000000;
constexpr int kThreadRounds = 20;
#endif

// A cached program keeps the library functions it found only while the libraries stay as
// they were: an unload, a reload of another file and a new libraries object in the same
// place are all seen.
TEST(ProgramCacheTest, CallsFollowUnloadsReloadsAndNewLibraryObjects) {
  std::optional<FunctionLibraries> libraries;
  libraries.emplace();
  ASSERT_TRUE(libraries->Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY));
  const ConstantTable constants{};
  const auto outcome = [&](const char* text) {
    const EvalEnvironment env{nullptr, &*libraries};
    bool undefined = false;
    const Real value = Evaluate(env, text, undefined, constants, 2);
    return undefined ? std::optional<Real>() : std::optional<Real>(value);
  };
  EXPECT_EQ(outcome("Inf()+Sum(x,1)"), std::numeric_limits<Real>::infinity());
  libraries->Unload(LibraryKind::Builtin);
  EXPECT_EQ(outcome("Inf()+Sum(x,1)"), std::nullopt);
#ifdef ZW_BUILTIN_LIBRARY
  ASSERT_TRUE(libraries->Load(LibraryKind::Builtin, ZW_BUILTIN_LIBRARY));
  EXPECT_EQ(outcome("Inf()+Sum(x,1)"), std::nullopt);  // no such functions there
  EXPECT_EQ(outcome("Abs(-x)"), 2);
#endif
  libraries.emplace();  // same address, nothing loaded
  EXPECT_EQ(outcome("Abs(-x)"), std::nullopt);
  ASSERT_TRUE(libraries->Load(LibraryKind::Builtin, ZW_EFFECT_LIBRARY));
  EXPECT_EQ(outcome("Inf()+Sum(x,1)"), std::numeric_limits<Real>::infinity());
  EXPECT_EQ(outcome("Sum(x,1)"), 3);
}

TEST(ProgramCacheTest, StaysWithinItsBoundsForManyDistinctTexts) {
  const EvalEnvironment env{};
  const ConstantTable constants{};
  const ProgramCache& cache = ThreadRunner().Cache();
  std::size_t largestBytes = 0;
  for (int i = 0; i < kDistinctTexts; ++i) {
    bool undefined = true;
    const std::string text = "x*" + std::to_string(i) + "+" + std::string(i % 97, '1');
    Evaluate(env, text, undefined, constants, 2);
    ASSERT_FALSE(undefined) << text;
    ASSERT_LE(cache.Entries(), cache.MaxEntries());
    largestBytes = std::max(largestBytes, cache.Bytes());
  }
  EXPECT_LE(largestBytes, cache.MaxBytes());
  EXPECT_EQ(cache.Entries(), cache.MaxEntries());
}

// Programs that call a long term grow by its steps at their first run (value tables make a
// text per row): the cache counts what they grew by.
TEST(ProgramCacheTest, CountsTheCalledTermsOfProgramsThatCallUserFunctions) {
  std::array<FunctionSlot, kSlotCount> slots;
  std::string term = "x";
  for (int k = 1; k <= 100; ++k) term += "+x*" + std::to_string(k);
  slots[0].Term = term;
  const EvalEnvironment env{&slots, nullptr};
  std::thread([&] {  // a cache of its own
    const ConstantTable constants{};
    const ProgramCache& cache = ThreadRunner().Cache();
    for (int i = 0; i < 3000; ++i) {
      bool undefined = true;
      Evaluate(env, "a(x)+" + std::to_string(i), undefined, constants, 1);
      ASSERT_FALSE(undefined);
      ASSERT_LE(cache.Bytes(), cache.MaxBytes() + 64 * 1024) << i;
    }
    EXPECT_LT(cache.Entries(), 1000u);  // the bytes of the called term's steps bound it
  }).join();
}

TEST(ProgramCacheTest, EvictsByBytesAndDoesNotKeepWhatExceedsTheBudget) {
  ProgramCache cache(1000, 64 * 1024);
  for (int i = 0; i < 2000; ++i) {
    ProgramCache::Handle program = cache.Get("x+" + std::to_string(i) + std::string(200, '1'));
    ASSERT_LE(cache.Bytes(), cache.MaxBytes());
  }
  EXPECT_LT(cache.Entries(), 1000u);  // the byte budget bounds it first
  std::string giant = "x";  // x first: steps on numbers alone would be made once
  for (int i = 0; i < 20000; ++i) giant += "+1";
  const std::size_t before = cache.Entries();
  {
    ProgramCache::Handle program = cache.Get(giant);
    EXPECT_EQ(program->Items.size(), 20001u);
  }
  EXPECT_LE(cache.Entries(), before);
  EXPECT_LE(cache.Bytes(), cache.MaxBytes());
}

// A running program stays valid while the terms it calls are compiled and evict others.
TEST(ProgramCacheTest, ProgramsInUseSurviveEviction) {
  ProgramCache cache(2, 1 << 20);
  ProgramCache::Handle first = cache.Get("x+1");
  for (int i = 0; i < 10; ++i) cache.Get("x+" + std::to_string(i + 2));
  EXPECT_EQ(first->Items.size(), 2u);
  EXPECT_LE(cache.Entries(), 2u);
}

TEST(CompiledThreadsTest, ThreadsEvaluateAtOnceWithTheirOwnCaches) {
  ComparisonEnvironments envs;
  const EvalEnvironment env = envs.HasBuiltin() ? envs.WithBuiltin() : envs.WithoutLibraries();
  const ConstantTable constants = EdgeConstants();
  const std::vector<std::string> texts = {"x^2", "3x^3-2x+1", "(x+1)(x-1)/(x^2+1)",
                                          "Sin(x)*Cos(2x)", "a(x)+d(x)", "c(x,3)+m(x,1,2)",
                                          "h(x)", "q(x,2)*z(x)"};
  constexpr int kThreads = 4;
  constexpr int kXs = 500;
  std::vector<Real> expected(texts.size() * kXs);
  std::vector<bool> expectedUndefined(expected.size());
  for (std::size_t t = 0; t < texts.size(); ++t)
    for (int i = 0; i < kXs; ++i) {
      bool undefined = false;
      expected[t * kXs + static_cast<std::size_t>(i)] =
          EvaluateReference(env, texts[t], undefined, constants, (i - 250) * 0.01L);
      expectedUndefined[t * kXs + static_cast<std::size_t>(i)] = undefined;
    }
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::size_t> entries(kThreads, 0);
  std::vector<std::thread> threads;
  for (int n = 0; n < kThreads; ++n)
    threads.emplace_back([&, n] {
      for (int round = 0; round < kThreadRounds; ++round)
        for (std::size_t t = 0; t < texts.size(); ++t) {
          std::vector<Real> xs(kXs), values(kXs);
          std::unique_ptr<bool[]> undefined(new bool[kXs]);
          for (int i = 0; i < kXs; ++i) xs[static_cast<std::size_t>(i)] = (i - 250) * 0.01L;
          EvaluateBulk(env, texts[t], constants, xs.data(), kXs, 0, 0, values.data(),
                       undefined.get());
          for (std::size_t i = 0; i < kXs; ++i)
            if (!SameOutcome(values[i], undefined[i], expected[t * kXs + i],
                             expectedUndefined[t * kXs + i]))
              ++mismatches[static_cast<std::size_t>(n)];
        }
      entries[static_cast<std::size_t>(n)] = ThreadRunner().Cache().Entries();
    });
  for (std::thread& t : threads) t.join();
  for (int n = 0; n < kThreads; ++n) {
    EXPECT_EQ(mismatches[static_cast<std::size_t>(n)], 0) << "thread " << n;
    EXPECT_GE(entries[static_cast<std::size_t>(n)], texts.size()) << "thread " << n;
  }
}

// Functions that call themselves end at the nesting bound within a 2 MB thread stack.
TEST(CompiledThreadsTest, CallChainsToTheNestingBoundFitASmallThreadStack) {
  struct Work {
    static void* Run(void* undefinedCount) {
      std::array<FunctionSlot, kSlotCount> slots;
      slots['h' - 'a'].Term = "h(x)+1";
      slots['k' - 'a'].Term = "k(k(x))";
      const EvalEnvironment env{&slots, nullptr};
      const ConstantTable constants{};
      for (const char* text : {"h(x)", "k(x)", "x+h(x)*2"}) {
        bool undefined = false;
        Evaluate(env, text, undefined, constants, 1);
        *static_cast<int*>(undefinedCount) += undefined ? 1 : 0;
      }
      return nullptr;
    }
  };
  int undefinedCount = 0;
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, std::size_t{2} << 20);
  pthread_t thread;
  ASSERT_EQ(pthread_create(&thread, &attributes, &Work::Run, &undefinedCount), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
  EXPECT_EQ(undefinedCount, 3);
}

}  // namespace
}  // namespace zw::testing
