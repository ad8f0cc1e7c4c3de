// zeichwerk-cli analyse IN.plt F [--from X] [--to X] [--with G]: zeros, extrema, inflection
// points, intersections, area and undefined stretches of one graph, as JSON on stdout.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "analysis/slot_examination.h"
#include "app/cli/cli_commands.h"
#include "app/cli/cli_context.h"
#include "app/cli/cli_format.h"
#include "document/numbers.h"
#include "engine/function_libraries.h"
#include "persistence/json_writer.h"
#include "persistence/project_file.h"
#include "view/view_geometry.h"

namespace zw::cli {

namespace {

constexpr const char* kCommand = "analyse";
constexpr const char* kAnalyseHelp =
    "usage: zeichwerk-cli analyse IN.plt F [--from X] [--to X] [--with G]\n"
    "Examines the graph of function F (a letter a..z) between --from and --to (expressions;\n"
    "default: the project's visible x range) and prints one JSON object: zeros, maxima,\n"
    "minima, inflections, with --with G the intersections with G, the area (signed and\n"
    "absolute, or null) and the stretches where the term is undefined. Every number comes\n"
    "as {\"text\": general format, \"raw\": its 10 bytes as 20 hex digits}. A function with\n"
    "an active family gives one object per member under \"members\".\n";

std::optional<int> SlotOf(const std::string& text) {
  if (text.size() != 1) return std::nullopt;
  const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  if (c < 'a' || c > 'z') return std::nullopt;
  return c - 'a';
}

void Value(JsonWriter& j, Real v) {
  j.Open('{');
  j.Key("text");
  j.String(FormatGeneral(v));
  j.Key("raw");
  j.String(FormatRawResult(v, false));
  j.Close('}');
}

void Points(JsonWriter& j, const char* key, const std::vector<CurvePoint>& points) {
  j.Key(key);
  j.Open('[');
  for (const CurvePoint& p : points) {
    j.Open('{');
    j.Key("x");
    Value(j, p.X);
    j.Key("y");
    Value(j, p.Y);
    j.Close('}');
  }
  j.Close(']');
}

void Results(JsonWriter& j, const CurveAnalysis& r, bool intersections) {
  Points(j, "zeros", r.Zeros);
  Points(j, "maxima", r.Maxima);
  Points(j, "minima", r.Minima);
  Points(j, "inflections", r.Inflections);
  if (intersections) Points(j, "intersections", r.Intersections);
  j.Key("area");
  if (r.Area) {
    j.Open('{');
    j.Key("signed");
    Value(j, r.Area->Signed);
    j.Key("absolute");
    Value(j, r.Area->Absolute);
    j.Close('}');
  } else {
    j.Null();
  }
  j.Key("undefined");
  j.Open('[');
  for (const UndefinedStretch& s : r.Undefined) {
    j.Open('[');
    Value(j, s.From);
    Value(j, s.To);
    j.Close(']');
  }
  j.Close(']');
}

// Notes of the examination (bounds reached) go to stderr; the JSON stays as specified.
void WarnAbout(const CurveAnalysis& r) {
  for (const std::string& note : r.Notes)
    std::fprintf(stderr, "zeichwerk-cli %s: %s\n", kCommand, note.c_str());
}

}  // namespace

int RunAnalyse(const Args& args) {
  std::vector<std::string> positional;
  std::optional<std::string> from, to, with;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      std::fputs(kAnalyseHelp, stdout);
      return 0;
    }
    if (arg == "--from" || arg == "--to" || arg == "--with") {
      if (i + 1 >= args.size()) return UsageError(kCommand, arg + " needs a value");
      std::optional<std::string>& target = arg == "--from" ? from : arg == "--to" ? to : with;
      if (target) return UsageError(kCommand, arg + " given twice");
      target = args[++i];
    } else if (arg.starts_with("--")) {
      return UsageError(kCommand, "unknown option " + arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() < 2) return UsageError(kCommand, "IN.plt and F are needed");
  if (positional.size() > 2) return UsageError(kCommand, "unexpected argument " + positional[2]);
  const std::optional<int> slot = SlotOf(positional[1]);
  if (!slot) return UsageError(kCommand, "no such function " + positional[1] + " (a letter a..z)");
  std::optional<int> other;
  if (with) {
    other = SlotOf(*with);
    if (!other) return UsageError(kCommand, "no such function " + *with + " (a letter a..z)");
  }

  ProjectDocument doc;
  try {
    LoadProject(positional[0], doc);
  } catch (const std::exception& failure) {
    return Failure(kCommand, positional[0] + ": " + failure.what());
  }
  const FunctionSlot& f = doc.Functions[*slot];
  if (f.Term.empty()) return UsageError(kCommand, "function " + positional[1] + " has no term");
  if (other && doc.Functions[*other].Term.empty())
    return UsageError(kCommand, "function " + *with + " has no term");

  FunctionLibraries libraries;
  libraries.LoadDefault();
  WarnAboutLibraries(libraries);
  const EvalEnvironment env{&doc.Functions, &libraries};
  const SurfaceSize surface{doc.View.WindowWidth, doc.View.WindowHeight - kStatusBarHeight};
  const WorldRegion visible = VisibleRegion(doc.View, surface);
  Real bounds[2] = {visible.xFrom, visible.xTo};
  const std::optional<std::string>* texts[2] = {&from, &to};
  for (int k = 0; k < 2; ++k) {
    if (!*texts[k]) continue;
    bool undefined = true;
    bounds[k] = Evaluate(env, **texts[k], undefined, doc.Constants, 0);
    if (undefined) return UsageError(kCommand, (k == 0 ? "--from " : "--to ") + **texts[k] + " is undefined");
  }
  if (!std::isfinite(bounds[0]) || !std::isfinite(bounds[1]))
    return UsageError(kCommand, "the range must be finite");
  if (!(bounds[0] < bounds[1])) return UsageError(kCommand, "--from must lie below --to");

  SlotExamination what;
  what.Slot = *slot;
  what.OtherSlot = other;
  what.From = bounds[0];
  what.To = bounds[1];
  what.Columns = surface.Empty() ? 600 : surface.Width;
  const std::vector<MemberAnalysis> members = ExamineSlot(env, doc.Constants, what);

  JsonWriter j;
  j.Open('{');
  j.Key("function");
  j.String(std::string(1, static_cast<char>('a' + *slot)));
  j.Key("term");
  j.String(f.Term);
  j.Key("from");
  Value(j, what.From);
  j.Key("to");
  Value(j, what.To);
  if (f.Family.Active) {
    j.Key("members");
    j.Open('[');
    for (const MemberAnalysis& member : members) {
      WarnAbout(member.Result);
      j.Open('{');
      j.Key("parameter");
      Value(j, *member.Parameter);
      Results(j, member.Result, other.has_value());
      j.Close('}');
    }
    j.Close(']');
  } else {
    WarnAbout(members.front().Result);
    Results(j, members.front().Result, other.has_value());
  }
  j.Close('}');
  const std::string text = j.str() + "\n";
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return Failure(kCommand, "writing to stdout failed");
  return 0;
}

}  // namespace zw::cli
