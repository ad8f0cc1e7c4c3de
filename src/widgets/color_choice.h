#pragma once
// The colour-choice dialog shared by the function properties, view and overlay dialogs:
// a preset colour in, the chosen colour out. Windows receive it as a service so that tests
// can answer it without a modal loop.
#include <optional>

#include "document/real.h"

class QColorDialog;
class QWidget;

namespace zw {

class ColorSwatch;

class ColorChoice {
 public:
  virtual ~ColorChoice() = default;
  // The chosen colour (0x00BBGGRR), or nullopt when the user cancelled.
  virtual std::optional<Color> Choose(Color preset, QWidget* parent) = 0;
};

// Qt's colour dialog (German through the application's translation), one instance for the
// whole program so that its custom colours stay between uses.
class QtColorChoice : public ColorChoice {
 public:
  QtColorChoice();
  ~QtColorChoice() override;
  std::optional<Color> Choose(Color preset, QWidget* parent) override;

 private:
  QColorDialog* dialog_ = nullptr;
};

// Opens the choice preset with the swatch's colour; on confirmation the swatch takes the
// chosen colour. True when it did.
bool ChooseSwatchColor(ColorChoice& choice, ColorSwatch& swatch, QWidget* parent);

}  // namespace zw
