#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>
#include <QWidgetAction>
#include <algorithm>
#include <utility>

#include "app/example_folder.h"
#include "app/origin_menu_grid.h"
#include "widgets/elided_label.h"
#include "view/windows/examine_expressions_dialog.h"
#include "project/project_commands.h"
#include "persistence/example_projects.h"
#include "view/view_description.h"

namespace zw {

namespace {

// What each status panel tells, for a screen reader.
constexpr const char* kPanelNames[4] = {"Koordinaten am Zeiger", "Pixel vom Ursprung",
                                        "Unterteilungen am Zeiger", "Funktionswerte am Zeiger"};

constexpr int kDesignWidth = 600;
constexpr int kDesignHeight = 600 - kStatusBarHeight;

PixelPoint ToPixel(QPoint p) { return PixelPoint{p.x(), p.y()}; }

struct ZoomItem {
  const char* caption;
  const char* name;
  int tag;
};
constexpr ZoomItem kZoomItems[] = {
    {"Vergrößern (Faktor 2)", "MenuItem_ZoomIn2", 1},
    {"Vergrößern (Faktor 4)", "MenuItem_ZoomIn4", 2},
    {"Verkleinern (Faktor 2)", "MenuItem_ZoomOut2", -1},
    {"Verkleinern (Faktor 4)", "MenuItem_ZoomOut4", -2},
};

struct SwitchItem {
  bool inAxesMenu;
  const char* caption;
  const char* name;
  ViewSwitch which;
};
constexpr SwitchItem kSwitchItems[] = {
    {true, "x-Achse anzeigen", "MenuItem_ShowXAxis", ViewSwitch::XAxis},
    {true, "y-Achse anzeigen", "MenuItem_ShowYAxis", ViewSwitch::YAxis},
    {true, "Beschriftung", "MenuItem_AxisLabeling", ViewSwitch::Labeling},
    {false, "Gitternetz", "MenuItem_ShowGrid", ViewSwitch::Grid},
};

}  // namespace

TForm1::TForm1(ProjectDocument& doc, GraphView& view, MessageService& messages, QWidget* parent)
    : QMainWindow(parent), doc_(doc), view_(view), messages_(messages) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zeichwerk"));
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  surface_ = new DrawingSurface(central);
  layout->addWidget(surface_);
  setCentralWidget(central);
  BuildStatusBar();
  BuildMenus();
  BuildPopup();
  ConnectView();

  // The origin starts at the centre of the surface's design size.
  view_.SetSurfaceSize(kDesignWidth, kDesignHeight);
  doc_.View.Midpoint = PixelPoint{kDesignWidth / 2, kDesignHeight / 2};
  SetClientSize(kDesignWidth, kDesignWidth);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
  setAcceptDrops(true);
  qApp->installEventFilter(this);
}

TForm1::~TForm1() {
  destroying_ = true;
  StopSampling();
  stopped_.clear();  // waits for each: none may outlive the libraries it calls
  qApp->removeEventFilter(this);
  view_.Hooks = GraphViewHooks{};
}

namespace {

// The status bar while a picture is computed on another thread.
constexpr int kNoticeWidth = 230;

std::string SamplingNotice(double progress) {
  const int percent = static_cast<int>(std::clamp(progress, 0.0, 1.0) * 100);
  return "Bild wird berechnet … " + std::to_string(percent) + " %";
}

}  // namespace

void TForm1::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar"));
  bar->setSizeGripEnabled(false);
  bar->setFixedHeight(kStatusBarHeight);
  for (int i = 0; i < 4; ++i) {
    // At their widths while there is room; narrower windows cut the texts instead of letting
    // them run into each other.
    panels_[i] = new ElidedLabel(kStatusPanelWidths[i], bar);
    panels_[i]->setObjectName(QStringLiteral("StatusPanel") + QString::number(i));
    panels_[i]->setAccessibleName(QString::fromUtf8(kPanelNames[i]));
    const bool last = i == 3;
    if (!last) panels_[i]->setMaximumWidth(kStatusPanelWidths[i]);
    bar->addWidget(panels_[i], last ? 1 : 0);
  }
  samplingProgress_ = new QTimer(this);
  samplingProgress_->setInterval(100);
  connect(samplingProgress_, &QTimer::timeout, this, [this] {
    if (sampling_) ShowNotice(SamplingNotice(sampling_->Progress()));
  });
  // Beside the panels, cut to the room there is; its tooltip holds the whole text.
  notice_ = new ElidedLabel(kNoticeWidth, bar);
  notice_->setMaximumWidth(kNoticeWidth);
  notice_->setObjectName(QStringLiteral("StatusNotice"));
  notice_->hide();
  bar->addPermanentWidget(notice_);
}

