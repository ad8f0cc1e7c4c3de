#pragma once
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "document/project_document.h"
#include "platform/qt/drawing_surface.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QAction;
class QComboBox;
class QSlider;
class QToolButton;

namespace zw {

class FunctionLibraries;
class TForm22;
class TForm23;
class TForm24;

// TForm21, "Animationen": the toolbar that manages the animations and plays them.
class TForm21 : public QWidget {
  Q_OBJECT

 public:
  TForm21(ProjectDocument& doc, GraphView& view, const FunctionLibraries* libraries,
          MessageService& messages, DrawingSurface& surface, TForm22& editor,
          TForm23& collection, TForm24& constantValues, QWidget* parent = nullptr);

  // Windows locked while an animation plays (the main window and the functions window).
  void SetLockedWindows(std::vector<QWidget*> windows) { lockedWindows_ = std::move(windows); }
  // Plug-in points.
  std::function<bool()> CommitPendingEdits;  // the functions window's fields; false: refused
  std::function<void()> CloseValueTable;
  std::function<void(bool playing)> PlaybackModeChanged;  // e.g. the comments windows
  // The comment filed under key with this caption: its editor, or a new one.
  std::function<void(const std::string& key, const std::string& caption)> OpenComment;
  // Where "Als GIF speichern..." writes: a save dialog for GIF files; nullopt: cancelled.
  std::function<std::optional<std::string>()> ChooseGifPath;

  // The choice list shows the document's animations again (after loading or a reset).
  void ShowAnimations();
  bool InPlayback() const { return background_.has_value(); }
  std::int32_t CurrentFrame() const { return currentFrame_; }
  QTimer& Timer() { return timer_; }

  // Handlers.
  void ComboBox_AnimationsChange();
  void SpeedButton_NewClick();
  void SpeedButton_ChangeClick();
  void SpeedButton_DelClick();
  void SpeedButton_PlayClick();
  void SpeedButton_StopClick();
  void SpeedButton_ConstantValuesClick();
  void SpeedButton_SaveGifClick();
  void TrackBar_StatusChange();
  void DXTimerTimer();
  void Action_CommentExecute();
  void StopPlayback();
  // StopPlayback, and the graph drawn again over the last frame.
  void EndPlayback();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  int Selected() const;
  void Select(int index);
  void UpdateButtons();
  void ApplyEnablingRules();
  void ConstantValuesClosed();
  void ShowConstants();
  // The selected animation's frames, collected first (with the dialog) when there are none,
  // after the pending edits are taken over. Index, or -1 when refused or cancelled.
  int CollectedSelection();

  ProjectDocument& doc_;
  GraphView& view_;
  const FunctionLibraries* libraries_;
  MessageService& messages_;
  DrawingSurface& surface_;
  TForm22& editor_;
  TForm23& collection_;
  TForm24& constantValues_;
  std::vector<QWidget*> lockedWindows_;

  QComboBox* list_ = nullptr;
  QToolButton* new_ = nullptr;
  QToolButton* change_ = nullptr;
  QToolButton* del_ = nullptr;
  QToolButton* constants_ = nullptr;
  QToolButton* saveGif_ = nullptr;
  QSlider* track_ = nullptr;
  QToolButton* play_ = nullptr;
  QToolButton* stop_ = nullptr;
  QToolButton* repeat_ = nullptr;
  QAction* comment_ = nullptr;

  // Playback: the background exists exactly in playback mode.
  QTimer timer_;  // DXTimer: one frame per tick
  std::optional<QImage> background_;
  std::size_t playing_ = 0;  // index of the animation being played
  std::int32_t currentFrame_ = 0;
  ChangeSubscription loaded_;  // a new document: its animations listed
};

}  // namespace zw
