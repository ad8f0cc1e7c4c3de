#pragma once
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "document/project_document.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zw {

class ColorSwatch;
class StoredValueEdit;

// TForm2, "Funktionen & Optionen": the 26 function rows, the constants and the two scales.
// It shows and edits the document; it keeps no project state of its own.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kNarrowWidth = 216;
  static constexpr int kWideWidth = 345;
  static constexpr int kClientHeight = 688;

  TForm2(ProjectDocument& doc, GraphView& view, MessageService& messages,
         QWidget* parent = nullptr);

  // Other windows plug in here once they exist.
  std::function<void(int slot)> OpenProperties;  // the function properties dialog, modal
  // The comment filed under key with this caption: its editor, or a new one.
  std::function<void(const std::string& key, const std::string& caption)> OpenComment;

  // Shows the document: row texts, switches, colours, constants, scales, constants panel.
  void ShowDocument();
  // The scale fields show the view's scales in the general number format.
  void ShowScales();
  // Copies row n's field text into the slot's Term.
  void CommitTerm(int n);
  // Every row whose field text is not the committed term is left as leaving the field would
  // (with the recursion check); false when one of them is refused.
  bool CommitPendingTerms();
  // Row n takes text, already checked for recursion, as leaving its field does: the text is
  // committed and reported, the switch follows a row that was or becomes empty.
  void TakeTerm(int n, const QString& text);
  // Row n's field shows text without taking it (a term the properties dialog refused):
  // leaving the field later checks it as typed text.
  void ShowUntakenTerm(int n, const QString& text);
  // After each redraw: a term field marked as drawing nothing loses the mark once it draws.
  void GraphDrawn();
  // After all terms were taken over at once (a project loaded, an undo) and drawn: each
  // field is marked by whether its term draws nothing, as leaving it would.
  void MarkUndrawnTerms();

  // With "Graph beim Tippen zeichnen": row n's text is drawn as a preview this long after
  // the last keystroke, without being taken; Esc drops it and shows the term again.
  static constexpr int kPreviewDelayMs = 150;
  void ShowPreview(int n);
  void DropPreview(int n);

  // Handlers, named after their controls.
  void CheckBox_FunctionClick(int n);
  void Edit_FunctionExit(int n);
  void Button_FunctionPropertiesClick(int n);
  void Edit_ConstantExit(int n);
  void SpeedButton_ConstantClick(int tag);
  void Edit_ScaleExit(Axis axis);
  void Button_ConstantsClick();
  // "Kommentar" (Ctrl+K): the comment of the field that has the focus.
  void Action_CommentExecute();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Row {
    QCheckBox* enabled = nullptr;
    QLineEdit* term = nullptr;
    ColorSwatch* swatch = nullptr;
    QPushButton* properties = nullptr;
    StoredValueEdit* constant = nullptr;  // null for X
  };
  // Presses of a constant's arrow buttons count steps from the value they started at, so
  // that up then down gives that value back exactly (x + 1 - 1 is not always x in 80 bits).
  struct ArrowSteps {
    Real start = 0;
    Real reached = 0;  // the value the last press stored
    std::int64_t steps = 0;
    bool counting = false;
  };

  void BuildRow(int n);
  void BuildConstant(int n);
  void BuildBottom();
  void SetCheckBox(int n, bool on);
  void SetPanelShown(bool shown);
  // Stores constant n's new value and redraws what depends on it; a value equal to the stored
  // one only shows the stored value again.
  void TakeConstant(int n, Real value);
  // Why row n's field is marked: nothing of its graph is drawn, or the call bound cut off
  // its evaluation.
  enum class TermMark { None, Undrawn, CutOff };
  TermMark TermMarkOf(int n) const;
  // Row n's field light red with a tooltip saying why, or plain again.
  void MarkUndrawnTerm(int n, TermMark mark);
  // Row n shows its slot as the document holds it (changed by another window).
  void ShowRow(int n);

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  std::array<Row, kSlotCount> rows_;
  std::array<ArrowSteps, kSlotCount> arrowSteps_{};
  std::array<TermMark, kSlotCount> marks_{};  // the mark the row's field carries
  QPushButton* constantsButton_ = nullptr;
  StoredValueEdit* scaleX_ = nullptr;
  StoredValueEdit* scaleY_ = nullptr;
  QAction* commentAction_ = nullptr;
  ChangeSubscription slotsShown_;
  ChangeSubscription loadedDrawn_;
  QTimer previewTimer_;
  int previewRow_ = -1;         // the row whose text the timer will preview
  bool previewRefused_ = false;  // the previewed text calls itself: nothing drawn, marked
};

}  // namespace zw