void TForm1::ShowNotice(const std::string& text) {
  notice_->setText(QString::fromStdString(text));
  notice_->setToolTip(notice_->text());
  notice_->setVisible(!text.empty());
}

void TForm1::BuildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
  struct FileItem {
    const char* caption;
    const char* name;
    QKeySequence shortcut;
    void (TForm1::*handler)();
  };
  const FileItem fileItems[] = {
      {"Neu", "MenuItem_New", QKeySequence(Qt::CTRL | Qt::Key_N), &TForm1::MenuItem_NewClick},
      {"Öffnen", "MenuItem_Open", QKeySequence(Qt::CTRL | Qt::Key_O), &TForm1::MenuItem_OpenClick},
      {"Speichern", "MenuItem_Save", QKeySequence(Qt::CTRL | Qt::Key_S),
       &TForm1::MenuItem_SaveClick},
      {"Speichern &unter", "MenuItem_SaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
       &TForm1::MenuItem_SaveAsClick},
  };
  for (const FileItem& entry : fileItems) {
    QAction* item = file->addAction(QString::fromUtf8(entry.caption));
    item->setObjectName(QString::fromUtf8(entry.name));
    item->setShortcut(entry.shortcut);
    connect(item, &QAction::triggered, this, entry.handler);
  }
  BuildExamplesMenu(*file);
  file->addSeparator();
  AddHookItem(file, "Exportieren", "Exportieren1", QKeySequence(Qt::CTRL | Qt::Key_E), OpenExport);
  AddHookItem(file, "&Drucken", "Drucken1", QKeySequence(Qt::CTRL | Qt::Key_P), OpenPrint);
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("Be&enden"));
  quit->setObjectName(QStringLiteral("MenuItem_Exit"));
  quit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  connect(quit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
  undo_ = edit->addAction(QStringLiteral("Rückgängig"));
  undo_->setObjectName(QStringLiteral("MenuItem_Undo"));
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  connect(undo_, &QAction::triggered, this, [this] {
    if (UndoRequested) UndoRequested();
  });
  redo_ = edit->addAction(QStringLiteral("Wiederholen"));
  redo_->setObjectName(QStringLiteral("MenuItem_Redo"));
  redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(redo_, &QAction::triggered, this, [this] {
    if (RedoRequested) RedoRequested();
  });
  ShowUndoItems("Rückgängig", false, "Wiederholen", false);
  edit->addSeparator();
  edit->setObjectName(QStringLiteral("MenuItem_Edit"));
  QAction* valueTable = edit->addAction(QStringLiteral("Wertetabelle..."));
  valueTable->setObjectName(QStringLiteral("MenuItem_ValueTable"));
  connect(valueTable, &QAction::triggered, this, [this] { if (OpenValueTable) OpenValueTable(); });
  QAction* examine = edit->addAction(QStringLiteral("Ausdrücke untersuchen..."));
  examine->setObjectName(QStringLiteral("MenuItem_ExamineExpressions"));
  connect(examine, &QAction::triggered, this, &TForm1::MenuItem_ExamineExpressionsClick);
  AddHookItem(edit, "Horizontale/vertikale Geraden...", "MenuItem_Lines", {}, OpenLines);
  AddHookItem(edit, "Funktionsdifferenzen...", "MenuItem_Differences", {}, OpenDifferences);
  QAction* derive = edit->addAction(QStringLiteral("Funktion herleiten..."));
  derive->setObjectName(QStringLiteral("MenuItem_DeriveFunction"));
  connect(derive, &QAction::triggered, this, [this] { if (OpenDeriveFunction) OpenDeriveFunction(); });
  AddHookItem(edit, "Punkte...", "MenuItem_Points", {}, OpenPoints);
  AddHookItem(edit, "Kurve untersuchen...", "MenuItem_ExamineCurves", {}, OpenCurveExamination);
  edit->addSeparator();
  QAction* comments = edit->addAction(QStringLiteral("Kommentare..."));
  comments->setObjectName(QStringLiteral("MenuItem_Comments"));
  comments->setCheckable(true);
  connect(comments, &QAction::triggered, this, [this] { if (ToggleComments) ToggleComments(); });
  connect(edit, &QMenu::aboutToShow, this, [this, comments] {
    comments->setChecked(CommentsVisible && CommentsVisible());
  });

  QMenu* viewMenu = menuBar()->addMenu(QStringLiteral("&Ansicht"));
  AddHookItem(viewMenu, "&Bereich festlegen...", "MenuItem_Region", {}, OpenRegion);
  QMenu* axes = viewMenu->addMenu(QStringLiteral("Achsen"));
  for (int i = 0; i < 4; ++i) {
    const SwitchItem& entry = kSwitchItems[i];
    QAction* item =
        (entry.inAxesMenu ? axes : viewMenu)->addAction(QString::fromUtf8(entry.caption));
    item->setObjectName(QString::fromUtf8(entry.name));
    item->setCheckable(true);
    const ViewSwitch which = entry.which;
    connect(item, &QAction::triggered, this, [this, which] {
      view_.UpdateGraph(which);
      ShowViewSwitches();
    });
    viewSwitches_[i] = item;
  }
  breakAtPoles_ = viewMenu->addAction(QStringLiteral("Polstellen und Sprünge nicht verbinden"));
  breakAtPoles_->setObjectName(QStringLiteral("MenuItem_BreakAtPoles"));
  breakAtPoles_->setCheckable(true);
  connect(breakAtPoles_, &QAction::triggered, this, &TForm1::MenuItem_BreakAtPolesClick);
  previewWhileTyping_ = viewMenu->addAction(QStringLiteral("Graph beim Tippen zeichnen"));
  previewWhileTyping_->setObjectName(QStringLiteral("MenuItem_PreviewWhileTyping"));
  previewWhileTyping_->setCheckable(true);
  connect(previewWhileTyping_, &QAction::triggered, this,
          &TForm1::MenuItem_PreviewWhileTypingClick);
  ShowViewSwitches();
  axes->addSeparator();
  AddHookItem(axes, "Unterteilung...", "MenuItem_Divisions", {}, OpenDivisions);
  viewMenu->addSeparator();
  AddHookItem(viewMenu, "Farben...", "MenuItem_Colors", {}, OpenColors);
  AddHookItem(viewMenu, "Feinheit...", "MenuItem_Intricacy", {}, OpenFineness);
  viewMenu->addSeparator();
  QAction* saveSettings =
      viewMenu->addAction(QStringLiteral("Aktuelle Ansicht als Standardeinstellung speichern"));
  saveSettings->setObjectName(QStringLiteral("MenuItem_SaveSettings"));
  connect(saveSettings, &QAction::triggered, this, &TForm1::MenuItem_SaveSettingsClick);

  BuildAnimationMenu();

  QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
  AddHookItem(help, "Integrierte Funktionen...", "MenuItem_BuiltinFunctions", {},
              OpenBuiltinFunctionsHelp);
  AddHookItem(help, "Eigene Funktionen einbinden...", "MenuItem_OwnFunctions", {},
              OpenOwnFunctionsHelp);
  AddHookItem(help, "&Info", "MenuItem_Info", {}, OpenInfo);
}

