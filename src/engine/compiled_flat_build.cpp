// The flat form built from the tree form: operations in the order of evaluation, each
// sequence's value in the buffer of its nesting depth.
#include "engine/compiled_flat.h"

namespace zw {

namespace {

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
    if (dst >= kMaxFlatBuffers) return false;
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
    if (slots_ > kMaxFlatSlots) return false;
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

}  // namespace

void BuildFlatForm(CompiledProgram& program) {
  FlatBuilder builder(program);
  program.HasFlat = builder.Value(program.Root, 0, program.FlatResult);
  if (program.HasFlat) return;
  std::vector<FlatOp>().swap(program.Flat);
  program.FlatCalls = false;
  program.FlatSlots = 0;
}

}  // namespace zw
