#include "widgets/color_choice.h"

#include <QColorDialog>

#include "widgets/color_swatch.h"
#include "platform/qt/qt_canvas.h"

namespace zw {

QtColorChoice::QtColorChoice() : dialog_(new QColorDialog) {
  dialog_->setObjectName(QStringLiteral("ColorDialog"));
}

QtColorChoice::~QtColorChoice() { delete dialog_; }

std::optional<Color> QtColorChoice::Choose(Color preset, QWidget* parent) {
  // Re-parented for each use so that it opens over (and modal to) the asking window.
  dialog_->setParent(parent, dialog_->windowFlags());
  dialog_->setCurrentColor(QtCanvas::ToQColor(preset));
  const bool confirmed = dialog_->exec() == QDialog::Accepted;
  dialog_->setParent(nullptr, dialog_->windowFlags());
  if (!confirmed) return std::nullopt;
  return QtCanvas::FromQColor(dialog_->selectedColor());
}

bool ChooseSwatchColor(ColorChoice& choice, ColorSwatch& swatch, QWidget* parent) {
  const std::optional<Color> chosen = choice.Choose(swatch.Color(), parent);
  if (!chosen) return false;
  swatch.SetColor(*chosen);
  return true;
}

}  // namespace zw
