#include "animation/windows/collection_dialog.h"

#include <algorithm>

#include <QFontMetrics>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace zw {

namespace {
constexpr int kStartDelayMs = 100;  // lets the dialog appear before the work starts
// Room a title bar takes beside the caption: the icon and the window buttons.
constexpr int kCaptionAllowance = 180;
}

TForm23::TForm23(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form23"));
  setWindowTitle(QStringLiteral("Animationsdaten werden gesammelt..."));
  setModal(true);
  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("Label_Status"));
  status_->setAlignment(Qt::AlignCenter);
  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("ProgressBar_Status"));
  bar_->setTextVisible(false);
  cancel_ = new QPushButton(QStringLiteral("&Abbrechen"), this);
  cancel_->setObjectName(QStringLiteral("Button_Cancel"));
  connect(cancel_, &QPushButton::clicked, this, &TForm23::Button_CancelClick);
  start_.setObjectName(QStringLiteral("Timer_Start"));
  start_.setSingleShot(true);
  start_.setInterval(kStartDelayMs);
  connect(&start_, &QTimer::timeout, this, &TForm23::Timer_StartTimer);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(bar_);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(cancel_);
  row->addStretch();
  layout->addLayout(row);
  // Wide enough for the window manager to show the whole caption beside its buttons.
  QFont captionFont = font();
  captionFont.setBold(true);
  const int captionWidth = QFontMetrics(captionFont).horizontalAdvance(windowTitle());
  setFixedSize(std::max(340, captionWidth + kCaptionAllowance), 110);
}

TForm23::~TForm23() {
  progress_.CancelRequested = true;
  if (worker_.joinable()) worker_.join();
}

CollectionOutcome TForm23::Collect(ProjectDocument& doc, std::size_t index, SurfaceSize surface,
                                   const FunctionLibraries* libraries) {
  // The threads read a copy: the document stays the GUI thread's alone.
  scene_ = SceneOf(doc, doc.Animations.at(index), surface);
  libraries_ = libraries;
  collected_ = TAnimation{};
  outcome_ = CollectionOutcome{};
  // A cancel from the moment the dialog shows counts, also before the first frame.
  progress_.CancelRequested = false;
  progress_.UnitsDone = 0;
  progress_.Frames = 0;
  bar_->setRange(0, 1);
  bar_->setValue(0);
  status_->clear();
  std::string refusal;
  if (const std::optional<CollectionPlan> plan = PlanCollection(scene_, ~std::uint64_t{0}, refusal))
    status_->setText(QStringLiteral("Schritt 1 von %1").arg(plan->Frames));
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  start_.start();
  exec();
  if (outcome_.Result == CollectionResult::Completed)
    AdoptCollectedFrames(doc, index, std::move(collected_));
  else if (outcome_.Result == CollectionResult::Cancelled)
    ProjectDocument::DiscardFrames(doc.Animations[index]);
  collected_ = TAnimation{};
  return outcome_;
}

void TForm23::Timer_StartTimer() {
  CollectionOptions options;
  // Progress is posted to this window at most once until it has been shown.
  options.FramePassDone = [this] {
    if (!progressPosted_.exchange(true))
      QMetaObject::invokeMethod(this, &TForm23::ShowProgress, Qt::QueuedConnection);
  };
  worker_ = std::thread([this, options] {
    outcome_ = CollectFrames(scene_, libraries_, collected_, progress_, options);
    QMetaObject::invokeMethod(this, &TForm23::Finished, Qt::QueuedConnection);
  });
}

void TForm23::ShowProgress() {
  progressPosted_ = false;
  const std::int64_t frames = progress_.Frames.load();
  if (frames <= 0) return;
  bar_->setRange(0, static_cast<int>(progress_.UnitsTotal.load()));
  bar_->setValue(static_cast<int>(progress_.UnitsDone.load()));
  status_->setText(QStringLiteral("Schritt %1 von %2").arg(progress_.CurrentStep()).arg(frames));
}

void TForm23::Finished() {
  if (worker_.joinable()) worker_.join();
  accept();
}

void TForm23::Button_CancelClick() { progress_.CancelRequested = true; }

void TForm23::reject() {
  // The dialog closes itself once the frame under way is finished.
  Button_CancelClick();
}

}  // namespace zw
