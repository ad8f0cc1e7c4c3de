#pragma once
// The context options shared by eval and sample: a project, function terms, families,
// constants, x and the family parameter, building the document that evaluation reads.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/cli_commands.h"
#include "document/project_document.h"
#include "engine/evaluate.h"

namespace zw::cli {

// What the context options built: evaluate through it.
class CliContext {
 public:
  CliContext();
  ~CliContext();
  CliContext(const CliContext&) = delete;
  CliContext& operator=(const CliContext&) = delete;

  ProjectDocument Document;
  Real X = 0;              // --x
  char ParamLetter = 0;    // --param, 0 for none
  Real ParamValue = 0;

  EvalEnvironment Environment() const;
  // Evaluate at level 0 with the document's constants and the family parameter.
  Real Evaluate(std::string_view text, Real x, bool& undefined) const;
  // The value of an expression given in an option: at x = 0, no family parameter, the
  // constants so far. False when it is undefined.
  bool EvaluateSetting(std::string_view text, Real& value) const;
  // Loads Functions.so and MyFunctions.so as the desktop program does; a library that is
  // there but does not load is a warning on stderr (WarnAboutLibraries).
  void LoadLibraries();

 private:
  std::unique_ptr<FunctionLibraries> libraries_;
};

// Each library that would not load, as a warning on stderr; the command goes on without it.
void WarnAboutLibraries(const FunctionLibraries& libraries);

// Collects the context options from the command line, then applies them.
class ContextOptions {
 public:
  enum class Taken { No, Yes, Malformed };
  // When args[i] is a context option, takes it and its value (advancing i past them).
  // Malformed: error says why.
  Taken Take(const Args& args, std::size_t& i, std::string& error);

  // Loads the libraries and every --project first, then applies the other options in the
  // order given. Returns 0, or the exit code after a message on stderr: 1 for a project that
  // does not load, 2 for a value that is undefined or out of range.
  int Apply(const char* command, CliContext& context) const;

 private:
  enum class Kind { Function, Family, Constant, X, Param };
  struct Option {
    Kind kind = Kind::X;
    std::string spelling;  // option and value as typed, for messages
    char letter = 0;       // slot, constant or parameter letter
    char familyLetter = 0;
    std::vector<std::string> texts;  // term or expressions
  };
  std::vector<std::string> projects_;
  std::vector<Option> options_;
};

// Splits the command line of eval and sample: context options go to options, the command's
// own options to own (called like ContextOptions::Take), "--" ends the options, and every
// other argument not starting with "--" is positional. Returns the exit code when the
// command is done already: 0 after printing the help for "--help", 2 after a usage error.
using OwnOptions =
    std::function<ContextOptions::Taken(const Args& args, std::size_t& i, std::string& error)>;
std::optional<int> ParseCommandLine(const char* command, const char* help, const Args& args,
                                    ContextOptions& options, const OwnOptions& own,
                                    std::vector<std::string>& positional);

// Help text lines describing the context options.
extern const char* const kContextOptionsHelp;

// Writes "zeichwerk-cli COMMAND: MESSAGE" and a hint to --help on stderr; returns 2.
int UsageError(const char* command, const std::string& message);
// "zeichwerk-cli COMMAND: message" on stderr; returns 1 (the command failed).
int Failure(const char* command, const std::string& message);

// A project that did not load: "zeichwerk-cli COMMAND: PATH: what" (without "PATH: " for an
// empty path); returns 1.
int LoadFailure(const char* command, const std::string& path, const std::string& what);

// The usage errors several commands share.
inline constexpr const char* kMissingExpression = "EXPR fehlt";
inline constexpr const char* kSeveralExpressions = "mehr als ein EXPR";
std::string UnknownOptionText(const std::string& option);
std::string NeedsValueText(const std::string& option);

// Writes text to stdout: 0, or 1 after the message "zeichwerk-cli COMMAND: ..." when the
// write fails (a full disk, a closed pipe).
int WriteOut(const char* command, const std::string& text);

// The extension of the path's file name ("gif" of "out/A.GIF"), in lower case; empty when
// the name has none.
std::string LowerExtension(const std::string& path);

}  // namespace zw::cli
