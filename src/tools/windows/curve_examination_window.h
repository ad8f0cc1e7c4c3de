#pragma once
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/background_examination.h"
#include "analysis/examination_rows.h"
#include "document/change_hub.h"
#include "document/project_document.h"
#include "platform/message_service.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTimer;

namespace zw {

class FunctionLibraries;
class GraphView;

// The window "Kurvendiskussion": zeros, extrema, inflection points, intersections and the
// area of one graph on a range, computed off the GUI thread and recomputed when the term, the
// constants or the range change. A tool window; closing hides it and its markers.
class CurveExaminationWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 560;
  static constexpr int kHeight = 480;
  // Results of one kind adopted as point markers at most at a time.
  static constexpr std::size_t kMaxAdoptedPoints = 1000;

  CurveExaminationWindow(ProjectDocument& doc, GraphView& view, const FunctionLibraries* libraries,
                         MessageService& messages, QWidget* parent = nullptr);
  ~CurveExaminationWindow() override;

  // Shows the window for the slot (none: the one chosen before, or the first with a term),
  // centred on its owner, and examines it over the visible range.
  void Open(std::optional<int> slot);

  // The rows shown; their points are what the markers and "Als Punkte übernehmen" use.
  const std::vector<ExaminationRow>& Rows() const { return rows_; }
  bool Computing() const { return examination_.Running(); }
  QTableWidget* Table() const { return table_; }

  // Handlers, named after their controls.
  void Button_VisibleRangeClick();
  void Button_CopyClick();
  void Button_AdoptClick();
  void Button_CancelClick();
  void CheckBox_MarkClick();
  void TableCellClick(int row);
  // The range fields were left: their texts are read when the user changed them.
  void RangeEdited();

 protected:
  void hideEvent(QHideEvent* event) override;
  // Escape closes the window, as it does a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillFunctionChoices();
  void Recompute();
  void ShowResults(std::uint64_t run, std::vector<MemberAnalysis> results);
  void ShowRange();
  void UseVisibleRange();
  void ShowMarks();
  std::optional<int> ChosenSlot() const;
  std::optional<int> ChosenOther() const;
  // A change of the document: whether it touches the graphs examined is noted here, and the
  // results follow when the user action is over.
  void NoteChange(const DocumentChange& change);
  void StepClosed();

  ProjectDocument& doc_;
  GraphView& view_;
  const FunctionLibraries* libraries_;
  MessageService& messages_;
  QComboBox* function_ = nullptr;
  QComboBox* other_ = nullptr;
  QLineEdit* from_ = nullptr;
  QLineEdit* to_ = nullptr;
  QTableWidget* table_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLabel* state_ = nullptr;
  QCheckBox* mark_ = nullptr;
  QTimer* progressTimer_ = nullptr;
  // The range examined; it follows the view until the user types one.
  Real rangeFrom_ = 0, rangeTo_ = 0;
  bool followView_ = true;
  BackgroundExamination examination_;
  std::uint64_t run_ = 0;
  std::int64_t startedAt_ = 0;  // ms, of the run under way
  std::vector<ExaminationRow> rows_;
  ChangeSubscription changes_;
  bool filling_ = false;
  bool resultsStale_ = false;   // a term, constant or family the examined graphs use changed
  bool choicesStale_ = false;   // a term changed: the function lists show the terms
};

}  // namespace zw
