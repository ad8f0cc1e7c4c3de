#include "view/sample_source.h"

#include <memory>

namespace zw {
namespace {

// Evaluates the columns into values/undefined. Library functions cannot throw into here
// (a call that throws fails); what can still escape is running out of memory, which ends
// the command that drew.
// Returns how many of them (from the first) it evaluated before a stop.
std::size_t EvaluateColumns(const SampleQuery& q, const std::vector<Real>& xs, Real* values,
                            bool* undefined, SampleCounter* counter) {
  if (xs.empty()) return 0;
  const std::size_t settled =
      EvaluateBulkWithinCallBound(*q.Env, q.Term, *q.Constants, xs.data(), xs.size(),
                                  q.ParamLetter, q.ParamValue, values, undefined, q.Stop);
  if (counter != nullptr) counter->Evaluated += settled;
  return settled;
}

}  // namespace

Real ColumnX(const SampleQuery& q, std::int64_t column) {
  return (static_cast<Real>(column) - static_cast<Real>(q.K)) / q.xScale;
}

std::optional<Real> EvaluateOrNone(const EvalEnvironment& env, std::string_view text,
                                   const ConstantTable& constants, Real x) {
  bool undefined = true;
  const Real v = Evaluate(env, text, undefined, constants, x);
  if (undefined) return std::nullopt;
  return v;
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
  const std::size_t settled = EvaluateColumns(query, xs, values.get(), undefined.get(), counter);
  for (std::size_t k = 0; k < missing.size(); ++k) {
    SampleRef& ref = out[missing[k]];
    if (k >= settled) {  // stopped before it: nothing kept, and no row computed from it
      ref.Cached = nullptr;
      ref.None = true;
      continue;
    }
    ref.Value = values[k];
    ref.None = undefined[k];
    if (ref.Cached == nullptr) continue;
    *ref.Cached = {ref.Value, true, ref.None};  // Get() now reads it from there
  }
}

}  // namespace zw
