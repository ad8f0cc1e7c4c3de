#pragma once
#include <QMainWindow>
#include <QPoint>
#include <QTimer>
#include <array>
#include <chrono>
#include <memory>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "document/project_document.h"
#include "persistence/settings_file.h"
#include "platform/qt/drawing_surface.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

class QAction;
class QKeySequence;
class QLabel;
class QMenu;

namespace zw {

class ProjectCommands;
class TForm13;

// TForm1, the main window "Zeichwerk": the drawing surface with the graph, the status bar,
// the main menu and the surface's context menu. The work of its handlers lives in GraphView.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  TForm1(ProjectDocument& doc, GraphView& view, MessageService& messages,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // Windows the menus open; set before the first show.
  void SetExamineExpressionsDialog(TForm13* dialog) { examineExpressions_ = dialog; }
  // The commands of the "&Datei" menu and of dropped files.
  void SetProjectCommands(ProjectCommands* commands) { commands_ = commands; }

  // What the program wires in: settings, the close query, undo and the pole option.
  std::function<void(bool withPosition)> LoadSettings;  // first show: Settings.ini
  std::function<bool()> SavePrompt;                     // close query; true lets it close
  std::function<void()> SaveSettings;  // "Aktuelle Ansicht als Standardeinstellung speichern"
  // Keeps a program option of "&Ansicht" in the settings file when it is switched.
  std::function<void(ProgramOption, bool)> KeepOption;
  std::function<void()> UndoRequested;         // "Rückgängig" (Ctrl+Z)
  std::function<void()> RedoRequested;         // "Wiederholen" (Ctrl+Y, Ctrl+Shift+Z)
  // The two items at the top of "&Bearbeiten", with the names of their steps.
  void ShowUndoItems(const std::string& undo, bool canUndo, const std::string& redo,
                     bool canRedo);
  std::function<void()> OpenDeriveFunction;  // "Funktion herleiten..."; point picking: click, Esc
  std::function<void()> OpenValueTable;      // "Wertetabelle..."
  std::function<void()> OpenCurveExamination;   // "Kurve untersuchen..."
  std::function<void(int slot)> ExamineCurve;   // the popup's "Diese Kurve untersuchen..."
  std::function<void()> ToggleComments;      // "Kommentare...": shows or hides the window
  std::function<bool()> CommentsVisible;     // the check mark of "Kommentare..."
  // The animations window: whether it is shown, and show or hide it.
  std::function<bool()> AnimationsWindowVisible;
  std::function<void()> ToggleAnimationsWindow;
  // Output and help: "Exportieren", "&Drucken" and the items of the menu "&?".
  std::function<void()> OpenExport, OpenPrint, OpenBuiltinFunctionsHelp, OpenOwnFunctionsHelp,
      OpenInfo;
  // The view dialogs of "&Ansicht" and the overlay dialogs of "&Bearbeiten".
  std::function<void()> OpenRegion, OpenDivisions, OpenColors, OpenFineness, OpenLines,
      OpenDifferences, OpenPoints;
  std::int8_t PointPickSlot = 0;

  DrawingSurface* Surface() const { return surface_; }
  QLabel* StatusPanel(int i) const { return panels_[i]; }
  // The note beside the panels: what the last picture left out, or a redraw under way.
  QLabel* StatusNotice() const { return notice_; }
  // Whether a picture is being computed on another thread (the screen shows the last one).
  bool RedrawUnderWay() const { return sampling_ != nullptr; }
  void SetRedrawBudget(std::chrono::milliseconds budget) { redrawBudget_ = budget; }
  QMenu* PopupMenu() const { return popup_; }
  // Client size as the document stores it: surface plus status bar, without the menu bar.
  QSize ClientSize() const;
  void SetClientSize(int width, int height);
  // The client size of a project just loaded: its collected frames were made for that size,
  // so the resize that brings the surface there keeps them.
  void SetLoadedClientSize(int width, int height);
  // The four view check items show the document's switches.
  void ShowViewSwitches();
  // The context menu opens at a screen point (what a right-button release does).
  void OpenPopup(QPoint screen);
  QPoint PopupPoint() const { return popupPoint_; }
  // The graph the popup opened on (within a few pixels), if any.
  std::optional<int> PopupSlot() const { return popupSlot_; }

