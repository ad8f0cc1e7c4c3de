// zeichwerk-cli sample: one expression at N evenly spaced x values.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_format.h"
#include "document/numbers.h"

namespace zw::cli {

namespace {

constexpr std::uint64_t kMaxCount = 10000000;

constexpr const char* kSampleHelp =
    "usage: zeichwerk-cli sample [context options] EXPR --from A --to B --count N [--summary]\n"
    "Evaluates EXPR at x_i = A + i*(B-A)/(N-1), i = 0..N-1 (N = 1: x_0 = A), and prints\n"
    "'x<TAB>value' lines (general number format, or 'undefined').\n"
    "  --from A, --to B  expressions, evaluated at x = 0 with the constants; A, B and\n"
    "                    every x_i must be finite\n"
    "  --count N         1 to 10000000 samples\n"
    "  --summary         one line 'defined=K sum=S' instead: K defined values, S their sum\n";

struct SampleRange {
  std::optional<std::string> from, to, count;
  bool summary = false;
};

std::optional<std::uint64_t> ReadCount(const std::string& text) {
  std::uint64_t count = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (ec != std::errc() || end != text.data() + text.size() || count < 1 || count > kMaxCount)
    return std::nullopt;
  return count;
}

}  // namespace

int RunSample(const Args& args) {
  ContextOptions options;
  SampleRange range;
  const OwnOptions own = [&](const Args& a, std::size_t& i, std::string& error) {
    if (a[i] == "--summary") {
      range.summary = true;
      ++i;
      return ContextOptions::Taken::Yes;
    }
    std::optional<std::string>* target = a[i] == "--from"    ? &range.from
                                         : a[i] == "--to"    ? &range.to
                                         : a[i] == "--count" ? &range.count
                                                             : nullptr;
    if (!target) return ContextOptions::Taken::No;
    if (i + 1 >= a.size()) {
      error = NeedsValueText(a[i]);
      return ContextOptions::Taken::Malformed;
    }
    *target = a[i + 1];
    i += 2;
    return ContextOptions::Taken::Yes;
  };
  std::vector<std::string> positional;
  if (const auto done = ParseCommandLine("sample", kSampleHelp, args, options, own, positional))
    return *done;
  if (positional.size() != 1)
    return UsageError("sample", positional.empty() ? kMissingExpression : kSeveralExpressions);
  if (!range.from || !range.to || !range.count)
    return UsageError("sample", "--from, --to und --count sind nötig");
  const std::optional<std::uint64_t> count = ReadCount(*range.count);
  if (!count) return UsageError("sample", "--count muss eine ganze Zahl von 1 bis 10000000 sein");

  CliContext context;
  if (const int code = options.Apply("sample", context)) return code;
  Real from = 0, to = 0;
  if (!context.EvaluateSetting(*range.from, from) || !std::isfinite(from))
    return UsageError("sample", "--from " + *range.from + " ist nicht definiert oder nicht endlich");
  if (!context.EvaluateSetting(*range.to, to) || !std::isfinite(to))
    return UsageError("sample", "--to " + *range.to + " ist nicht definiert oder nicht endlich");

  const std::size_t n = *count;
  std::vector<Real> xs(n), values(n);
  const std::unique_ptr<bool[]> undefined(new bool[n]());
  for (std::size_t i = 0; i < n; ++i)
    xs[i] = n == 1 ? from : from + static_cast<Real>(i) * (to - from) / static_cast<Real>(n - 1);
  // B - A can overflow although both are finite: no x that is not a number is ever printed.
  if (!std::all_of(xs.begin(), xs.end(), [](Real x) { return std::isfinite(x); }))
    return UsageError("sample", "die x-Werte von --from bis --to sind nicht alle endlich");
  EvaluateBulk(context.Environment(), positional[0], context.Document.Constants,
               xs.data(), n, context.ParamLetter, context.ParamValue, values.data(),
               undefined.get());

  if (range.summary) {
    std::size_t defined = 0;
    Real sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (undefined[i]) continue;
      ++defined;
      sum += values[i];
    }
    return WriteOut("sample", "defined=" + std::to_string(defined) + " sum=" + FormatGeneral(sum) + "\n");
  }
  std::string output;
  for (std::size_t i = 0; i < n; ++i) {
    output += FormatGeneral(xs[i]);
    output += '\t';
    output += FormatResult(values[i], undefined[i]);
    output += '\n';
    if (output.size() >= (1 << 16) || i + 1 == n) {
      if (const int failed = WriteOut("sample", output)) return failed;
      output.clear();
    }
  }
  return 0;
}

}  // namespace zw::cli
