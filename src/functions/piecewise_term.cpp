#include "functions/piecewise_term.h"

namespace zw {

namespace {

constexpr std::string_view kPrefix = "Sctn(";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32) text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32) text.remove_suffix(1);
  return text;
}

// The arguments of the call that starts the text, split at the commas of its own level;
// nullopt unless its closing parenthesis is the text's last character.
std::optional<std::vector<std::string>> CallArguments(std::string_view text) {
  std::vector<std::string> args(1);
  int depth = 1;
  for (std::size_t i = kPrefix.size(); i < text.size(); ++i) {
    const char c = text[i];
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) {
      if (i + 1 != text.size()) return std::nullopt;
      return args;
    }
    if (c == ',' && depth == 1) args.emplace_back();
    else args.back() += c;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PiecewiseTerm> ReadPiecewiseTerm(std::string_view term) {
  const std::string_view text = Trimmed(term);
  if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
  const std::optional<std::vector<std::string>> args = CallArguments(text);
  if (!args || args->size() < 2 || (args->size() - 1) % 3 != 1 || (*args)[0] != "x")
    return std::nullopt;
  const std::size_t n = (args->size() - 2) / 3;
  PiecewiseTerm result;
  result.Beyond = args->back();
  for (std::size_t i = 1; i <= n; ++i) {
    PiecewiseRow row;
    row.Boundary = (*args)[2 * i - 1];
    const std::string_view behavior = Trimmed((*args)[2 * i]);
    if (behavior.size() == 1 && behavior[0] >= '0' && behavior[0] <= '2')
      row.Behavior = behavior[0] - '0';
    row.Definition = (*args)[2 * n + i];
    result.Rows.push_back(std::move(row));
  }
  return result;
}

std::string BuildPiecewiseTerm(const PiecewiseTerm& term) {
  std::string text = "Sctn(x,";
  for (const PiecewiseRow& row : term.Rows)
    text += row.Boundary + "," + std::to_string(row.Behavior) + ",";
  for (const PiecewiseRow& row : term.Rows) text += row.Definition + ",";
  return text + term.Beyond + ")";
}

bool IsSingleArgument(std::string_view text) {
  int depth = 0;
  for (const char c : text) {
    if (c == '(') ++depth;
    if (c == ')' && --depth < 0) return false;
    if (c == ',' && depth == 0) return false;
  }
  return depth == 0;
}

}  // namespace zw
