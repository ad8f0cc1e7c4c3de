// zeichwerk-cli eval: one expression, or X<TAB>EXPR lines from stdin.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_format.h"
#include "document/numbers.h"

namespace zw::cli {

namespace {

constexpr const char* kEvalHelp =
    "usage: zeichwerk-cli eval [context options] [--raw] EXPR\n"
    "       zeichwerk-cli eval [context options] [--raw] --batch\n"
    "Prints the value of EXPR in the general number format, or 'undefined'.\n"
    "  --raw     the 80-bit value as 20 hex digits, sign and exponent first\n"
    "  --batch   reads lines X<TAB>EXPR from stdin and answers each with one line;\n"
    "            X is a decimal number: sign, digits, at most one point (a line\n"
    "            without one is 'undefined', and the exit code is 1)\n";

// X of a batch line: optional sign, digits with at most one point, nothing else; its value is
// the one the engine gives the same digits in a term.
std::optional<Real> ReadBatchX(std::string_view text) {
  std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') digits = true;
    else if (text[i] == '.' && !point) point = true;
    else return std::nullopt;
  }
  return digits ? ReadNumber(text) : std::nullopt;
}

// One answer line; badX is set when the line has no X that reads.
std::string Answer(const CliContext& context, std::string_view line, bool raw, bool& badX) {
  const std::size_t tab = line.find('\t');
  bool undefined = true;
  Real value = 0;
  const std::optional<Real> x =
      tab == std::string_view::npos ? std::nullopt : ReadBatchX(line.substr(0, tab));
  if (x) value = context.Evaluate(line.substr(tab + 1), *x, undefined);
  else badX = true;
  return raw ? FormatRawResult(value, undefined) : FormatResult(value, undefined);
}

// Answers are written in large blocks, and whenever the input has to be waited for, so a
// program that writes one line and reads the answer is served too.
// Exit 1 when a line had no X that reads (its answer is 'undefined').
int RunBatch(const CliContext& context, bool raw) {
  constexpr std::size_t kBlock = 1 << 16;
  bool badX = false;
  std::string pending;  // input after the last complete line
  std::string output;
  char buffer[kBlock];
  bool more = true;
  while (more) {
    if (!output.empty()) {
      if (const int failed = WriteOut("eval", output)) return failed;
      output.clear();
    }
    const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    more = n > 0;
    if (more) pending.append(buffer, static_cast<std::size_t>(n));
    else if (!pending.empty()) pending += '\n';  // a last line without its newline

    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos;
         start = end + 1) {
      output += Answer(context, std::string_view(pending).substr(start, end - start), raw, badX);
      output += '\n';
      if (output.size() >= kBlock) {
        if (const int failed = WriteOut("eval", output)) return failed;
        output.clear();
      }
    }
    pending.erase(0, start);
  }
  if (const int failed = WriteOut("eval", output)) return failed;
  return badX ? 1 : 0;
}

}  // namespace

int RunEval(const Args& args) {
  ContextOptions options;
  bool raw = false;
  bool batch = false;
  const OwnOptions own = [&](const Args& a, std::size_t& i, std::string&) {
    if (a[i] != "--raw" && a[i] != "--batch") return ContextOptions::Taken::No;
    (a[i] == "--raw" ? raw : batch) = true;
    ++i;
    return ContextOptions::Taken::Yes;
  };
  std::vector<std::string> positional;
  if (const auto done = ParseCommandLine("eval", kEvalHelp, args, options, own, positional))
    return *done;
  if (batch && !positional.empty()) return UsageError("eval", "--batch nimmt keinen Ausdruck EXPR");
  if (!batch && positional.size() != 1)
    return UsageError("eval", positional.empty() ? kMissingExpression : kSeveralExpressions);

  CliContext context;
  if (const int code = options.Apply("eval", context)) return code;
  if (batch) return RunBatch(context, raw);

  bool undefined = false;
  const Real value = context.Evaluate(positional[0], context.X, undefined);
  const std::string text = raw ? FormatRawResult(value, undefined) : FormatResult(value, undefined);
  return WriteOut("eval", text + "\n");
}

}  // namespace zw::cli
