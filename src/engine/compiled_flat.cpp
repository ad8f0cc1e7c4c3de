#include "engine/compiled_flat.h"

#include <cmath>

#include "engine/compiled_library_call.h"
#include "engine/compiled_step.h"

namespace zw {

namespace {

constexpr int kMaxBuffers = 16;
constexpr std::size_t kLanes = 64;  // x values per block of the bulk run

constexpr int kMaxSlots = 64;        // argument slots of all calls, headers included
constexpr std::int32_t kPending = -2;  // FailTo of an argument's operations, set after it

class FlatBuilder {
 public:
  explicit FlatBuilder(CompiledProgram& program) : p_(program) {}

  // The source of the operand's value: a leaf itself, or buffer dst filled by code.
  bool Value(const Operand& operand, int dst, FlatSource& source) {
    if (operand.Kind != OperandKind::Node) {
      source = FlatSource{.Kind = operand.Kind, .Letter = operand.Letter, .Imm = operand.Imm};
      return true;
    }
    if (dst >= kMaxBuffers) return false;
    source = FlatSource{.Kind = OperandKind::Node, .Buffer = static_cast<std::uint8_t>(dst)};
    const Node& node = p_.Nodes[static_cast<std::size_t>(operand.Node)];
    if (node.Kind == NodeKind::Call) return Call(node, dst);
    if (node.Kind == NodeKind::Fail) {
      Emit(FlatOp{});  // a Fail
      return true;
    }
    const Item* item = p_.Items.data() + node.Begin;
    const Item* const end = p_.Items.data() + node.End;
    FlatSource left;
    if (!Value(item->Value, dst, left)) return false;
    for (++item; item != end; ++item) {
      FlatOp op;
      op.Code = FlatCode::Raise;
      op.Level = node.Level;
      op.Dst = static_cast<std::uint8_t>(dst);
      op.Negative = item->Negative;
      op.Magnitude = item->Magnitude;
      op.A = left;
      if (!item->Integral) {
        op.Code = FlatCode::Combine;
        if (!Value(item->Value, dst + 1, op.B)) return false;
      }
      Emit(op);
      left = source;
    }
    return true;
  }

 private:
  // A library call: a name that may mean a user function is left to the tree form.
  bool Call(const Node& node, int dst) {
    if (node.Slot >= 0) return false;
    const int count = node.End - node.Begin;
    const int first = slots_ + 1;  // the slot before the first holds the header
    slots_ += count + 1;
    if (slots_ > kMaxSlots) return false;
    const std::int32_t enclosing = failTo_;
    for (int k = 0; k < count; ++k) {
      const std::size_t start = p_.Flat.size();
      failTo_ = kPending;
      FlatOp store;
      store.Code = FlatCode::Argument;
      store.Slot = static_cast<std::uint16_t>(first + k);
      const Argument& argument = p_.Arguments[static_cast<std::size_t>(node.Begin + k)];
      if (!Value(argument.Value, dst, store.A)) return false;
      Emit(store);
      FlatOp missing;
      missing.Code = FlatCode::Missing;
      missing.Slot = store.Slot;
      const auto missingAt = static_cast<std::int32_t>(p_.Flat.size());
      Emit(missing);
      for (std::size_t i = start; i < p_.Flat.size(); ++i)
        if (p_.Flat[i].FailTo == kPending) p_.Flat[i].FailTo = missingAt;
    }
    failTo_ = enclosing;
    FlatOp call;
    call.Code = FlatCode::Call;
    call.Dst = static_cast<std::uint8_t>(dst);
    call.Name = node.Name;
    call.Slot = static_cast<std::uint16_t>(first);
    call.Count = static_cast<std::uint16_t>(count);
    Emit(call);
    p_.FlatCalls = true;
    p_.FlatSlots = static_cast<std::uint16_t>(slots_);
    return true;
  }

  void Emit(FlatOp op) {
    op.FailTo = failTo_;
    p_.Flat.push_back(op);
  }

