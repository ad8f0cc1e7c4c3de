// The flat form built from the tree form: operations in the order of evaluation, each
// sequence's value in the buffer of its nesting depth. A call of a user function (with one
// argument, or two for a family) is replaced by the steps of the called term, built from
// that term's tree with x and the family parameter standing for the call's arguments; its
// arguments that are not leaves are kept in argument slots and required to be defined.
// With index/value pairs (three or more arguments) every argument goes to a slot, and the
// called term reads its constants from a table bound from them.
#include "engine/flat/flat_form.h"

#include <algorithm>

#include "engine/compiled/compiler.h"
#include "engine/compiled/runner.h"
#include "engine/reference/function_call.h"

namespace zw {

namespace {

constexpr std::int32_t kPending = -2;  // FailTo of an argument's operations, set after it
constexpr int kMaxInlineDepth = 32;     // user-function calls inside called terms
constexpr std::size_t kMaxInlinedOps = 256;

// What the leaves of the tree being built mean: the program's own text, or a called term.
struct Scope {
  const CompiledProgram* Tree = nullptr;
  bool Own = true;          // letters may be the evaluation's family parameter
  FlatSource X;             // a called term's x
  int ParamIndex = -1;      // a called family's parameter letter, -1 for none
  FlatSource Param;         // and its value
  std::uint8_t Table = 0;   // where its constants are: 0 the evaluation's, t a bound one
  int Depth = 0;            // static depth of the term's top evaluation
  int Nesting = 0;          // calls inlined around it
};

class FlatBuilder {
 public:
  // env null: user-function calls are left to the tree form.
  FlatBuilder(CompiledProgram& program, const EvalEnvironment* env) : p_(program), env_(env) {}

  bool Build() {
    Scope own;
    own.Tree = &p_;
    p_.FlatMaxDepth = p_.MaxDepth;
    return Value(own, p_.Root, 0, p_.FlatResult) && p_.Flat.size() <= MaxOps();
  }

 private:
  std::size_t MaxOps() const { return env_ != nullptr ? kMaxInlinedOps : ~std::size_t{0}; }

  FlatSource Leaf(const Scope& scope, const Operand& operand) const {
    switch (operand.Kind) {
      case OperandKind::X:
        if (!scope.Own) return scope.X;
        break;
      case OperandKind::Letter:
        if (scope.Own) break;
        if (operand.Letter == scope.ParamIndex) return scope.Param;
        return FlatSource{.Kind = OperandKind::Constant, .Letter = operand.Letter,
                          .Buffer = scope.Table};
      default: break;
    }
    return FlatSource{.Kind = operand.Kind, .Letter = operand.Letter, .Imm = operand.Imm};
  }

  // The source of the operand's value: a leaf itself, or buffer dst filled by code.
  bool Value(const Scope& scope, const Operand& operand, int dst, FlatSource& source) {
    if (operand.Kind != OperandKind::Node) {
      source = Leaf(scope, operand);
      return true;
    }
    if (dst >= kMaxFlatBuffers || p_.Flat.size() > MaxOps()) return false;
    source = FlatSource{.Kind = OperandKind::Node, .Buffer = static_cast<std::uint8_t>(dst)};
    const Node& node = scope.Tree->Nodes[static_cast<std::size_t>(operand.Node)];
    if (node.Kind == NodeKind::Call) return Call(scope, node, dst, source);
    if (node.Kind == NodeKind::Fail) {
      Emit(FlatOp{});  // a Fail
      return true;
    }
    const Item* item = scope.Tree->Items.data() + node.Begin;
    const Item* const end = scope.Tree->Items.data() + node.End;
    FlatSource left;
    if (!Value(scope, item->Value, dst, left)) return false;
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
        if (!Value(scope, item->Value, dst + 1, op.B)) return false;
      }
      Emit(op);
      left = FlatSource{.Kind = OperandKind::Node, .Buffer = static_cast<std::uint8_t>(dst)};
    }
    return true;
  }

  bool Call(const Scope& scope, const Node& node, int dst, FlatSource& source) {
    const auto count = static_cast<std::size_t>(node.End - node.Begin);
    if (node.Slot >= 0) {
      if (env_ == nullptr) return false;  // built when the program runs
      const SlotDependency state = Depend(node.Slot);  // a copy: more are recorded inside
      int slot = -1;
      const std::string_view name = scope.Tree->Names[static_cast<std::size_t>(node.Name)];
      if (IsUserFunctionCall(*env_, name, count, slot))
        return UserCall(scope, node, state, dst, source);
    }
    return LibraryCall(scope, node, dst);
  }

