#pragma once
#include <QLineEdit>
#include <optional>

#include "document/real.h"
#include "document/records.h"

namespace zw {

struct EvalEnvironment;

// A number field that shows a stored 80-bit value. The general format it shows keeps only
// 15 digits and is not always read back as the same number ("1E-5" reads as E - 5), so as
// long as the text is the one ShowValue wrote, Value gives the stored value itself and the
// text is not evaluated; once the user has typed something else, Value evaluates the text.
//
//   auto* from = new StoredValueEdit(this);
//   from->ShowValue(family.From);                                // on showing the dialog
//   std::optional<Real> v = from->Value(view.Environment(), doc.Constants);  // on OK
class StoredValueEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit StoredValueEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

  // Shows value in the general format and remembers it as the stored value.
  void ShowValue(Real value);
  // The text now in the field stands for value (a typed text whose value was just taken
  // over keeps its form); Value gives value until the text changes again.
  void TextStandsFor(Real value);
  Real StoredValue() const { return stored_; }
  // True while the field shows the text ShowValue wrote (whatever the user did in between).
  bool ShowsStoredValue() const;
  // The stored value while ShowsStoredValue(); else the text evaluated with x = 0, no family
  // parameter and the given constants. nullopt when the text is undefined.
  std::optional<Real> Value(const EvalEnvironment& env, const ConstantTable& constants) const;

 private:
  Real stored_ = 0;
  QString shown_;
  bool hasStored_ = false;
};

}  // namespace zw
