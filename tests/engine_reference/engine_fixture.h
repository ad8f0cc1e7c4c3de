#pragma once
// Slots, constants and libraries for evaluating texts in tests.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/evaluate.h"
#include "engine/function_libraries.h"

namespace zw::test {

// Value, or nullopt for undefined.
using Outcome = std::optional<Real>;
inline constexpr std::nullopt_t kUndefined = std::nullopt;

struct Engine {
  std::array<FunctionSlot, kSlotCount> slots{};
  ConstantTable constants{};
  FunctionLibraries* libraries = nullptr;

  void SetTerm(char name, std::string term) { slots[name - 'a'].Term = std::move(term); }
  void SetFamily(char name, std::string term, char letter) {
    SetTerm(name, std::move(term));
    slots[name - 'a'].Family.Active = true;
    slots[name - 'a'].Family.Parameter = letter;
  }
  void SetConstant(char name, Real value) { constants[name - 'A'] = value; }
  EvalEnvironment Env() const { return {&slots, libraries}; }

  Outcome Reference(const std::string& text, Real x = 0, char paramLetter = 0,
                    Real paramValue = 0) const {
    bool undefined = true;
    const Real v =
        EvaluateReference(Env(), text, undefined, constants, x, 0, paramLetter, paramValue);
    return undefined ? kUndefined : Outcome(v);
  }
  // Through the public entry point, which must agree with the reference.
  Outcome Public(const std::string& text, Real x = 0) const {
    bool undefined = true;
    const Real v = Evaluate(Env(), text, undefined, constants, x);
    return undefined ? kUndefined : Outcome(v);
  }
};

// Tests whose engine has the fake library of this directory as its built-in library.
class FakeLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(libraries_.Load(LibraryKind::Builtin, ZW_FAKE_LIBRARY));
    engine_.libraries = &libraries_;
  }
  Engine engine_;
  FunctionLibraries libraries_;
};

struct Case {
  const char* text;
  Outcome expected;
};

inline std::string Show(const Outcome& o) {
  return o ? std::to_string(static_cast<double>(*o)) : std::string("undefined");
}

// Leading blanks long enough that the reference steps over parentheses by a table.
inline std::string Padded(const std::string& text) { return std::string(300, ' ') + text; }

// Checks every case through the reference (short and padded) and the public entry point.
inline void ExpectCases(const Engine& engine, const std::vector<Case>& cases, Real x) {
  for (const Case& c : cases) {
    EXPECT_EQ(engine.Reference(c.text, x), c.expected)
        << c.text << " gave " << Show(engine.Reference(c.text, x));
    EXPECT_EQ(engine.Reference(Padded(c.text), x), c.expected) << c.text << " (padded)";
    EXPECT_EQ(engine.Public(c.text, x), c.expected) << c.text << " (public)";
  }
}

}  // namespace zw::test