  // A library call: its arguments in slots of their own, a failure inside one making it
  // missing.
  bool LibraryCall(const Scope& scope, const Node& node, int dst) {
    const int count = node.End - node.Begin;
    const int first = slots_ + 1;  // the slot before the first holds the header
    slots_ += count + 1;
    if (slots_ > kMaxFlatSlots) return false;
    for (int k = 0; k < count; ++k)
      if (!ArgumentToSlot(scope, node.Begin + k, first + k, dst)) return false;
    FlatOp call;
    call.Code = FlatCode::Call;
    call.Dst = static_cast<std::uint8_t>(dst);
    call.Name = NameOf(scope, node.Name);
    call.Slot = static_cast<std::uint16_t>(first);
    call.Count = static_cast<std::uint16_t>(count);
    Emit(call);
    p_.FlatCalls = true;
    if (LibraryCallHasEffects(scope.Tree->Names[static_cast<std::size_t>(node.Name)]))
      p_.FlatEffects = true;
    p_.FlatSlots = static_cast<std::uint16_t>(slots_);
    return true;
  }

  // Argument k of a call computed into dst and kept in slot, defined; a failure inside it
  // goes on at the Missing that follows, which makes it undefined.
  bool ArgumentToSlot(const Scope& scope, int k, int slot, int dst) {
    const std::int32_t enclosing = failTo_;
    const std::size_t start = p_.Flat.size();
    failTo_ = kPending;
    FlatOp store;
    store.Code = FlatCode::Argument;
    store.Slot = static_cast<std::uint16_t>(slot);
    const Argument& argument = scope.Tree->Arguments[static_cast<std::size_t>(k)];
    if (!Value(scope, argument.Value, dst, store.A)) return false;
    Emit(store);
    FlatOp missing;
    missing.Code = FlatCode::Missing;
    missing.Slot = store.Slot;
    const auto missingAt = static_cast<std::int32_t>(p_.Flat.size());
    Emit(missing);
    for (std::size_t i = start; i < p_.Flat.size(); ++i)
      if (p_.Flat[i].FailTo == kPending) p_.Flat[i].FailTo = missingAt;
    failTo_ = enclosing;
    return true;
  }

  // The called term in place of the call: every argument evaluated first (left to right,
  // as the call does), then each one required defined, then the term's steps with x the
  // first argument and, for a family, its parameter the second.
  bool UserCall(const Scope& scope, const Node& node, const SlotDependency& state, int dst,
                FlatSource& source) {
    const auto count = static_cast<std::size_t>(node.End - node.Begin);
    if (scope.Nesting >= kMaxInlineDepth) return false;
    ++p_.InlinedCalls;
    const bool pairs = count >= 3;
    FlatSource values[2];
    std::vector<std::uint16_t> required;
    // The pairs are read from consecutive slots: those are reserved before any argument's
    // own calls take theirs.
    const int first = slots_;
    if (pairs) slots_ += static_cast<int>(count);
    if (slots_ > kMaxFlatSlots) return false;
    for (std::size_t k = 0; k < count; ++k) {
      const Argument& argument = scope.Tree->Arguments[static_cast<std::size_t>(node.Begin) + k];
      if (argument.Value.Kind != OperandKind::Node && !pairs) {
        values[k] = Leaf(scope, argument.Value);  // a leaf is always defined
        continue;
      }
      const int slot = pairs ? first + static_cast<int>(k) : slots_++;
      if (slots_ > kMaxFlatSlots) return false;
      if (!ArgumentToSlot(scope, node.Begin + static_cast<int>(k), slot, dst)) return false;
      if (k >= 2) continue;
      values[k] = FlatSource{.Kind = OperandKind::Slot, .Buffer = static_cast<std::uint8_t>(slot)};
      if (!pairs || k == 0) required.push_back(static_cast<std::uint16_t>(slot));
    }
    for (const std::uint16_t slot : required) {
      FlatOp require;
      require.Code = FlatCode::Require;
      require.Slot = slot;
      Emit(require);
    }
    if (!required.empty()) {
      p_.FlatArguments = true;
      p_.FlatSlots = static_cast<std::uint16_t>(std::max<int>(p_.FlatSlots, slots_));
    }
    std::uint8_t table = scope.Table;
    if (pairs) {
      if (tables_ == kMaxFlatTables) return false;
      table = static_cast<std::uint8_t>(++tables_);
      FlatOp bind;
      bind.Code = FlatCode::Bind;
      bind.Dst = table;
      bind.Level = scope.Table;
      bind.Slot = static_cast<std::uint16_t>(first);
      bind.Count = static_cast<std::uint16_t>(count);
      Emit(bind);
      p_.FlatBinds = true;
    }
    const CompiledProgram& term = Term(node.Slot, state.Term);
    Scope called;
    called.Tree = &term;
    called.Own = false;
    called.X = values[0];
    called.Table = table;
    if (count == 2) {
      called.ParamIndex = ParameterIndex(state.Parameter);
      called.Param = values[1];
    }
    called.Depth = scope.Depth + node.Depth + 1;
    called.Nesting = scope.Nesting + 1;
    p_.FlatMaxDepth = std::max(p_.FlatMaxDepth, called.Depth + term.MaxDepth);
    if (p_.FlatMaxDepth > kMaxEvalDepth) return false;
    return Value(called, term.Root, dst, source);
  }

