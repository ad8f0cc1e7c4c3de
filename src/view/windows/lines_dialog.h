#pragma once
#include <QDialog>
#include <optional>
#include <vector>

#include "widgets/color_choice.h"
#include "document/project_document.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabBar;

namespace zw {

class ColorSwatch;
class StoredValueEdit;

// TForm15, "Horizontale und vertikale Geraden": the two line lists, one per tab. Every add,
// change or delete takes effect at once; closing redraws.
class TForm15 : public QDialog {
  Q_OBJECT

 public:
  TForm15(ProjectDocument& doc, GraphView& view, MessageService& messages, ColorChoice& colors,
          QWidget* parent = nullptr);

  // Handlers, named after their controls.
  void TabControlChange();
  void ListView_LinesSelectItem();
  void Button_AddClick();
  void Button_UpdateClick();
  void Button_DelClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool Vertical() const;
  std::vector<LineMark>& Lines();
  int SelectedRow() const;
  void ResetControls();
  void ShowList(int selectRow);
  // The checked line from the controls, or nullopt after the message. `selected` is the row
  // being changed (-1 when adding).
  std::optional<LineMark> CheckedLine(int selected);

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  ColorChoice& colors_;
  QTabBar* tabs_ = nullptr;
  QLabel* listLabel_ = nullptr;
  QLabel* equationLabel_ = nullptr;
  QListWidget* list_ = nullptr;
  StoredValueEdit* equation_ = nullptr;
  QCheckBox* iterative_ = nullptr;
  ColorSwatch* color_ = nullptr;
  QSpinBox* width_ = nullptr;
  QComboBox* penStyle_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* update_ = nullptr;
  bool filling_ = false;  // the list is being refilled: selection changes are not the user's
  std::optional<ChangeHub::PictureHold> pictureHold_;  // from showing until closed
};

}  // namespace zw
