#include "animation/windows/animations_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>
#include <QSlider>
#include <QFile>
#include <QFileDialog>
#include <QStyle>
#include <QToolButton>

#include "animation/animation_list.h"
#include "animation/windows/animation_editor_dialog.h"
#include "animation/windows/animation_playback.h"
#include "animation/windows/collection_dialog.h"
#include "animation/windows/constant_values_window.h"
#include "output/qt/animation_gif.h"
#include "persistence/file_error.h"
#include "platform/qt/german_file_details.h"
#include "platform/qt/accessible_names.h"

namespace zw {

namespace {

// The style's disabled form of some of these glyphs (grey lines already) looks like the
// enabled one: a disabled button shows its glyph faded instead.
QIcon FadedWhenDisabled(const QIcon& icon) {
  QIcon faded;
  for (const int size : {16, 24, 32}) {
    const QPixmap normal = icon.pixmap(size, QIcon::Normal);
    faded.addPixmap(normal, QIcon::Normal);
    QPixmap disabled(normal.size());
    disabled.setDevicePixelRatio(normal.devicePixelRatio());
    disabled.fill(Qt::transparent);
    QPainter painter(&disabled);
    painter.setOpacity(0.3);
    painter.drawPixmap(0, 0, normal);
    painter.end();
    faded.addPixmap(disabled, QIcon::Disabled);
  }
  return faded;
}

std::optional<std::string> ChooseGifFile(QWidget* parent) {
  QFileDialog dialog(parent, QStringLiteral("Als GIF speichern"));
  dialog.setNameFilter(QStringLiteral("GIF-Animationen (*.gif)"));
  dialog.setDefaultSuffix(QStringLiteral("gif"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  UseGermanFileDetails(dialog, QStringLiteral("gif"), QStringLiteral("GIF-Animation"));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

}  // namespace

TForm21::TForm21(ProjectDocument& doc, GraphView& view, const FunctionLibraries* libraries,
                 MessageService& messages, DrawingSurface& surface, TForm22& editor,
                 TForm23& collection, TForm24& constantValues, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), doc_(doc), view_(view),
      libraries_(libraries), messages_(messages), surface_(surface), editor_(editor),
      collection_(collection), constantValues_(constantValues) {
  setObjectName(QStringLiteral("Form21"));
  setWindowTitle(QStringLiteral("Animationen"));
  ChooseGifPath = [this] { return ChooseGifFile(this); };
  BuildControls();
  loaded_ = doc_.Changes.Subscribe({.Stage = ChangeStage::Windows,
                                   .Kinds = {ChangeKind::Everything},
                                   .Changed = [this](const DocumentChange&) { ShowAnimations(); },
                                   .StepClosed = {},
                                   .Saved = {}});
  timer_.setObjectName(QStringLiteral("DXTimer"));
  connect(&timer_, &QTimer::timeout, this, &TForm21::DXTimerTimer);
  // The timer runs only while the program is the active application.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s != Qt::ApplicationActive) timer_.stop();
    else if (InPlayback() && play_->isChecked()) timer_.start();
  });
  connect(&constantValues_, &TForm24::ClosedByUser, this, &TForm21::ConstantValuesClosed);
  UpdateButtons();
  ApplyEnablingRules();
}

void TForm21::BuildControls() {
  auto tool = [this](const char* name, const char* hint, QStyle::StandardPixmap icon,
                     bool toggle) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(QString::fromUtf8(hint));
    NameControl(b, QString::fromUtf8(hint));
    b->setIcon(FadedWhenDisabled(style()->standardIcon(icon)));
    b->setCheckable(toggle);
    b->setAutoRaise(true);
    return b;
  };
  list_ = new QComboBox(this);
  list_->setObjectName(QStringLiteral("ComboBox_Animations"));
  list_->setEditable(false);
  list_->setMinimumWidth(160);
  NameControl(list_, QStringLiteral("Animation"));
  connect(list_, &QComboBox::currentIndexChanged, this, &TForm21::ComboBox_AnimationsChange);
  new_ = tool("SpeedButton_New", "Neu", QStyle::SP_FileIcon, false);
  change_ = tool("SpeedButton_Change", "Ändern", QStyle::SP_FileDialogDetailedView, false);
  del_ = tool("SpeedButton_Del", "Löschen", QStyle::SP_TrashIcon, false);
  constants_ = tool("SpeedButton_ConstantValues", "Werte der Konstanten anzeigen/ausblenden",
                    QStyle::SP_FileDialogInfoView, true);
  saveGif_ = tool("SpeedButton_SaveGif", "Als GIF speichern...", QStyle::SP_DialogSaveButton,
                  false);
  connect(saveGif_, &QToolButton::clicked, this, &TForm21::SpeedButton_SaveGifClick);
  track_ = new QSlider(Qt::Horizontal, this);
  track_->setObjectName(QStringLiteral("TrackBar_Status"));
  track_->setRange(0, 0);
  NameControl(track_, QStringLiteral("Bild der Animation"),
              QStringLiteral("Pfeiltasten links und rechts: ein Bild, oben und unten: fünf"));
  track_->installEventFilter(this);
  play_ = tool("SpeedButton_Play", "Abspielen/Pause", QStyle::SP_MediaPlay, true);
  stop_ = tool("SpeedButton_Stop", "Stopp", QStyle::SP_MediaStop, false);
  repeat_ = tool("SpeedButton_Repeat", "Wiederholen", QStyle::SP_BrowserReload, true);
  connect(new_, &QToolButton::clicked, this, &TForm21::SpeedButton_NewClick);
  connect(change_, &QToolButton::clicked, this, &TForm21::SpeedButton_ChangeClick);
  connect(del_, &QToolButton::clicked, this, &TForm21::SpeedButton_DelClick);
  connect(constants_, &QToolButton::clicked, this, &TForm21::SpeedButton_ConstantValuesClick);
  connect(play_, &QToolButton::clicked, this, &TForm21::SpeedButton_PlayClick);
  connect(stop_, &QToolButton::clicked, this, &TForm21::SpeedButton_StopClick);
  connect(track_, &QSlider::valueChanged, this, &TForm21::TrackBar_StatusChange);

