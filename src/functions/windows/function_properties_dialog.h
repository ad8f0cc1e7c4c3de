#pragma once
#include <QDialog>
#include <array>
#include <optional>
#include <string>

#include "document/project_document.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace zw {

class ColorChoice;
class ColorSwatch;
class StoredValueEdit;
class TForm2;
class TForm19;

// TForm3, "Eigenschaften der Funktion a(x)": term, colour, pen style, width and family of
// one function slot, opened from the "..." button of its row in the functions window.
class TForm3 : public QDialog {
  Q_OBJECT

 public:
  TForm3(ProjectDocument& doc, GraphView& view, MessageService& messages, ColorChoice& colors,
         TForm2& functions);

  // The dialog's tag is the slot; shows it modally.
  void Open(int slot);
  // Fills every control from the slot and its row's field text (what Open shows).
  void ShowSlot(int slot);
  int Slot() const { return slot_; }
  TForm19& Piecewise() { return *piecewise_; }

  // Handlers, named after their controls.
  void Button_ChangeColorClick();
  void Button_DefBySctnClick();
  void CheckBox_FunGroupClick();
  // Checks everything first; only when all is valid the slot takes it, the document is
  // marked and redrawn, and the dialog closes. After a message it stays open as it is.
  void Button_OKClick();

 private:
  // The family as the controls give it, checked; nullopt after the message that refuses it.
  std::optional<FunctionFamily> ReadFamily();

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  ColorChoice& colors_;
  TForm2& functions_;
  TForm19* piecewise_ = nullptr;
  int slot_ = 0;

  QLineEdit* term_ = nullptr;
  ColorSwatch* swatch_ = nullptr;
  QComboBox* penStyle_ = nullptr;
  QSpinBox* width_ = nullptr;
  QCheckBox* family_ = nullptr;
  std::array<QLabel*, 4> familyLabels_{};  // parameter, from, to, step
  QComboBox* parameter_ = nullptr;
  StoredValueEdit* from_ = nullptr;
  StoredValueEdit* to_ = nullptr;
  StoredValueEdit* increment_ = nullptr;
};

}  // namespace zw
