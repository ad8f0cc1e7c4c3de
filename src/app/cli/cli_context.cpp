#include "app/cli/cli_context.h"

#include <cstdio>
#include <exception>

#include "engine/function_libraries.h"
#include "persistence/project_file.h"
#include "platform/atomic_replace.h"
#include "platform/system_error_text.h"

namespace zw::cli {

const char* const kContextOptionsHelp =
    "Context options (repeatable; every --project is loaded first, the others apply in order):\n"
    "  --project FILE               load functions, families and constants from a .plt\n"
    "  --function l=TERM            term of function l (a..z), committed and switched on\n"
    "  --family l=p:FROM:TO:STEP    function l is a family in letter p (not x);\n"
    "                               FROM <= TO and STEP > 0 are required\n"
    "  --constant L=EXPR            constant L (A..Z without X)\n"
    "  --x EXPR                     value of x for a single EXPR (default 0)\n"
    "  --param p=EXPR               family parameter letter and value (default none)\n"
    "Expressions in options are evaluated at x = 0 with the constants set so far; an\n"
    "undefined one is refused. Write -- before an EXPR that starts with --.\n";

int UsageError(const char* command, const std::string& message) {
  std::fprintf(stderr, "zeichwerk-cli %s: %s\nHilfe: 'zeichwerk-cli %s --help'.\n", command,
               message.c_str(), command);
  return 2;
}

int Failure(const char* command, const std::string& message) {
  std::fprintf(stderr, "zeichwerk-cli %s: %s\n", command, message.c_str());
  return 1;
}

int LoadFailure(const char* command, const std::string& path, const std::string& what) {
  return Failure(command, path.empty() ? what : path + ": " + what);
}

std::string UnknownOptionText(const std::string& option) { return "unbekannte Option " + option; }

std::string NeedsValueText(const std::string& option) { return option + " braucht einen Wert"; }

int WriteOut(const char* command, const std::string& text) {
  // stdio's buffer would hide a failure until exit; each block goes out at once.
  std::fflush(stdout);
  if (const int error = WriteAll(STDOUT_FILENO, text.data(), text.size()))
    return Failure(command, "Schreiben auf die Standardausgabe fehlgeschlagen. " + SystemErrorText(error));
  return 0;
}

std::string LowerExtension(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

std::optional<int> ParseCommandLine(const char* command, const char* help, const Args& args,
                                    ContextOptions& options, const OwnOptions& own,
                                    std::vector<std::string>& positional) {
  bool wantsHelp = false;
  std::string error;
  std::size_t i = 0;
  while (i < args.size()) {
    const std::string& arg = args[i];
    if (arg == "--") {
      positional.insert(positional.end(), args.begin() + i + 1, args.end());
      break;
    }
    if (arg == "--help") {
      wantsHelp = true;
      ++i;
      continue;
    }
    ContextOptions::Taken taken = options.Take(args, i, error);
    if (taken == ContextOptions::Taken::No) taken = own(args, i, error);
    if (taken == ContextOptions::Taken::Malformed) return UsageError(command, error);
    if (taken == ContextOptions::Taken::Yes) continue;
    if (arg.rfind("--", 0) == 0) return UsageError(command, UnknownOptionText(arg));
    positional.push_back(arg);
    ++i;
  }
  if (wantsHelp) {
    std::fputs(help, stdout);
    std::fputs(kContextOptionsHelp, stdout);
    return 0;
  }
  return std::nullopt;
}

CliContext::CliContext() = default;
CliContext::~CliContext() = default;

EvalEnvironment CliContext::Environment() const {
  return EvalEnvironment{&Document.Functions, libraries_.get()};
}

Real CliContext::Evaluate(std::string_view text, Real x, bool& undefined) const {
  return zw::Evaluate(Environment(), text, undefined, Document.Constants, x, 0, ParamLetter,
                      ParamValue);
}

bool CliContext::EvaluateSetting(std::string_view text, Real& value) const {
  bool undefined = false;
  value = zw::Evaluate(Environment(), text, undefined, Document.Constants, 0);
  return !undefined;
}

void CliContext::LoadLibraries() {
  libraries_ = std::make_unique<FunctionLibraries>();
  libraries_->LoadDefault();
  WarnAboutLibraries(*libraries_);
}

void WarnAboutLibraries(const FunctionLibraries& libraries) {
  for (const std::string& error : libraries.LoadErrors())
    std::fprintf(stderr, "zeichwerk-cli: Warnung: %s\n", error.c_str());
}

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

// "l=REST": the letter and the rest, or false.
bool SplitLetter(const std::string& value, char& letter, std::string& rest) {
  if (value.size() < 2 || value[1] != '=') return false;
  letter = value[0];
  rest = value.substr(2);
  return true;
}

std::vector<std::string> SplitColons(const std::string& text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == ':')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Function letters are lower case and constants upper case, as in terms: b=… names the
// function b, B=… the constant B.
bool IsSlotLetter(char c) { return IsLower(c); }
bool IsParameterLetter(char c) { return IsLower(ToLower(c)) && ToLower(c) != 'x'; }
bool IsConstantLetter(char c) { return IsUpper(c) && c != 'X'; }

// The letter before '=' of each option that has one: which letters it accepts, in which
// case it is stored, and what a wrong one is told.
struct LetterRule {
  bool (*accepts)(char);
  char (*fold)(char);
  const char* message;
};
constexpr LetterRule kSlotRule{IsSlotLetter, ToLower, "der Funktionsbuchstabe muss a..z sein"};
constexpr LetterRule kConstantRule{IsConstantLetter, ToUpper,
                                   "der Buchstabe der Konstante muss A..Z ohne X sein"};
constexpr LetterRule kParameterRule{IsParameterLetter, ToLower,
                                    "der Parameterbuchstabe muss a..z ohne x sein"};

}  // namespace

ContextOptions::Taken ContextOptions::Take(const Args& args, std::size_t& i,
                                           std::string& error) {
  static const struct {
    const char* name;
    Kind kind;
  } kNames[] = {{"--function", Kind::Function}, {"--family", Kind::Family},
                {"--constant", Kind::Constant}, {"--x", Kind::X},
                {"--param", Kind::Param},       {"--project", Kind::X}};
  const std::string& name = args[i];
  Option option;
  bool known = false;
  for (const auto& entry : kNames) {
    if (name == entry.name) {
      option.kind = entry.kind;
      known = true;
    }
  }
  if (!known) return Taken::No;
  if (i + 1 >= args.size()) {
    error = NeedsValueText(name);
    return Taken::Malformed;
  }
  const std::string& value = args[i + 1];
  i += 2;
  option.spelling = name + " " + value;
  if (name == "--project") {
    projects_.push_back(value);
    return Taken::Yes;
  }
  if (option.kind == Kind::X) {
    option.texts = {value};
    options_.push_back(option);
    return Taken::Yes;
  }

  std::string rest;
  if (!SplitLetter(value, option.letter, rest)) {
    error = option.spelling + ": erwartet einen Buchstaben, '=' und einen Wert";
    return Taken::Malformed;
  }
  option.texts = {rest};
  if (option.kind == Kind::Family) {
    option.texts = SplitColons(rest);
    if (option.texts.size() != 4 || option.texts[0].size() != 1 ||
        !IsParameterLetter(option.texts[0][0])) {
      error = option.spelling + ": erwartet l=p:FROM:TO:STEP, p ein Buchstabe a..z ohne x";
      return Taken::Malformed;
    }
    option.familyLetter = ToLower(option.texts[0][0]);
    option.texts.erase(option.texts.begin());
  }
  const LetterRule& rule = option.kind == Kind::Constant ? kConstantRule
                           : option.kind == Kind::Param  ? kParameterRule
                                                         : kSlotRule;
  if (!rule.accepts(option.letter)) {
    error = option.spelling + ": " + rule.message;
    return Taken::Malformed;
  }
  option.letter = rule.fold(option.letter);
  options_.push_back(option);
  return Taken::Yes;
}

int ContextOptions::Apply(const char* command, CliContext& context) const {
  context.LoadLibraries();
  for (const std::string& path : projects_) {
    try {
      LoadProject(path, context.Document);
    } catch (const std::exception& failure) {
      return LoadFailure(command, path, failure.what());
    }
  }

  ProjectDocument& doc = context.Document;
  for (const Option& option : options_) {
    std::vector<Real> values;
    if (option.kind != Kind::Function) {
      for (const std::string& text : option.texts) {
        if (!context.EvaluateSetting(text, values.emplace_back()))
          return UsageError(command, option.spelling + ": '" + text + "' ist nicht definiert");
      }
    }
    switch (option.kind) {
      case Kind::Function: {
        FunctionSlot& slot = doc.Functions[option.letter - 'a'];
        slot.Term = option.texts[0];
        slot.EntryText = option.texts[0];
        slot.Enabled = !slot.Term.empty();
        break;
      }
      case Kind::Family: {
        if (!(values[0] <= values[1]) || !(values[2] > 0)) {
          return UsageError(command,
                            option.spelling + ": eine Funktionenschar braucht FROM <= TO und STEP > 0");
        }
        FunctionFamily& family = doc.Functions[option.letter - 'a'].Family;
        family.Active = true;
        family.Parameter = option.familyLetter;
        family.From = values[0];
        family.To = values[1];
        family.Increment = values[2];
        break;
      }
      case Kind::Constant:
        doc.Constants[option.letter - 'A'] = values[0];
        break;
      case Kind::X:
        context.X = values[0];
        break;
      case Kind::Param:
        context.ParamLetter = option.letter;
        context.ParamValue = values[0];
        break;
    }
  }
  return 0;
}

}  // namespace zw::cli
