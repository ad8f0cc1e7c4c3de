#pragma once
// Seeded generator of expression texts for comparing the compiled evaluation with the
// reference: every number syntax, blanks anywhere, implicit products, leading, doubled and
// trailing operators, constants, the family parameter, user calls in all three forms,
// library calls, and random damage (unbalanced parentheses, stray characters).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace zw::testing {

class ExpressionGenerator {
 public:
  explicit ExpressionGenerator(std::uint32_t seed) : rng_(seed) {}

  std::string Next() {
    std::string text = Expression(0);
    const int edits = Chance(30) ? Pick(1, 3) : 0;
    for (int e = 0; e < edits; ++e) Damage(text);
    if (Chance(5)) text = Blanks() + text + Blanks();
    return text;
  }

  // Names of library functions the texts may call.
  void SetLibraryNames(std::vector<std::string> names) { libraryNames_ = std::move(names); }
  // Texts without any call: only numbers, letters, parentheses and operators.
  void WithoutCalls() { calls_ = false; }
  // Calls of library functions only.
  void WithoutUserCalls() { userCalls_ = false; }

 private:
  int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  template <typename T>
  const T& OneOf(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
  }

  std::string Blanks() {
    static const std::vector<std::string> kBlanks = {"", "", "", " ", "  ", "\t", " \n"};
    return OneOf(kBlanks);
  }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Pick(0, 9));
    return s;
  }

  std::string Number() {
    if (Chance(8)) {
      // exponents at the ends of the whole-number rule, and values at the range's ends
      static const std::vector<std::string> kEdges = {
          "2147483647", "2147483648", "4294967297", "65", "0.5", "1.E4932", "1.E-4940",
          "1.E-2466", "0.0", "1.E2466"};
      return OneOf(kEdges);
    }
    switch (Pick(0, 13)) {
      case 0: return Digits(Pick(1, 3));
      case 1: return Digits(Pick(1, 2)) + ".";
      case 2: return std::string(".").append(Digits(Pick(1, 3)));
      case 3: return ".";
      case 4: return Digits(1) + ".E" + Digits(Pick(1, 2));
      case 5: return Digits(1) + ".e-" + Digits(Pick(1, 2));
      case 6: return "1.E5000";
      case 7: return "1.E-5000";
      case 8: return Digits(Pick(20, 60));
      case 9: return std::string("0.").append(static_cast<std::size_t>(Pick(10, 40)), '0').append("1");
      case 10: return Digits(1) + "." + Digits(Pick(1, 25));
      case 11: return Digits(1) + ".E+" + Digits(Pick(3, 4));
      case 12: return "1e5";
      default: return Digits(1) + "." + Digits(1) + "e";
    }
  }

  std::string Letter() {
    static const std::vector<std::string> kLetters = {
        "x", "X", "x", "a", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "k", "K", "L",
        "M", "q", "Q", "Z", "y"};
    return OneOf(kLetters);
  }

  std::string Arguments(int depth, int count) {
    std::string s;
    for (int i = 0; i < count; ++i) {
      if (i > 0) s += ",";
      s += Chance(10) ? Blanks() : Expression(depth + 1);
    }
    return s;
  }

  std::string Call(int depth) {
    if (userCalls_ && Chance(50)) {
      // A user function, in one of its forms; a..h hold terms, c is a family.
      static const std::vector<std::string> kUser = {"a", "b", "c", "d", "e", "f", "g", "h",
                                                     "m", "n", "q", "z"};
      static const std::vector<int> kCounts = {1, 1, 1, 2, 3, 5, 0, 4};
      const int count = OneOf(kCounts);
      if (count >= 3 && Chance(60)) {
        // index/value pairs that bind constants: valid, out of range, fractional, undefined
        static const std::vector<std::string> kIndex = {"1", "2", "0", "1.9", "26", "-1",
                                                        "1/0", "25", "-0.5", "x"};
        std::string s = OneOf(kUser) + "(" + Expression(depth + 1);
        for (int i = 1; i < count; i += 2)
          s += "," + OneOf(kIndex) + "," + (Chance(15) ? std::string("1/0") : Expression(depth + 1));
        return s + ")";
      }
      return OneOf(kUser) + "(" + Arguments(depth, count) + ")";
    }
    const std::string& name = OneOf(libraryNames_);
    if (Chance(15)) return name;  // a name without an argument list
    return name + "(" + Arguments(depth, Pick(0, 4)) + ")";
  }

  // Appends only: GCC 12 warns falsely about "(" + text (a prepend).
  static std::string Enclosed(const std::string& inner) {
    std::string s(1, '(');
    s += inner;
    s += ')';
    return s;
  }

  std::string Atom(int depth) {
    int kind = depth > 4 ? Pick(0, 1) : Pick(0, 5);
    if (!calls_ && (kind == 3 || kind == 4)) kind = 2;
    switch (kind) {
      case 0: return Number();
      case 1: return Letter();
      case 2: return Enclosed(Expression(depth + 1));
      case 3:
      case 4: return Call(depth);
      default: return Number() + Letter();  // implicit product, or a name like 2x3
    }
  }

  std::string Operator() {
    static const std::vector<std::string> kOps = {"+", "-", "*", "/", "^", "+", "-", "*",
                                                  "/", "^", "^-", "--", "*-", "+-", "**",
                                                  ""};
    std::string op = OneOf(kOps);
    if (Chance(25)) op = Blanks() + op + Blanks();
    return op;
  }

  std::string Expression(int depth) {
    std::string s;
    if (Chance(10)) s += "-";
    if (Chance(3)) s += "+";
    const int pieces = depth > 3 ? Pick(1, 2) : Pick(1, 4);
    for (int i = 0; i < pieces; ++i) {
      if (i > 0) s += Operator();
      s += Atom(depth);
    }
    if (Chance(5)) s += OneOf(std::vector<std::string>{"+", "-", "*", "/", "^"});
    return s;
  }

  void Damage(std::string& text) {
    static const std::string kStray = "()+-*/^.,, xX0123456789aAkK_\t";
    const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(text.size())));
    switch (Pick(0, 2)) {
      case 0: {
        const auto stray = static_cast<std::size_t>(Pick(0, static_cast<int>(kStray.size()) - 1));
        text = text.substr(0, at) + kStray[stray] + text.substr(at);
        break;
      }
      case 1:
        if (at < text.size()) text = text.substr(0, at) + text.substr(at + 1);
        break;
      default: text = text.substr(0, at) + (Chance(50) ? '(' : ')') + text.substr(at); break;
    }
  }

  std::mt19937 rng_;
  bool calls_ = true;
  bool userCalls_ = true;
  std::vector<std::string> libraryNames_ = {"Cnt", "Sum", "Nan", "Inf", "Bad", "Flag",
                                            "_Cnt", "_Sum", "Missing", "e5", "x2", "_",
                                            "Unn", "Psd", "Snan", "Big", "Tiny"};
};

}  // namespace zw::testing
