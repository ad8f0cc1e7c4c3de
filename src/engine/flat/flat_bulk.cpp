// The flat form over blocks of x values: each operation runs over all lanes of a block
// before the next, so that the dispatch is paid once per block.
#include "engine/flat/flat_form.h"

#include <vector>

#include "engine/compiled/step.h"
#include "engine/native/native_compiler.h"

namespace zw {

namespace {

constexpr std::size_t kLanes = 64;  // x values per block

Real LeafValue(const FlatSource& source, const ConstantTable& constants, int paramIndex,
               Real paramValue) {
  if (source.Kind == OperandKind::Letter)
    return source.Letter == paramIndex ? paramValue : constants[source.Letter];
  if (source.Kind == OperandKind::Constant) return constants[source.Letter];
  return source.Imm;
}

// Lanes of one source: a buffer or the x values (Values), or one value for all lanes.
struct LaneSource {
  const Real* Values;  // nullptr: Single
  Real Single;
};

// One value for all lanes is loaded once: an 80-bit load costs as much as the step.
template <int Level, bool VectorA, bool VectorB>
void CombineLanes(Real* dst, const LaneSource& a, const LaneSource& b, bool* bad,
                  std::size_t n) {
  const Real singleA = a.Single;
  const Real singleB = b.Single;
  for (std::size_t i = 0; i < n; ++i) {
    Real result = VectorA ? a.Values[i] : singleA;
    if (!CombineByValue(Level, result, VectorB ? b.Values[i] : singleB)) bad[i] = true;
    dst[i] = result;
  }
}

template <int Level>
void CombineLanesOf(Real* dst, const LaneSource& a, const LaneSource& b, bool* bad,
                    std::size_t n) {
  if (a.Values != nullptr) {
    if (b.Values != nullptr) CombineLanes<Level, true, true>(dst, a, b, bad, n);
    else CombineLanes<Level, true, false>(dst, a, b, bad, n);
  } else {
    if (b.Values != nullptr) CombineLanes<Level, false, true>(dst, a, b, bad, n);
    else CombineLanes<Level, false, false>(dst, a, b, bad, n);
  }
}

// Magnitude 0: the magnitude given at run time.
template <std::uint32_t Magnitude>
void RaiseLanes(Real* dst, const LaneSource& a, bool negative, bool* bad, std::size_t n,
                std::uint32_t magnitude = Magnitude) {
  for (std::size_t i = 0; i < n; ++i) {
    Real result = a.Values != nullptr ? a.Values[i] : a.Single;
    if (!RaiseByValue(result, Magnitude != 0 ? Magnitude : magnitude, negative)) bad[i] = true;
    dst[i] = result;
  }
}

// Runs the flat form over n <= kLanes lanes into values.
class FlatRun {
 public:
  FlatRun(const CompiledProgram& program, const ConstantTable& constants, int paramIndex,
          Real paramValue)
      : p_(program), constants_(constants), paramIndex_(paramIndex), paramValue_(paramValue),
        slots_(static_cast<std::size_t>(program.FlatSlots) * kLanes) {}