void TForm1::BuildAnimationMenu() {
  QMenu* animation = menuBar()->addMenu(QStringLiteral("Ani&mation"));
  animation->setObjectName(QStringLiteral("Animation1"));
  QAction* animMode = animation->addAction(QStringLiteral("Animationen..."));
  animMode->setObjectName(QStringLiteral("AnimMode"));
  animMode->setCheckable(true);
  connect(animMode, &QAction::triggered, this, [this] {
    if (ToggleAnimationsWindow) ToggleAnimationsWindow();
  });
  QAction* dropFrames = animation->addAction(QStringLiteral("Animationspuffer löschen"));
  dropFrames->setObjectName(QStringLiteral("MenuItem_DelAnimBuffer"));
  connect(dropFrames, &QAction::triggered, this, [this] { doc_.Report({ChangeKind::FramesDropped}); });
  connect(animation, &QMenu::aboutToShow, this, [this, animMode, dropFrames] {
    animMode->setChecked(AnimationsWindowVisible && AnimationsWindowVisible());
    dropFrames->setEnabled(doc_.FramesCollected);
  });
}

QAction* TForm1::AddHookItem(QMenu* menu, const char* caption, const char* name,
                            const QKeySequence& shortcut, std::function<void()>& hook) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  item->setObjectName(QString::fromUtf8(name));
  item->setShortcut(shortcut);
  connect(item, &QAction::triggered, this, [&hook] {
    if (hook) hook();
  });
  return item;
}

