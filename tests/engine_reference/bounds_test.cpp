// Deep nesting, huge texts and functions that call each other in cycles: all end quickly,
// undefined, without overflowing the stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include <functional>
#include <string>

#include "engine/eval_guard.h"
#include "engine_fixture.h"

namespace zw::test {
namespace {

std::string Nested(const std::string& open, const std::string& inner, const std::string& close,
                   int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += open;
  text += inner;
  for (int i = 0; i < times; ++i) text += close;
  return text;
}

// Runs body on a thread with the given stack size, as a worker of the frame collection.
void OnThreadWithStack(std::size_t bytes, const std::function<void()>& body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  auto run = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST(Bounds, NestingWithinTheBoundEvaluates) {
  Engine engine;
  engine.SetTerm('a', "x");
  // Each group is one nested evaluation, and the innermost 1 passes four more levels.
  EXPECT_EQ(engine.Reference(Nested("(", "1", ")", kMaxEvalDepth - 4)), Outcome(1));
  EXPECT_EQ(engine.Reference(Nested("(", "1", ")", kMaxEvalDepth - 3)), kUndefined);
  // A call at level 0 is valued there; its argument is one nested evaluation.
  EXPECT_EQ(engine.Reference(Nested("a(", "x", ")", kMaxEvalDepth / 2)), Outcome(0));
}

TEST(Bounds, DeepTextsAreUndefinedOnSmallStacks) {
  Engine engine;
  engine.SetTerm('a', "x");
  engine.SetTerm('c', "c(x)");  // a call chain is the deepest stack per nesting level
  const std::string texts[] = {
      "c(1)",
      Nested("(", "1", ")", 100000),
      Nested("a(", "1", ")", 100000),
      Nested("-(", "1", ")", 100000),
      Nested("2^(", "1", ")", 100000),
      Nested("Sin(", "1", ")", 100000),
      Nested("a(1,", "1", ")", 100000),
      std::string(1000000, '('),
  };
  for (const std::size_t stack : {std::size_t{2} << 20, std::size_t{8} << 20}) {
    OnThreadWithStack(stack, [&] {
      for (const std::string& text : texts) EXPECT_EQ(engine.Reference(text), kUndefined);
    });
  }
}

TEST(Bounds, MillionCharacterFlatTexts) {
  const Engine engine;
  std::string sum = "1";
  for (int i = 1; i < 500000; ++i) sum += "+1";
  EXPECT_EQ(engine.Reference(sum), Outcome(500000));
  std::string difference = "1";
  for (int i = 1; i < 500000; ++i) difference += "-1";
  EXPECT_EQ(engine.Reference(difference), Outcome(-499998));
  std::string product = "1";
  for (int i = 1; i < 333333; ++i) product += "*1^";
  EXPECT_EQ(engine.Reference(product), Outcome(1));
  std::string implicit;
  for (int i = 0; i < 250000; ++i) implicit += "(1)";
  EXPECT_EQ(engine.Reference(implicit), Outcome(1));
  EXPECT_EQ(engine.Reference(std::string(1000000, 'x')), kUndefined);
  EXPECT_EQ(engine.Reference(std::string(1000000, ' ')), kUndefined);
}

using CyclicFunctions = FakeLibraryTest;

// Terms loaded from a file may call each other in a cycle; the evaluation is undefined.
TEST_F(CyclicFunctions, CyclesAreUndefined) {
  engine_.SetTerm('a', "b(x)+b(x)");
  engine_.SetTerm('b', "MaxDefined(a(x),a(x),a(x))");
  engine_.SetTerm('c', "c(x)");
  // MaxDefined ignores undefined arguments: once aborted, no library may be called, or
  // the innermost calls would come back defined.
  engine_.SetTerm('d', "MaxDefined(d(x),1)");
  engine_.SetTerm('e', "e(x,1,2,3,4)");
  for (const char* text : {"a(1)", "b(1)", "c(1)", "d(1)", "e(1)", "MaxDefined(d(1),1)"})
    EXPECT_EQ(engine_.Reference(text), kUndefined) << text;
}

// A wide tree of calls without any cycle reaches the bound on user-function calls.
TEST_F(CyclicFunctions, FanOutIsBoundedByTheCallCount) {
  for (char f = 'a'; f < 'z'; ++f) {
    const std::string next(1, static_cast<char>(f + 1));
    engine_.SetTerm(f, next + "(x)+" + next + "(x)");
  }
  engine_.SetTerm('z', "1");
  EXPECT_EQ(engine_.Reference("t(0)"), Outcome(64));  // 2^6 calls of z
  EXPECT_EQ(engine_.Reference("a(0)"), kUndefined);   // 2^25 calls of z
}

}  // namespace
}  // namespace zw::test