  comment_ = new QAction(QStringLiteral("Kommentar"), this);
  comment_->setObjectName(QStringLiteral("Action_Comment"));
  comment_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
  comment_->setShortcutContext(Qt::WindowShortcut);
  connect(comment_, &QAction::triggered, this, &TForm21::Action_CommentExecute);
  addAction(comment_);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(2);
  grid->addWidget(list_, 0, 0);
  auto* row1 = new QHBoxLayout;
  for (QToolButton* b : {new_, change_, del_, constants_, saveGif_}) row1->addWidget(b);
  grid->addLayout(row1, 0, 1);
  grid->addWidget(track_, 1, 0);
  auto* row2 = new QHBoxLayout;
  for (QToolButton* b : {play_, stop_, repeat_}) row2->addWidget(b);
  row2->addStretch();
  grid->addLayout(row2, 1, 1);
}

int TForm21::Selected() const {
  const int index = list_->currentIndex();
  return index >= 0 && static_cast<std::size_t>(index) < doc_.Animations.size() ? index : -1;
}

void TForm21::Select(int index) {
  list_->setCurrentIndex(index);
  UpdateButtons();
}

void TForm21::ShowAnimations() {
  const QSignalBlocker block(list_);
  const int keep = list_->currentIndex();
  list_->clear();
  // Entries stay in the document's order: the list never sorts by itself.
  for (const TAnimation& a : doc_.Animations) list_->addItem(QString::fromStdString(a.Name));
  list_->setCurrentIndex(keep < list_->count() ? keep : -1);
  UpdateButtons();
}

void TForm21::UpdateButtons() {
  const bool selected = Selected() >= 0;
  const bool playing = InPlayback();
  change_->setEnabled(selected && !playing);
  del_->setEnabled(selected && !playing);
  saveGif_->setEnabled(selected && !playing);
  play_->setEnabled(selected);
}

void TForm21::ComboBox_AnimationsChange() { UpdateButtons(); }

void TForm21::SpeedButton_NewClick() {
  const int tag = editor_.Edit(-1);
  if (tag < 0) return;
  ShowAnimations();
  Select(tag);
}

void TForm21::SpeedButton_ChangeClick() {
  const int selected = Selected();
  if (selected < 0) return;
  const int tag = editor_.Edit(selected);
  ShowAnimations();
  Select(tag);
}

void TForm21::SpeedButton_DelClick() {
  const int selected = Selected();
  if (selected < 0) return;
  const std::string& name = doc_.Animations[selected].Name;
  bool deleteComment = false;
  if (FindAnimationComment(doc_, name) >= 0) {
    const QuestionAnswer answer = messages_.Question(
        "Soll der zu dieser Animation gehörige Kommentar ebenfalls gelöscht werden?",
        "Löschen des Kommentars");
    if (answer == QuestionAnswer::Cancel) return;
    deleteComment = answer == QuestionAnswer::Yes;
  } else if (messages_.Question("Soll die Animation \"" + name + "\" gelöscht werden?",
                                "Löschen der Animation") != QuestionAnswer::Yes) {
    return;
  }
  DeleteAnimation(doc_, static_cast<std::size_t>(selected), deleteComment);
  {
    const QSignalBlocker block(list_);
    list_->removeItem(selected);
    list_->setCurrentIndex(std::min(selected, list_->count() - 1));
  }
  UpdateButtons();
}

int TForm21::CollectedSelection() {
  const int selected = Selected();
  if (selected < 0 || (CommitPendingEdits && !CommitPendingEdits())) return -1;
  if (doc_.Animations[selected].FrameCount() != 0) return selected;
  // The window manager can resize the main window past the modal dialog: frames of the old
  // width would be wrong, so a size change cancels the collection, as it discards frames.
  const SurfaceSize surface = view_.Surface();
  std::string refusal;
  const std::optional<CollectionPlan> plan = PlanCollection(
      SceneOf(doc_, doc_.Animations[static_cast<std::size_t>(selected)], surface),
      ~std::uint64_t{0}, refusal);
  if (plan && plan->HeldBytes > kLargeCollectionBytes &&
      messages_.YesNoQuestion(LargeCollectionText(*plan) + " Trotzdem sammeln?", "Animation") !=
          QuestionAnswer::Yes)
    return -1;
  const QMetaObject::Connection resized = connect(&surface_, &DrawingSurface::Resized,
                                                  &collection_, &TForm23::Button_CancelClick);
  CollectionOutcome outcome =
      collection_.Collect(doc_, static_cast<std::size_t>(selected), surface, libraries_);
  disconnect(resized);
  const SurfaceSize now = view_.Surface();
  if (outcome.Result == CollectionResult::Completed &&
      (now.Width != surface.Width || now.Height != surface.Height)) {
    ProjectDocument::DiscardFrames(doc_.Animations[static_cast<std::size_t>(selected)]);
    outcome.Result = CollectionResult::Cancelled;
  }
  if (outcome.Result == CollectionResult::Refused) messages_.Warning(outcome.Refusal, "Animation");
  return outcome.Result == CollectionResult::Completed ? selected : -1;
}

void TForm21::SpeedButton_SaveGifClick() {
  if (InPlayback()) return;
  const int selected = CollectedSelection();
  if (selected < 0 || !ChooseGifPath) return;
  const std::optional<std::string> path = ChooseGifPath();
  if (!path) return;
  const SurfaceSize surface = view_.Surface();
  try {
    // Looping as playback does while "Wiederholen" is down.
    WriteAnimationGif(*path, doc_, static_cast<std::size_t>(selected), view_.Environment(),
                      surface.Width, surface.Height, repeat_->isChecked());
  } catch (const FileError& error) {
    messages_.Warning(error.what(), "Animation");
  }
}

void TForm21::SpeedButton_PlayClick() {
  if (!InPlayback() && play_->isChecked()) {
    const int selected = CollectedSelection();
    if (selected < 0) {
      play_->setChecked(false);
      return;
    }
    const TAnimation& a = doc_.Animations[selected];
    timer_.setInterval(a.Resolution);
    {
      const QSignalBlocker block(track_);
      track_->setRange(0, static_cast<int>(a.FrameCount()) - 1);
      track_->setValue(0);
    }
    const SurfaceSize surface = view_.Surface();
    background_ = CoordinateSystemPicture(doc_, view_.Environment(), surface.Width, surface.Height);
    playing_ = static_cast<std::size_t>(selected);
    currentFrame_ = 0;
    if (CloseValueTable) CloseValueTable();
    ApplyEnablingRules();
  }
  if (play_->isChecked()) timer_.start();
  else timer_.stop();
}

void TForm21::DXTimerTimer() {
  if (!InPlayback()) return;
  // Frames discarded meanwhile (the surface resized, say) end the playback.
  if (playing_ >= doc_.Animations.size() || doc_.Animations[playing_].FrameCount() == 0) {
    EndPlayback();
    return;
  }
  const TAnimation& a = doc_.Animations[playing_];
  const std::int32_t frames = static_cast<std::int32_t>(a.FrameCount());
  {
    const QSignalBlocker block(track_);
    track_->setValue(currentFrame_);
  }
  if (currentFrame_ > frames - 1) {
    if (!repeat_->isChecked()) {
      EndPlayback();
      return;
    }
    currentFrame_ = 0;
  }
  if (constantValues_.isVisible()) ShowConstants();
  PresentFrame(surface_, *background_, a.DelOldGraphs || currentFrame_ == 0, doc_, a,
               static_cast<std::size_t>(currentFrame_));
  ++currentFrame_;
}

void TForm21::ShowConstants() {
  const TAnimation& a = doc_.Animations[playing_];
  if (a.FrameCount() == 0) return;
  const std::size_t frame =
      std::min(static_cast<std::size_t>(std::max(currentFrame_, 0)), a.FrameCount() - 1);
  constantValues_.RefreshValueList(a.FrameConstants[frame]);
}

void TForm21::TrackBar_StatusChange() {
  if (!InPlayback()) return;
  currentFrame_ = track_->value();
  if (!play_->isChecked()) DXTimerTimer();
}

void TForm21::SpeedButton_StopClick() { EndPlayback(); }

void TForm21::EndPlayback() {
  StopPlayback();
  view_.Redraw();  // the surface shows the graph again instead of the last frame
}

void TForm21::StopPlayback() {
  if (!InPlayback()) return;
  timer_.stop();
  background_.reset();
  play_->setChecked(false);
  ApplyEnablingRules();
}

void TForm21::SpeedButton_ConstantValuesClick() {
  if (!InPlayback()) return;
  if (constants_->isChecked()) {
    ShowConstants();
    constantValues_.show();
  } else {
    constantValues_.hide();
  }
}

void TForm21::ConstantValuesClosed() {
  if (InPlayback()) constants_->setChecked(false);
}

void TForm21::ApplyEnablingRules() {
  const bool playing = InPlayback();
  for (QWidget* w : lockedWindows_) w->setEnabled(!playing);
  list_->setEnabled(!playing);
  new_->setEnabled(!playing);
  track_->setEnabled(playing);
  stop_->setEnabled(playing);
  UpdateButtons();
  constantValues_.setVisible(playing && constants_->isChecked());
  if (PlaybackModeChanged) PlaybackModeChanged(playing);
}

void TForm21::Action_CommentExecute() {
  const int selected = Selected();
  if (selected < 0 || InPlayback() || !OpenComment) return;
  OpenComment(kAnimationCommentKey, doc_.Animations[selected].Name);
}

void TForm21::closeEvent(QCloseEvent* event) {
  if (InPlayback()) event->ignore();
  else QWidget::closeEvent(event);
}

bool TForm21::eventFilter(QObject* watched, QEvent* event) {
  if (watched == track_ && event->type() == QEvent::KeyPress) {
    int step = 0;
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Left: step = -1; break;
      case Qt::Key_Right: step = 1; break;
      case Qt::Key_Up: step = -5; break;
      case Qt::Key_Down: step = 5; break;
      default: return QWidget::eventFilter(watched, event);
    }
    track_->setValue(track_->value() + step);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zw