void TForm1::BuildPopup() {
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("PopupMenu"));
  for (const ZoomItem& zoom : kZoomItems) {
    QAction* item = popup_->addAction(QString::fromUtf8(zoom.caption));
    item->setObjectName(QString::fromUtf8(zoom.name));
    item->setProperty("tag", zoom.tag);
    const int tag = zoom.tag;
    connect(item, &QAction::triggered, this, [this, tag] { MenuItem_ZoomClick(tag); });
  }
  popup_->addSeparator();

  QMenu* origin = popup_->addMenu(QStringLiteral("Ursprung ausrichten"));
  origin->setObjectName(QStringLiteral("MenuItem_Origin"));
  auto* gridAction = new QWidgetAction(origin);
  auto* grid = new OriginMenuGrid;
  gridAction->setDefaultWidget(grid);
  origin->addAction(gridAction);
  connect(grid, &OriginMenuGrid::Chosen, this, [this](int code) {
    popup_->close();
    MenuItem_AdjustMidpointClick(code);
  });

  goTo_ = popup_->addMenu(QStringLiteral("Gehe zu"));
  goTo_->setObjectName(QStringLiteral("MenuItem_GoTo"));
  connect(goTo_, &QMenu::aboutToShow, this, &TForm1::MenuItem_GoToClick);
  for (int k = 0; k < kSlotCount; ++k) {
    QAction* item = goTo_->addAction(QString(QChar('a' + k)) + QStringLiteral("(x)"));
    item->setObjectName(QStringLiteral("MenuItem_GoTo") + QString::number(k));
    item->setProperty("tag", k);
    connect(item, &QAction::triggered, this, [this, k] { MenuItem_GoToXClick(k); });
    goToItems_[k] = item;
  }
  popup_->addSeparator();
  examineCurve_ = popup_->addAction(QStringLiteral("Diese Kurve untersuchen..."));
  examineCurve_->setObjectName(QStringLiteral("MenuItem_ExamineCurve"));
  connect(examineCurve_, &QAction::triggered, this, [this] {
    if (popupSlot_ && ExamineCurve) ExamineCurve(*popupSlot_);
  });
}

void TForm1::ConnectView() {
  view_.Hooks.Redraw = [this] { DrawGraph(); };
  view_.Hooks.MovePointer = [this](PixelPoint p) {
    surface_->SetPointer(surface_->SurfaceToScreen(QPoint(p.X, p.Y)));
  };
  view_.Hooks.StatusChanged = [this](const StatusTexts& texts) {
    for (int i = 0; i < 4; ++i) {
      const QString text = QString::fromStdString(texts.Panels[i]);
      panels_[i]->setText(text);
      // The shown value, announced where the name says what it is.
      if (panels_[i]->accessibleDescription() != text) panels_[i]->setAccessibleDescription(text);
    }
  };
  view_.Hooks.Inform = [this](const std::string& text, const std::string& caption) {
    messages_.Information(text, caption);
  };
  connect(surface_, &DrawingSurface::MouseDown, this,
          [this](Qt::MouseButton, QPoint p, Qt::KeyboardModifiers) { FormMouseDown(p); });
  connect(surface_, &DrawingSurface::MouseMove, this, &TForm1::FormMouseMove);
  connect(surface_, &DrawingSurface::MouseUp, this,
          [this](Qt::MouseButton button, QPoint p, Qt::KeyboardModifiers) {
            FormMouseUp(button, p);
          });
  connect(surface_, &DrawingSurface::Clicked, this, &TForm1::DXDrawClick);
  connect(surface_, &DrawingSurface::WheelNotch, this,
          [this](bool up, QPoint p, Qt::KeyboardModifiers modifiers) {
            if (up) FormMouseWheelUp(p, modifiers);
            else FormMouseWheelDown(p, modifiers);
          });
  connect(surface_, &DrawingSurface::WheelTurned, this,
          [this](QPoint angle, QPoint pixels, QPoint p, Qt::KeyboardModifiers modifiers) {
            view_.SmoothWheel(ToPixel(p), WheelTurn{angle.x(), angle.y(), pixels.x(), pixels.y()},
                              modifiers.testFlag(Qt::ShiftModifier),
                              modifiers.testFlag(Qt::ControlModifier));
          });
  connect(surface_, &DrawingSurface::PinchStarted, this, [this] { view_.PinchBegin(); });
  connect(surface_, &DrawingSurface::PinchZoomed, this, [this](qreal factor, QPoint p) {
    view_.Pinch(ToPixel(p), static_cast<Real>(factor));
  });
  connect(surface_, &DrawingSurface::PinchEnded, this, [this] { view_.PinchEnd(); });
}

