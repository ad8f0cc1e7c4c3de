#pragma once
// Fetching graph samples for a set of canvas columns: from the screen cache where it holds
// them, the missing ones evaluated in one bulk call and stored; or all evaluated directly.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "document/records.h"
#include "engine/evaluate.h"
#include "view/value_cache.h"

namespace zw {

// Number of x values handed to the evaluator (test and benchmark visible).
struct SampleCounter {
  std::uint64_t Evaluated = 0;
};

// What a picture left out to keep the renderer's work bounded (kMaxFamilySamples).
struct PictureWork {
  std::int64_t FamilyMembersDrawn = 0;  // members of all families together
  bool FamiliesCut = false;             // later members of some family were left out
};

// One sample in hand: a cache entry, or a scratch record when evaluating directly.
struct SampleRef {
  SampleRef() {}  // Value stays unset: it is read only for samples outside the cache
  CachedSample* Cached = nullptr;  // the cache entry, when the sample lives in the cache
  Real Value;                      // the sample when it does not live in the cache
  bool None = true;
  // Read from the cache entry where the sample lives there: copying 80-bit values costs a
  // store and a reload each, which dominated a redraw from warm caches.
  Real Get() const { return Cached != nullptr ? Cached->Value : Value; }
  // An error after fetching (a row that cannot be converted) marks the sample undefined.
  void MarkUndefined() {
    None = true;
    if (Cached != nullptr) Cached->None = true;
  }
};

struct SampleQuery {
  const EvalEnvironment* Env = nullptr;
  const ConstantTable* Constants = nullptr;
  std::string_view Term;
  char ParamLetter = 0;
  Real ParamValue = 0;
  std::int64_t K = 0;  // canvas column of x = 0
  Real xScale = 1;
  // Asked between pieces of evaluations: once it says so, the samples not yet taken stay
  // out of the cache and count as undefined for this draw.
  const std::function<bool()>* Stop = nullptr;
};

// The x of a canvas column.
Real ColumnX(const SampleQuery& query, std::int64_t column);

// One evaluation at level 0 without parameter; nullopt when undefined.
std::optional<Real> EvaluateOrNone(const EvalEnvironment& env, std::string_view text,
                                   const ConstantTable& constants, Real x);

// Samples for the given columns (in order; the caller keeps them ascending). With a cache,
// missing entries are evaluated together and stored; columns the cache does not hold are
// evaluated and not stored.
void FetchSamples(const SampleQuery& query, ValueCache* cache,
                  const std::vector<std::int64_t>& columns, std::vector<SampleRef>& out,
                  SampleCounter* counter);

}  // namespace zw
