#pragma once
// What one change of the document touched. Every edit is reported as such a value through
// ProjectDocument::Report, which marks the document modified by the kind's rule and tells
// the caches and the windows that show that part.
#include <bitset>
#include <cstdint>
#include <initializer_list>

namespace zw {

enum class ChangeKind : std::uint8_t {
  Term,             // a slot's committed term (Index: the slot)
  SlotShown,        // a slot's check box (Index: the slot)
  SlotProperties,   // pen and family of a slot (Index: the slot)
  Constant,         // Index: 0..25 for A..Z
  ViewMoved,        // moved, zoomed, scales, region, origin: the view did its caches and drew
  ViewPlaced,       // the origin set from outside the view (the settings file centring it)
  ViewSwitch,       // axis, label or grid switch: the view drew
  Divisions,        // the axis divisions
  Colors,           // background, axis and grid colours
  Fineness,         // the sampling fineness of the screen
  PoleBreaks,       // whether graphs are joined across poles (a program option)
  Expressions,      // the examine expressions of the status bar
  Lines,
  Points,
  Fills,            // the difference fills
  ValueTable,       // columns and x values of the value table
  Comments,
  Animations,       // animations defined, changed or deleted
  FramesDropped,    // the user discarded the animation buffers
  FramesCollected,  // a frame collection completed
  Everything,       // a project loaded, a new project, an undo or a redo
};
inline constexpr int kChangeKindCount = static_cast<int>(ChangeKind::Everything) + 1;

class ChangeKinds {
 public:
  ChangeKinds() = default;
  ChangeKinds(std::initializer_list<ChangeKind> kinds) {
    for (ChangeKind k : kinds) Add(k);
  }
  static ChangeKinds All() {
    ChangeKinds all;
    all.bits_.set();
    return all;
  }
  void Add(ChangeKind k) { bits_.set(static_cast<std::size_t>(k)); }
  void Add(ChangeKinds other) { bits_ |= other.bits_; }
  bool Has(ChangeKind k) const { return bits_.test(static_cast<std::size_t>(k)); }
  bool Any(ChangeKinds other) const { return (bits_ & other.bits_).any(); }
  bool Empty() const { return bits_.none(); }
  bool operator==(const ChangeKinds&) const = default;

 private:
  std::bitset<kChangeKindCount> bits_;
};

struct DocumentChange {
  ChangeKind Kind = ChangeKind::Everything;
  int Index = -1;          // the slot or constant of the kinds that name one
  bool Continues = false;  // a further wheel notch or key repeat: one undo step with the last
};

// The rule of MarkModified: whether the kind marks the document modified at all (a loaded,
// new or restored project has its own flag), and whether it drops the collected frames.
bool MarksModified(ChangeKind kind);
bool DropsFrames(ChangeKind kind);
// Whether the screen's picture shows the kind, so that a change of it ends with a redraw.
// The view's own navigation draws by itself and is not among them.
bool ChangesPicture(ChangeKind kind);

}  // namespace zw
