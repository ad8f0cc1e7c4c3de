#include "document/document_change.h"

#include <array>

namespace zw {
namespace {

struct KindRule {
  bool Marks;     // MarkModified runs at all
  bool Drops;     // with DropFrames
  bool Picture;   // the screen's picture shows it
};

// In the order of ChangeKind.
constexpr std::array<KindRule, kChangeKindCount> kRules = {{
    {true, true, true},      // Term
    {true, true, true},      // SlotShown
    {true, true, true},      // SlotProperties
    {true, true, true},      // Constant
    {true, true, false},     // ViewMoved
    {true, true, true},      // ViewPlaced
    {true, false, false},    // ViewSwitch
    {true, true, true},      // Divisions
    {true, false, true},     // Colors
    {true, false, true},     // Fineness
    {false, false, true},    // PoleBreaks: a program option kept in the settings file
    {true, false, false},    // Expressions
    {true, false, true},     // Lines
    {true, true, true},      // Points
    {true, true, true},      // Fills
    {true, false, false},    // ValueTable
    {true, false, false},    // Comments
    {true, false, false},    // Animations
    {true, true, false},     // FramesDropped
    {true, false, false},    // FramesCollected
    {false, false, true},    // Everything: the document comes with its own flag
}};

const KindRule& RuleOf(ChangeKind kind) { return kRules[static_cast<std::size_t>(kind)]; }

}  // namespace

bool MarksModified(ChangeKind kind) { return RuleOf(kind).Marks; }
bool DropsFrames(ChangeKind kind) { return RuleOf(kind).Drops; }
bool ChangesPicture(ChangeKind kind) { return RuleOf(kind).Picture; }

}  // namespace zw