  // The tree of a slot's term, compiled once per build.
  const CompiledProgram& Term(int slot, const std::string& text) {
    for (const auto& [which, program] : terms_)
      if (which == slot) return *program;
    terms_.emplace_back(slot, std::make_unique<CompiledProgram>(CompileExpression(text, 0)));
    return *terms_.back().second;
  }

  // The state of a slot the form is built from, recorded once.
  const SlotDependency& Depend(int slot) {
    for (const SlotDependency& d : p_.Dependencies)
      if (d.Slot == slot) return d;
    SlotDependency d;
    d.Slot = static_cast<std::uint8_t>(slot);
    if (env_->Functions != nullptr) {
      const FunctionSlot& called = (*env_->Functions)[static_cast<std::size_t>(slot)];
      d.Active = called.Family.Active;
      d.Parameter = called.Family.Parameter;
      d.Term = called.Term;
    }
    p_.Dependencies.push_back(std::move(d));
    return p_.Dependencies.back();
  }

  // The index in the program's names of a call's name in scope.
  std::int32_t NameOf(const Scope& scope, std::int32_t name) {
    if (scope.Own) return name;
    p_.Names.push_back(scope.Tree->Names[static_cast<std::size_t>(name)]);
    p_.Symbols.emplace_back();
    return static_cast<std::int32_t>(p_.Names.size() - 1);
  }

  void Emit(FlatOp op) {
    op.FailTo = failTo_;
    p_.Flat.push_back(op);
  }

  CompiledProgram& p_;
  const EvalEnvironment* env_;
  std::vector<std::pair<int, std::unique_ptr<CompiledProgram>>> terms_;
  std::int32_t failTo_ = -1;
  int slots_ = 0;
  int tables_ = 0;
};

void ClearFlatForm(CompiledProgram& program) {
  std::vector<FlatOp>().swap(program.Flat);
  program.HasFlat = false;
  program.FlatCalls = false;
  program.FlatEffects = false;
  program.InlinedCalls = 0;
  program.FlatArguments = false;
  program.FlatBinds = false;
  program.FlatSlots = 0;
  program.FlatMaxDepth = program.MaxDepth;
  DropNative(program);
  program.NativeGeneration = 0;
}

// The flat form cleared and the names that inlined calls added dropped: the program as the
// tree form built it.
void ClearInlinedForm(CompiledProgram& program) {
  ClearFlatForm(program);
  program.Names.resize(program.BaseNames);
  program.Symbols.resize(program.BaseNames);
}

}  // namespace

void BuildFlatForm(CompiledProgram& program) {
  for (const Node& node : program.Nodes)
    if (node.Kind == NodeKind::Call && node.Slot >= 0) program.UserCalls = true;
  program.BaseNames = program.Names.size();
  FlatBuilder builder(program, nullptr);
  program.HasFlat = builder.Build();
  if (!program.HasFlat) ClearFlatForm(program);
}

void BuildInlinedFlatForm(CompiledProgram& program, const EvalEnvironment& env) {
  ClearInlinedForm(program);
  program.Dependencies.clear();
  program.InlineTried = true;
  // Built again and again (terms that keep changing, or environments taking turns): the
  // tree form, which reads the terms at every call, from now on.
  if (program.InlineBuilds == kMaxInlineBuilds) return;
  ++program.InlineBuilds;
  FlatBuilder builder(program, &env);
  program.HasFlat = builder.Build();
  if (!program.HasFlat) {
    std::vector<SlotDependency> dependencies = std::move(program.Dependencies);
    ClearInlinedForm(program);
    program.Dependencies = std::move(dependencies);  // the tree form until they change
  }
}

}  // namespace zw