  CompiledProgram& p_;
  std::int32_t failTo_ = -1;
  int slots_ = 0;
};

Real LeafValue(const FlatSource& source, const ConstantTable& constants, int paramIndex,
               Real paramValue) {
  if (source.Kind == OperandKind::Letter)
    return source.Letter == paramIndex ? paramValue : constants[source.Letter];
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
      : p_(program), constants_(constants), paramIndex_(paramIndex), paramValue_(paramValue) {}

  void Run(const Real* x, std::size_t n, Real* values, bool* bad) {
    for (std::size_t i = 0; i < n; ++i) bad[i] = false;
    // The last operation writes the value's buffer: straight into values.
    const FlatOp* const last = p_.Flat.empty() ? nullptr : &p_.Flat.back();
    const bool lastWritesResult = last != nullptr && last->Code != FlatCode::Fail &&
                                  p_.FlatResult.Kind == OperandKind::Node &&
                                  p_.FlatResult.Buffer == last->Dst;
    for (const FlatOp& op : p_.Flat) {
      Real* const dst = &op == last && lastWritesResult ? values : buffers_[op.Dst];
      switch (op.Code) {
        case FlatCode::Argument:
        case FlatCode::Missing:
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
      default: return {nullptr, LeafValue(source, constants_, paramIndex_, paramValue_)};
    }
  }

  const CompiledProgram& p_;
  const ConstantTable& constants_;
  const int paramIndex_;
  const Real paramValue_;
  Real buffers_[kMaxBuffers][kLanes];
};

}  // namespace

void BuildFlatForm(CompiledProgram& program) {
  FlatBuilder builder(program);
  program.HasFlat = builder.Value(program.Root, 0, program.FlatResult);
  if (program.HasFlat) return;
  std::vector<FlatOp>().swap(program.Flat);
  program.FlatCalls = false;
  program.FlatSlots = 0;
}

Real RunFlat(CompiledProgram& program, const FunctionLibraries* libraries,
             const ConstantTable& constants, int paramIndex, const Real& paramValue,
             const Real& x, bool& undefined) {
  // The value just computed is read from a register, not from its buffer: an 80-bit value
  // read back right after being stored waits for the store.
  Real buffers[kMaxBuffers];
  Real slots[kMaxSlots];
  Real last = 0;
  int lastBuffer = -1;
  const auto source = [&](const FlatSource& s) {
    switch (s.Kind) {
      case OperandKind::Node: return s.Buffer == lastBuffer ? last : buffers[s.Buffer];
      case OperandKind::X: return x;
      case OperandKind::Letter: return s.Letter == paramIndex ? paramValue : constants[s.Letter];
      default: return s.Imm;
    }
  };
  const auto setNone = [&](int slot, bool none) {
    reinterpret_cast<unsigned char*>(&slots[slot])[10] = none;
  };
  undefined = true;
  const FlatOp* const ops = program.Flat.data();
  const std::size_t size = program.Flat.size();
  for (std::size_t i = 0; i < size;) {
    const FlatOp& op = ops[i];
    Real result = source(op.A);
    bool defined = true;
    switch (op.Code) {
      case FlatCode::Fail: defined = false; break;
      case FlatCode::Raise: defined = RaiseByValue(result, op.Magnitude, op.Negative); break;
      case FlatCode::Combine: defined = CombineByValue(op.Level, result, source(op.B)); break;
      case FlatCode::Argument:
        slots[op.Slot] = result;
        setNone(op.Slot, false);
        i += 2;
        continue;
      case FlatCode::Missing:
        slots[op.Slot] = 0;
        setNone(op.Slot, true);
        ++i;
        continue;
      case FlatCode::Call: {
        const LibraryFunction fn = ResolveCall(program, op.Name, libraries);
        bool failed = true;
        if (fn != nullptr) result = CallInPlace(fn, slots + op.Slot, op.Count, failed);
        defined = !failed && !std::isnan(result);
        break;
      }
    }
    if (!defined) {
      if (op.FailTo < 0) return 0;
      i = static_cast<std::size_t>(op.FailTo);
      continue;
    }
    if (lastBuffer >= 0) buffers[lastBuffer] = last;
    last = result;
    lastBuffer = op.Dst;
    ++i;
  }
  undefined = false;
  return source(program.FlatResult);
}

void RunFlatBulk(const CompiledProgram& program, const ConstantTable& constants,
                 int paramIndex, Real paramValue, const Real* xs, std::size_t count,
                 Real* values, bool* undefined) {
  FlatRun run(program, constants, paramIndex, paramValue);
  for (std::size_t from = 0; from < count; from += kLanes)
    run.Run(xs + from, count - from < kLanes ? count - from : kLanes, values + from,
            undefined + from);
}

}  // namespace zw