QSize TForm1::ClientSize() const {
  return QSize(width(), height() - menuBar()->sizeHint().height());
}

void TForm1::SetClientSize(int width, int height) {
  resize(width, height + menuBar()->sizeHint().height());
}

void TForm1::SetLoadedClientSize(int width, int height) {
  loadedSurfaceSize_ = QSize(width, height - kStatusBarHeight);
  SetClientSize(width, height);
}

void TForm1::ShowUndoItems(const std::string& undo, bool canUndo, const std::string& redo,
                           bool canRedo) {
  undo_->setText(QString::fromStdString(undo));
  undo_->setEnabled(canUndo);
  redo_->setText(QString::fromStdString(redo));
  redo_->setEnabled(canRedo);
}

void TForm1::ShowViewSwitches() {
  const ViewSettings& v = doc_.View;
  const bool states[] = {v.ShowXAxis, v.ShowYAxis, v.AxisLabeling, v.ShowGrid};
  for (int i = 0; i < 4; ++i) viewSwitches_[i]->setChecked(states[i]);
  breakAtPoles_->setChecked(v.BreakAtPoles);
  previewWhileTyping_->setChecked(v.PreviewWhileTyping);
}

// A program option, not part of the project: kept in the settings file, nothing marked.
void TForm1::MenuItem_BreakAtPolesClick() {
  doc_.View.BreakAtPoles = breakAtPoles_->isChecked();
  if (KeepOption) KeepOption(ProgramOption::BreakAtPoles, doc_.View.BreakAtPoles);
  doc_.Report({ChangeKind::PoleBreaks});
}

// Also a program option: the functions window reads it at each keystroke.
void TForm1::MenuItem_PreviewWhileTypingClick() {
  doc_.View.PreviewWhileTyping = previewWhileTyping_->isChecked();
  if (KeepOption) KeepOption(ProgramOption::PreviewWhileTyping, doc_.View.PreviewWhileTyping);
}

void TForm1::StopSampling() {
  if (sampling_) {
    sampling_->Stop();
    stopped_.push_back(std::move(sampling_));
  }
  samplingProgress_->stop();
}

void TForm1::SampleInBackground() {
  sampling_ = view_.SampleInBackground([this](BackgroundSampling& ended) {
    // On the sampling thread: the rest happens on this window's.
    BackgroundSampling* which = &ended;
    QMetaObject::invokeMethod(this, [this, which] { SamplingEnded(which); }, Qt::QueuedConnection);
  });
  ShowNotice(SamplingNotice(0));
  samplingProgress_->start();
}

void TForm1::SamplingEnded(BackgroundSampling* sampling) {
  if (sampling != sampling_.get()) {
    // A superseded one: let it go now that its thread has ended.
    std::erase_if(stopped_, [sampling](const auto& s) { return s.get() == sampling; });
    return;
  }
  samplingProgress_->stop();
  const bool taken = view_.AdoptSamples(*sampling_);
  sampling_.reset();
  if (!taken) return;  // the document changed meanwhile: its own redraw follows or ran
  drawTakenSamples_ = true;
  view_.Redraw();
}

