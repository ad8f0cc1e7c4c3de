#include "analysis/curve_analysis.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/curve_evaluator.h"
#include "analysis/curve_sampling.h"
#include "analysis/extremum_search.h"
#include "analysis/gauss_kronrod.h"
#include "analysis/inflection_search.h"
#include "analysis/undefined_stretches.h"
#include "analysis/zero_search.h"
#include "animation/serial_texts.h"
#include "document/numbers.h"

namespace zw {
namespace {

// Relative error of the area that the integration aims at, and its bound of intervals per
// piece between two zeros.
constexpr Real kAreaTolerance = 1e-17L;
constexpr int kAreaIntervals = 4000;

std::string TruncatedNote(const char* kind) {
  return "Mehr als " + std::to_string(kMaxResultsPerKind) + " " + kind +
         ": nur die ersten sind aufgeführt.";
}

void Report(const AnalysisInput& input, double share) {
  if (input.Progress) input.Progress(share);
}

// Extrema of the samples, and the touching zeros among them.
void FindExtrema(CurveEvaluator& evaluator, const CurveSamples& samples, CurveAnalysis& result,
                 std::vector<CurvePoint>& touching) {
  bool truncated = false;
  for (const ExtremumBracket& bracket : FindExtremumBrackets(samples)) {
    if (evaluator.Stopped()) break;
    std::vector<CurvePoint>& list = bracket.Maximum ? result.Maxima : result.Minima;
    if (list.size() >= kMaxResultsPerKind) {
      truncated = true;
      continue;
    }
    const std::optional<CurvePoint> p = RefineExtremum(evaluator, samples, bracket);
    if (!p) continue;
    list.push_back(*p);
    if (MayTouchZero(samples, bracket) && TouchesZero(evaluator, *p)) touching.push_back(*p);
  }
  if (truncated) result.Notes.push_back(TruncatedNote("Extrempunkte"));
}

// The zeros of f (or of f - g): crossings and touching points, by x.
ZeroSearch FindZeros(CurveEvaluator& evaluator, const CurveSamples& samples,
                     const std::vector<CurvePoint>& touching) {
  ZeroSearch zeros = FindCrossings(evaluator, samples);
  for (const CurvePoint& p : touching) zeros.Zeros.push_back(p);
  SortUnique(zeros.Zeros);
  if (zeros.Zeros.size() > kMaxResultsPerKind) {
    zeros.Zeros.resize(kMaxResultsPerKind);
    zeros.Truncated = true;
  }
  return zeros;
}

// Touching points of f - g: only the extrema of the difference that come near 0 are refined.
std::vector<CurvePoint> TouchingPoints(CurveEvaluator& evaluator, const CurveSamples& samples) {
  std::vector<CurvePoint> touching;
  for (const ExtremumBracket& bracket : FindExtremumBrackets(samples)) {
    if (evaluator.Stopped() || touching.size() > kMaxResultsPerKind) break;
    if (!MayTouchZero(samples, bracket)) continue;
    const std::optional<CurvePoint> p = RefineExtremum(evaluator, samples, bracket);
    if (p && TouchesZero(evaluator, *p)) touching.push_back(*p);
  }
  return touching;
}

void FindIntersections(const AnalysisInput& input, CurveEvaluator& curve, CurveAnalysis& result) {
  CurveEvaluator difference(input, true);
  const CurveSamples samples = SampleCurve(difference, input.From, input.To, input.Columns);
  const std::vector<CurvePoint> touching = TouchingPoints(difference, samples);
  const ZeroSearch meets = FindZeros(difference, samples, touching);
  for (const CurvePoint& p : meets.Zeros) {
    bool undefined = false;
    const Real y = curve.Value(p.X, undefined);
    if (!undefined) result.Intersections.push_back({p.X, y});
  }
  if (meets.Truncated) result.Notes.push_back(TruncatedNote("Schnittpunkte"));
  if (difference.Stopped() && !difference.Cancelled())
    result.Notes.push_back("Die Schnittpunkte sind unvollständig: die Grenze von " +
                           std::to_string(kMaxEvaluations) + " Auswertungen ist erreicht.");
  result.Cancelled = result.Cancelled || difference.Cancelled();
}

void ComputeArea(CurveEvaluator& evaluator, const AnalysisInput& input,
                 const std::vector<Real>& poles, CurveAnalysis& result) {
  if (!result.Undefined.empty()) {
    result.NoAreaReason = "Der Term ist im Bereich nicht überall definiert.";
    return;
  }
  if (!poles.empty()) {
    result.NoAreaReason = "Der Graph hat im Bereich eine Polstelle (bei x ≈ " +
                          FormatGeneral(poles.front()) + ").";
    return;
  }
  const Integrand f = [&evaluator](Real x) -> std::optional<Real> {
    bool undefined = false;
    const Real y = evaluator.Value(x, undefined);
    if (undefined) return std::nullopt;
    return y;
  };
  std::vector<Real> ends{input.From};
  for (const CurvePoint& zero : result.Zeros)
    if (zero.X > ends.back() && zero.X < input.To) ends.push_back(zero.X);
  ends.push_back(input.To);
  CurveArea area;
  for (std::size_t k = 0; k + 1 < ends.size(); ++k) {
    const IntegralResult piece =
        IntegrateAdaptive(f, ends[k], ends[k + 1], kAreaTolerance, kAreaIntervals);
    if (evaluator.Stopped()) {
      result.NoAreaReason = "Die Fläche wurde nicht fertig berechnet.";
      return;
    }
    if (!piece.Value) {
      result.NoAreaReason = piece.Failure;
      return;
    }
    area.Signed += *piece.Value;
    area.Absolute += std::fabs(*piece.Value);
  }
  if (!std::isfinite(area.Signed) || !std::isfinite(area.Absolute)) {
    result.NoAreaReason = "Das Integral ist nicht endlich.";
    return;
  }
  result.Area = area;
}

}  // namespace

CurveAnalysis AnalyseCurve(const AnalysisInput& input) {
  CurveAnalysis result;
  if (input.Env.Functions != nullptr && UsesRandomNumbers(input.Curve.Term, *input.Env.Functions)) {
    result.Notes.push_back(
        "Der Term verwendet Zufallszahlen (Ran): seine Werte ändern sich bei jeder Auswertung, "
        "deshalb wird er nicht untersucht.");
    result.NoAreaReason = "Der Term verwendet Zufallszahlen.";
    return result;
  }
  CurveEvaluator curve(input, false);
  const CurveSamples samples = SampleCurve(curve, input.From, input.To, input.Columns);
  Report(input, 0.2);
  std::vector<CurvePoint> touching;
  FindExtrema(curve, samples, result, touching);
  Report(input, 0.4);
  const ZeroSearch zeros = FindZeros(curve, samples, touching);
  result.Zeros = zeros.Zeros;
  if (zeros.Truncated) result.Notes.push_back(TruncatedNote("Nullstellen"));
  Report(input, 0.5);
  const InflectionSearch inflections = FindInflections(curve, samples);
  result.Inflections = inflections.Points;
  if (inflections.Truncated) result.Notes.push_back(TruncatedNote("Wendepunkte"));
  result.Undefined = FindUndefinedStretches(curve, samples, zeros.Gaps);
  Report(input, 0.6);
  if (input.Other) FindIntersections(input, curve, result);
  Report(input, 0.8);
  ComputeArea(curve, input, zeros.Poles, result);
  Report(input, 1.0);
  result.Cancelled = result.Cancelled || curve.Cancelled();
  if (result.Cancelled) {
    result.Notes.push_back("Die Untersuchung wurde abgebrochen; die Ergebnisse sind unvollständig.");
  } else if (curve.Stopped()) {
    result.Notes.push_back("Die Untersuchung hat die Grenze von " + std::to_string(kMaxEvaluations) +
                           " Auswertungen erreicht; die Ergebnisse sind unvollständig.");
  }
  return result;
}

}  // namespace zw
