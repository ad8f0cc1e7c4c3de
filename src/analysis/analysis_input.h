#pragma once
// What one examination of a graph reads, and the bounds and the cancel switch it obeys.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/evaluate.h"

namespace zw {

// At most this many results of one kind; past it the list stops with a message.
inline constexpr std::size_t kMaxResultsPerKind = 10000;
// Evaluations of the term at most, sampling included.
inline constexpr std::int64_t kMaxEvaluations = 4000000;
// Samples at most (the busy stretches are sampled finer up to this).
inline constexpr std::int64_t kMaxSamples = 400000;

struct CurveTerm {
  std::string Term;
  char ParamLetter = 0;  // the family parameter, 0 for none
  Real ParamValue = 0;
};

struct AnalysisInput {
  EvalEnvironment Env;
  const ConstantTable* Constants = nullptr;
  CurveTerm Curve;
  std::optional<CurveTerm> Other;  // intersections with this graph
  Real From = 0, To = 0;           // From < To, both finite
  std::int64_t Columns = 600;      // pixel columns of the view: the least number of samples
  // Set from another thread to stop soon; the results so far come back with a message.
  const std::atomic<bool>* Cancel = nullptr;
  // Called now and then with the share done, 0..1 (on the thread that examines).
  std::function<void(double)> Progress;
};

}  // namespace zw