void TForm1::DrawGraph() {
  if (destroying_) return;
  // A new picture supersedes the one under way; it is likely as slow (a drag over a heavy
  // picture), so it waits for less before it goes to the background too.
  const bool superseding = sampling_ != nullptr;
  StopSampling();
  const bool fromTaken = std::exchange(drawTakenSamples_, false);
  if (!fromTaken && !view_.Prefetch(superseding ? redrawBudget_ / 5 : redrawBudget_)) {
    SampleInBackground();
    return;
  }
  Canvas& canvas = surface_->BeginDraw();
  view_.DrawGraph(canvas);
  surface_->Present();
  const QString described = QString::fromStdString(DescribeView(doc_, view_.Surface()));
  if (surface_->accessibleDescription() != described) surface_->setAccessibleDescription(described);
  ShowNotice(PictureWorkNotice(view_.LastPicture()));
  // A zoom, a new origin or scale or a new project changes what the pointer points at.
  const QPoint pointer = surface_->ScreenToSurface(QCursor::pos());
  const bool onSurface = pointer.x() >= 0 && pointer.y() >= 0 &&
                         pointer.x() < surface_->SurfaceWidth() &&
                         pointer.y() < surface_->SurfaceHeight();
  view_.RefreshStatus(onSurface ? std::optional<PixelPoint>(ToPixel(pointer)) : std::nullopt);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  if (LoadSettings) LoadSettings(true);
  // Resizes are handled from here on; this first one draws the first picture.
  connect(surface_, &DrawingSurface::Resized, this, &TForm1::FormResize);
  FormResize();
}

void TForm1::FormResize() {
  const QSize size(surface_->SurfaceWidth(), surface_->SurfaceHeight());
  const bool keepFrames = size == loadedSurfaceSize_;
  loadedSurfaceSize_ = QSize();
  // As while a load runs: no frames count as collected for this one resize.
  const bool framesCollected = doc_.FramesCollected;
  if (keepFrames) doc_.FramesCollected = false;
  view_.FormResize(size.width(), size.height());
  if (keepFrames) doc_.FramesCollected = framesCollected;
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (SavePrompt && !SavePrompt()) {
    event->ignore();
    return;
  }
  event->accept();
  surface_->ReleasePointer();
  // exit, not quit: quit asks every window to close, and the functions window refuses.
  QApplication::exit(0);
}

void TForm1::FormMouseDown(QPoint p) { view_.MouseDown(ToPixel(p)); }

void TForm1::FormMouseMove(QPoint p, Qt::KeyboardModifiers modifiers) {
  view_.PointerMove(ToPixel(p), modifiers.testFlag(Qt::ControlModifier));
}

void TForm1::FormMouseUp(Qt::MouseButton button, QPoint p) {
  view_.MouseUp();
  if (button == Qt::RightButton) OpenPopup(surface_->SurfaceToScreen(p));
}

void TForm1::OpenPopup(QPoint screen) {
  popupPoint_ = screen;
  // A graph within this many pixels of the click is the one "Diese Kurve untersuchen..." means.
  constexpr std::int32_t kGraphPickPixels = 6;
  popupSlot_ = view_.GraphAt(ToPixel(PopupSurfacePoint()), kGraphPickPixels);
  examineCurve_->setEnabled(popupSlot_.has_value());
  popup_->popup(screen);
}

QPoint TForm1::PopupSurfacePoint() const { return surface_->ScreenToSurface(popupPoint_); }

void TForm1::DXDrawClick() {
  if (PointPickSlot > 0 && OpenDeriveFunction) OpenDeriveFunction();
}

bool TForm1::FormKeyDown(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  if (key == Qt::Key_Escape && PointPickSlot > 0 && OpenDeriveFunction) {
    PointPickSlot = -1;
    OpenDeriveFunction();
    return true;
  }
  return NavigationKey(key, modifiers, autoRepeat);
}

// Arrows, + and -, Pos1: the view moves or zooms. Only without Ctrl and Alt, which belong to
// the menus.
bool TForm1::NavigationKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  ViewKey which;
  switch (key) {
    case Qt::Key_Left: which = ViewKey::Left; break;
    case Qt::Key_Right: which = ViewKey::Right; break;
    case Qt::Key_Up: which = ViewKey::Up; break;
    case Qt::Key_Down: which = ViewKey::Down; break;
    case Qt::Key_Plus: which = ViewKey::ZoomIn; break;
    case Qt::Key_Minus: which = ViewKey::ZoomOut; break;
    case Qt::Key_Home: which = ViewKey::Centre; break;
    default: return false;
  }
  view_.Navigate(which, modifiers.testFlag(Qt::ShiftModifier), autoRepeat);
  return true;
}

void TForm1::FormMouseWheelUp(QPoint p, Qt::KeyboardModifiers modifiers) {
  view_.Wheel(ToPixel(p), true, modifiers.testFlag(Qt::ShiftModifier),
              modifiers.testFlag(Qt::ControlModifier));
}

