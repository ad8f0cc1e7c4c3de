#include "view/sample_source.h"

#include <memory>

namespace zw {
namespace {

// Evaluates the columns into values/undefined; failed[i] is set for an evaluation that threw.
// A throwing bulk call is retried value by value so that only the failing samples are lost.
void EvaluateColumns(const SampleQuery& q, const std::vector<Real>& xs, Real* values,
                     bool* undefined, bool* failed, SampleCounter* counter) {
  if (xs.empty()) return;
  if (counter != nullptr) counter->Evaluated += xs.size();
  try {
    EvaluateBulk(*q.Env, q.Term, *q.Constants, xs.data(), xs.size(), q.ParamLetter,
                 q.ParamValue, values, undefined);
    return;
  } catch (...) {
  }
  for (std::size_t i = 0; i < xs.size(); ++i) {
    try {
      bool none = true;
      values[i] = Evaluate(*q.Env, q.Term, none, *q.Constants, xs[i], 0, q.ParamLetter,
                           q.ParamValue);
      undefined[i] = none;
    } catch (...) {
      failed[i] = true;
      undefined[i] = true;
    }
  }
}

}  // namespace

Real ColumnX(const SampleQuery& q, std::int64_t column) {
  return (static_cast<Real>(column) - static_cast<Real>(q.K)) / q.xScale;
}

std::optional<Real> EvaluateOrNone(const EvalEnvironment& env, std::string_view text,
                                   const ConstantTable& constants, Real x) {
  try {
    bool undefined = true;
    const Real v = Evaluate(env, text, undefined, constants, x);
    if (undefined) return std::nullopt;
    return v;
  } catch (...) {
    return std::nullopt;
  }
}

void FetchSamples(const SampleQuery& query, ValueCache* cache,
                  const std::vector<std::int64_t>& columns, std::vector<SampleRef>& out,
                  SampleCounter* counter) {
  out.clear();
  out.resize(columns.size());
  std::vector<std::size_t> missing;  // indices into columns
  std::vector<Real> xs;
  missing.reserve(columns.size());
  xs.reserve(columns.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    CachedSample* entry = cache != nullptr ? cache->At(columns[i]) : nullptr;
    out[i].Cached = entry;
    if (entry != nullptr && entry->Filled) {
      out[i].None = entry->None;
      continue;
    }
    missing.push_back(i);
    xs.push_back(ColumnX(query, columns[i]));
  }
  if (missing.empty()) return;

  std::unique_ptr<Real[]> values(new Real[xs.size()]());
  std::unique_ptr<bool[]> undefined(new bool[xs.size()]());
  std::unique_ptr<bool[]> failed(new bool[xs.size()]());
  EvaluateColumns(query, xs, values.get(), undefined.get(), failed.get(), counter);
  for (std::size_t k = 0; k < missing.size(); ++k) {
    SampleRef& ref = out[missing[k]];
    ref.Value = values[k];
    ref.None = undefined[k];
    if (ref.Cached == nullptr) continue;
    if (failed[k]) {
      ref.Cached = nullptr;  // a failed evaluation is not stored: computed again next time
      continue;
    }
    *ref.Cached = {ref.Value, true, ref.None};  // Get() now reads it from there
  }
}

}  // namespace zw