  void Run(const Real* x, std::size_t n, Real* values, bool* bad) {
    for (std::size_t i = 0; i < n; ++i) bad[i] = false;
    // The last operation writes the value's buffer: straight into values.
    const FlatOp* const last = p_.Flat.empty() ? nullptr : &p_.Flat.back();
    const bool lastWritesResult = last != nullptr && last->Code != FlatCode::Fail &&
                                  p_.FlatResult.Kind == OperandKind::Node &&
                                  p_.FlatResult.Buffer == last->Dst;
    for (const FlatOp* at = p_.Flat.data(); at != p_.Flat.data() + p_.Flat.size(); ++at) {
      const FlatOp& op = *at;
      Real* const dst = &op == last && lastWritesResult ? values : buffers_[op.Dst];
      switch (op.Code) {
        case FlatCode::Argument: {
          // A user function's argument: a lane where it failed is bad already, as the call
          // that requires it is; the Missing after it is for single runs only.
          const LaneSource a = Source(op.A, x);
          Real* const slot = Slot(op.Slot);
          for (std::size_t i = 0; i < n; ++i)
            slot[i] = a.Values != nullptr ? a.Values[i] : a.Single;
          ++at;
          break;
        }
        case FlatCode::Require: break;
        case FlatCode::Missing:
        case FlatCode::Bind:
        case FlatCode::Call:  // never in a flat form run over lanes
        case FlatCode::Fail:
          for (std::size_t i = 0; i < n; ++i) bad[i] = true;
          break;
        case FlatCode::Raise: {
          const LaneSource a = Source(op.A, x);
          // Squares and cubes with the magnitude known to the compiler: no loop per lane.
          if (op.Magnitude == 2) RaiseLanes<2>(dst, a, op.Negative, bad, n);
          else if (op.Magnitude == 3) RaiseLanes<3>(dst, a, op.Negative, bad, n);
          else RaiseLanes<0>(dst, a, op.Negative, bad, n, op.Magnitude);
          break;
        }
        case FlatCode::Combine: {
          const LaneSource a = Source(op.A, x);
          const LaneSource b = Source(op.B, x);
          switch (op.Level) {
            case 0: CombineLanesOf<0>(dst, a, b, bad, n); break;
            case 1: CombineLanesOf<1>(dst, a, b, bad, n); break;
            case 2: CombineLanesOf<2>(dst, a, b, bad, n); break;
            case 3: CombineLanesOf<3>(dst, a, b, bad, n); break;
            default: CombineLanesOf<4>(dst, a, b, bad, n); break;
          }
          break;
        }
      }
    }
    if (lastWritesResult) return;
    const LaneSource result = Source(p_.FlatResult, x);
    for (std::size_t i = 0; i < n; ++i)
      values[i] = result.Values != nullptr ? result.Values[i] : result.Single;
  }

 private:
  LaneSource Source(const FlatSource& source, const Real* x) const {
    switch (source.Kind) {
      case OperandKind::Node: return {buffers_[source.Buffer], 0};
      case OperandKind::X: return {x, 0};
      case OperandKind::Slot: return {Slot(source.Buffer), 0};
      default: return {nullptr, LeafValue(source, constants_, paramIndex_, paramValue_)};
    }
  }

  Real* Slot(std::size_t slot) { return slots_.data() + slot * kLanes; }
  const Real* Slot(std::size_t slot) const { return slots_.data() + slot * kLanes; }

  const CompiledProgram& p_;
  const ConstantTable& constants_;
  const int paramIndex_;
  const Real paramValue_;
  Real buffers_[kMaxFlatBuffers][kLanes];
  std::vector<Real> slots_;  // lanes of the argument slots
};

}  // namespace

void RunFlatBulk(CompiledProgram& program, const ConstantTable& constants, int paramIndex,
                 const Real& paramValue, const Real* xs, std::size_t count, Real* values,
                 bool* undefined) {
  const NativeCode* native = NativeFor(program, count, nullptr);
  if (native != nullptr && native->Bulk() != nullptr) {
    // The native code writes a status byte per x (one that needs the interpreter gets its
    // outcome from it, and the native code goes on after it); the flags are taken from them.
    unsigned char status[kLanes];
    for (std::size_t from = 0; from < count; from += kLanes) {
      const std::size_t n = count - from < kLanes ? count - from : kLanes;
      for (std::size_t done = 0; done < n; ++done) {
        done += native->Bulk()(xs + from + done, constants.data(), &paramValue, paramIndex,
                               values + from + done, status + done, n - done);
        if (done == n) break;
        NativeFrame frame;
        bool none = true;
        values[from + done] = RunFlatFrom(program, nullptr, constants, paramIndex, paramValue,
                                          xs[from + done], none, 0, frame);
        status[done] = none ? kNativeUndefined : kNativeDefined;
      }
      for (std::size_t i = 0; i < n; ++i) undefined[from + i] = status[i] != kNativeDefined;
    }
    return;
  }
  FlatRun run(program, constants, paramIndex, paramValue);
  for (std::size_t from = 0; from < count; from += kLanes)
    run.Run(xs + from, count - from < kLanes ? count - from : kLanes, values + from,
            undefined + from);
}

}  // namespace zw
