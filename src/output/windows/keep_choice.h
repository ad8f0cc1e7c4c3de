#pragma once
// The group "Welche Anzeigeeigenschaft soll beibehalten werden?" of the export and print
// dialogs: two radio buttons of which none is checked when the dialog opens.
class QGroupBox;
class QRadioButton;
class QWidget;

namespace zw {

struct KeepChoice {
  QGroupBox* Box = nullptr;              // RadioGroup_Keep
  QRadioButton* AxisRatio = nullptr;     // "&Verhältnis der Achsenmaßstäbe"
  QRadioButton* Region = nullptr;        // "Dargestellter &Bereich"
  // Checks neither button (an exclusive group would otherwise keep one).
  void Clear();
};

KeepChoice AddKeepChoice(QWidget* parent);

}  // namespace zw
