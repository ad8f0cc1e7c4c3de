// Arbitrary bytes as an expression for both evaluation paths, which must agree, as must the
// reference with and without its parenthesis table, and the text's native code when it has
// any. The first byte picks x and the family
// parameter, the second the constants; the slots hold fixed terms, some of which call each
// other in cycles.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "engine/compiled/compiler.h"
#include "engine/flat/flat_form.h"
#include "engine/compiled/runner.h"
#include "engine/evaluate.h"
#include "engine/native/native_compiler.h"

namespace {

using zw::Real;

const std::array<zw::FunctionSlot, zw::kSlotCount>& Slots() {
  static const auto slots = [] {
    std::array<zw::FunctionSlot, zw::kSlotCount> s{};
    const char* terms[] = {"x+1",          "a(x)*2",           "c(x)",
                           "e(x)+e(x)",    "Max(d(x),d(x),x)", "k*x",
                           "B*x",          "g(x, 1, x)+h(x)",  "-x^2/(x-1)"};
    for (std::size_t i = 0; i < std::size(terms); ++i) s[i].Term = terms[i];
    s['f' - 'a'].Family.Active = true;
    s['f' - 'a'].Family.Parameter = 'k';
    return s;
  }();
  return slots;
}

Real Pick(std::uint8_t byte) {
  static const Real values[] = {0,    1,     -1,   3,     0.5L, -2.5L, 1e300L, -1e-300L,
                                1e4000L, std::numeric_limits<Real>::infinity(),
                                std::numeric_limits<Real>::quiet_NaN(), 2147483647.0L,
                                -0.0L, 1.0L / 3, 25.5L, 26};
  return values[byte % std::size(values)];
}

bool Same(Real a, Real b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, 10) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Real x = Pick(data[0]);
  const char paramLetter = (data[0] & 0x80) ? 'k' : 0;
  zw::ConstantTable constants{};
  for (int i = 0; i < zw::kConstantCount; ++i) constants[i] = Pick(data[1] + i * 7);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const zw::EvalEnvironment env{&Slots(), nullptr};

  bool referenceUndefined = false;
  const Real reference = zw::EvaluateReference(env, text, referenceUndefined, constants, x, 0,
                                               paramLetter, Pick(data[1]));
  bool undefined = false;
  const Real value =
      zw::Evaluate(env, text, undefined, constants, x, 0, paramLetter, Pick(data[1]));
  if (undefined != referenceUndefined || (!undefined && !Same(value, reference))) std::abort();

  zw::CompiledProgram program = zw::CompileExpression(text, 0);
  if (zw::ChooseStage(program, 0, env) == zw::Stage::Flat && zw::AttachNative(program, nullptr)) {
    bool nativeUndefined = false;
    const Real native = zw::RunFlat(program, nullptr, constants, zw::ParameterIndex(paramLetter),
                                    Pick(data[1]), x, nativeUndefined);
    if (nativeUndefined != referenceUndefined || (!nativeUndefined && !Same(native, reference)))
      std::abort();
  }

  // Leading blanks make the text long enough for the reference's parenthesis table.
  const std::string padded = std::string(300, ' ') + std::string(text);
  bool paddedUndefined = false;
  const Real paddedValue = zw::EvaluateReference(env, padded, paddedUndefined, constants, x, 0,
                                                 paramLetter, Pick(data[1]));
  if (paddedUndefined != referenceUndefined || (!paddedUndefined && !Same(paddedValue, reference)))
    std::abort();
  return 0;
}