  // Handlers, named after their controls and events.
  void FormMouseDown(QPoint p);
  void FormMouseMove(QPoint p, Qt::KeyboardModifiers modifiers);
  void FormMouseUp(Qt::MouseButton button, QPoint p);
  void DXDrawClick();
  // True when the key was consumed.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                   bool autoRepeat = false);
  void FormMouseWheelUp(QPoint p, Qt::KeyboardModifiers modifiers);
  void FormMouseWheelDown(QPoint p, Qt::KeyboardModifiers modifiers);
  void MenuItem_ZoomClick(int tag);
  void MenuItem_AdjustMidpointClick(int code);
  void MenuItem_GoToClick();
  void MenuItem_GoToXClick(int slot);
  void MenuItem_ExamineExpressionsClick();
  void MenuItem_NewClick();
  void MenuItem_OpenClick();
  void MenuItem_SaveClick();
  void MenuItem_SaveAsClick();
  void MenuItem_SaveSettingsClick();
  void MenuItem_BreakAtPolesClick();
  void MenuItem_PreviewWhileTypingClick();
  // Files dropped on the window, in the order the system lists them (empty for a non-file).
  void FormDropFiles(const std::vector<std::string>& paths);
  // The Ctrl key hook: confines the pointer and follows the graph while Ctrl is held.
  void CtrlKey(bool pressed);
  void FormResize();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  // "Beispiele": the example projects by title; one whose file is missing is greyed.
  void BuildExamplesMenu(QMenu& file);
  void BuildAnimationMenu();
  void BuildPopup();
  // A menu item that runs a hook set from outside (nothing while it is unset).
  QAction* AddHookItem(QMenu* menu, const char* caption, const char* name,
                       const QKeySequence& shortcut, std::function<void()>& hook);
  void BuildStatusBar();
  void ShowNotice(const std::string& text);
  // Redraws that take long: the samples on another thread, then the picture from them.
  void SampleInBackground();
  void SamplingEnded(BackgroundSampling* sampling);
  void StopSampling();
  void ConnectView();
  void DrawGraph();
  QPoint PopupSurfacePoint() const;

  ProjectDocument& doc_;
  GraphView& view_;
  MessageService& messages_;
  DrawingSurface* surface_ = nullptr;
  std::array<QLabel*, 4> panels_{};
  QLabel* notice_ = nullptr;
  QMenu* popup_ = nullptr;
  QMenu* goTo_ = nullptr;
  std::array<QAction*, kSlotCount> goToItems_{};
  bool NavigationKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);
  std::array<QAction*, 4> viewSwitches_{};
  QAction* breakAtPoles_ = nullptr;
  QAction* previewWhileTyping_ = nullptr;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  TForm13* examineExpressions_ = nullptr;
  ProjectCommands* commands_ = nullptr;
  QPoint popupPoint_;
  std::optional<int> popupSlot_;
  QAction* examineCurve_ = nullptr;
  QSize loadedSurfaceSize_;  // the next resize to this surface size keeps the frames
  bool shownOnce_ = false;
  bool destroying_ = false;
  // A redraw whose samples take longer than this is finished on another thread, the last
  // complete picture staying on screen meanwhile.
  std::chrono::milliseconds redrawBudget_{100};
  std::unique_ptr<BackgroundSampling> sampling_;              // the picture under way
  std::vector<std::unique_ptr<BackgroundSampling>> stopped_;  // superseded, ending
  bool drawTakenSamples_ = false;  // the next draw uses what a sampling took, whatever it costs
  QTimer* samplingProgress_ = nullptr;
};

}  // namespace zw