void TForm1::FormMouseWheelDown(QPoint p, Qt::KeyboardModifiers modifiers) {
  view_.Wheel(ToPixel(p), false, modifiers.testFlag(Qt::ShiftModifier),
              modifiers.testFlag(Qt::ControlModifier));
}

void TForm1::MenuItem_ZoomClick(int tag) { view_.ZoomMenu(tag, ToPixel(PopupSurfacePoint())); }

void TForm1::MenuItem_AdjustMidpointClick(int code) { view_.AdjustMidpoint(code); }

void TForm1::MenuItem_GoToClick() {
  for (int k = 0; k < kSlotCount; ++k) goToItems_[k]->setVisible(doc_.Functions[k].Enabled);
}

void TForm1::MenuItem_GoToXClick(int slot) { view_.GoTo(slot, ToPixel(PopupSurfacePoint())); }

void TForm1::MenuItem_ExamineExpressionsClick() {
  if (examineExpressions_) examineExpressions_->exec();
}

void TForm1::MenuItem_NewClick() {
  if (commands_) commands_->New();
}

void TForm1::BuildExamplesMenu(QMenu& file) {
  QMenu* examples = file.addMenu(QStringLiteral("&Beispiele"));
  examples->setObjectName(QStringLiteral("MenuItem_Examples"));
  const QString folder = ExampleProjectsFolder();
  for (const ExampleProject& example : kExampleProjects) {
    QAction* item = examples->addAction(QString::fromUtf8(example.Title.data(),
                                                          static_cast<qsizetype>(example.Title.size())));
    const QString path = folder.isEmpty() ? QString()
                                          : folder + QLatin1Char('/') +
                                                QString::fromUtf8(example.File.data(),
                                                                  static_cast<qsizetype>(example.File.size()));
    item->setEnabled(!path.isEmpty() && QFileInfo::exists(path));
    connect(item, &QAction::triggered, this, [this, path] {
      if (commands_) commands_->OpenExample(QFile::encodeName(path).toStdString());
    });
  }
}

void TForm1::MenuItem_OpenClick() {
  if (commands_) commands_->Open();
}

void TForm1::MenuItem_SaveClick() {
  if (commands_) commands_->Save();
}

void TForm1::MenuItem_SaveAsClick() {
  if (commands_) commands_->SaveAs();
}

void TForm1::MenuItem_SaveSettingsClick() {
  if (SaveSettings) SaveSettings();
}

void TForm1::FormDropFiles(const std::vector<std::string>& paths) {
  if (commands_) commands_->DropFiles(paths);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths;
  for (const QUrl& url : event->mimeData()->urls())
    paths.push_back(url.isLocalFile() ? QFile::encodeName(url.toLocalFile()).toStdString()
                                      : std::string());
  event->acceptProposedAction();
  // The drop is finished before the save question or a load can open a window.
  QMetaObject::invokeMethod(
      this, [this, paths] { FormDropFiles(paths); }, Qt::QueuedConnection);
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The document keeps the window's place for the project file and the settings file.
  doc_.View.WindowLeft = x();
  doc_.View.WindowTop = y();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  const QSize client = ClientSize();
  doc_.View.WindowWidth = client.width();
  doc_.View.WindowHeight = client.height();
}

void TForm1::CtrlKey(bool pressed) {
  if (!pressed) {
    surface_->ReleasePointer();
    return;
  }
  if (!isActiveWindow() || doc_.FollowExpression.empty()) return;
  surface_->ConfinePointer(QRect(surface_->SurfaceToScreen(QPoint(0, 0)), surface_->size()));
  view_.PointerMove(ToPixel(surface_->ScreenToSurface(QCursor::pos())), true);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Key events reach the window object once, before any widget sees them.
  const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (key && watched->isWindowType()) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() == Qt::Key_Control) CtrlKey(event->type() == QEvent::KeyPress);
    if (watched == static_cast<QObject*>(windowHandle()) && event->type() == QEvent::KeyPress &&
        FormKeyDown(keyEvent->key(), keyEvent->modifiers(), keyEvent->isAutoRepeat())) {
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event) {
  // The emulated confinement must not outlive the window's activation.
  if (event->type() == QEvent::ActivationChange && !isActiveWindow()) surface_->ReleasePointer();
  QMainWindow::changeEvent(event);
}

}  // namespace zw
