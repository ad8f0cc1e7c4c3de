#include "widgets/stored_value_edit.h"

#include "document/numbers.h"
#include "engine/evaluate.h"

namespace zw {

void StoredValueEdit::ShowValue(Real value) {
  stored_ = value;
  shown_ = QString::fromStdString(FormatGeneral(value));
  hasStored_ = true;
  setText(shown_);
}

void StoredValueEdit::TextStandsFor(Real value) {
  stored_ = value;
  shown_ = text();
  hasStored_ = true;
}

bool StoredValueEdit::ShowsStoredValue() const { return hasStored_ && text() == shown_; }

std::optional<Real> StoredValueEdit::Value(const EvalEnvironment& env,
                                           const ConstantTable& constants) const {
  if (ShowsStoredValue()) return stored_;
  bool undefined = false;
  const Real value = Evaluate(env, text().toStdString(), undefined, constants, 0);
  if (undefined) return std::nullopt;
  return value;
}

}  // namespace zw
