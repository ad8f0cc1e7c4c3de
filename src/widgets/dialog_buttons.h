#pragma once
// The "&OK" and "Ab&brechen" buttons that close the dialogs, right-aligned in one row.
class QDialog;
class QHBoxLayout;
class QPushButton;

namespace zw {

struct DialogButtons {
  QPushButton* Ok = nullptr;      // Button_OK, the default button; the dialog connects it
  QPushButton* Cancel = nullptr;  // Button_Cancel, rejects the dialog
  QHBoxLayout* Row = nullptr;     // for the dialog's layout
};

DialogButtons AddOkCancelButtons(QDialog* dialog);

}  // namespace zw
