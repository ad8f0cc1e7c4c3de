#pragma once
#include <QDialog>
#include <QTimer>
#include <atomic>
#include <thread>

#include "animation/frame_collection.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace zw {

class FunctionLibraries;

// TForm23, "Animationsdaten werden gesammelt...": collects the frames of one animation on
// other threads while it shows the progress; Cancel, Esc and the close box stop the
// collection before the next frame.
class TForm23 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm23(QWidget* parent = nullptr);
  ~TForm23() override;

  // Shows the dialog modally until the frames of doc's animation `index` for the surface
  // are collected (then they are in the document, FramesCollected is set and the document
  // marked modified) or the user cancelled (the animation keeps no frames). Refused: the
  // document is unchanged and outcome.Refusal says why.
  CollectionOutcome Collect(ProjectDocument& doc, std::size_t index, SurfaceSize surface,
                            const FunctionLibraries* libraries);

  void Button_CancelClick();
  void Timer_StartTimer();

 protected:
  void reject() override;  // Esc and the close box

 private:
  void ShowProgress();
  void Finished();

  QLabel* status_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer start_;
  CollectionProgress progress_;
  std::atomic<bool> progressPosted_{false};
  CollectionScene scene_;
  const FunctionLibraries* libraries_ = nullptr;
  TAnimation collected_;
  CollectionOutcome outcome_;
  std::thread worker_;
};

}  // namespace zw
