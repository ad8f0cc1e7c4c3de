#include "app/application.h"
#include "app/undo_commands.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <clocale>
#include <filesystem>

#include "animation/windows/animation_editor_dialog.h"
#include "animation/windows/animations_window.h"
#include "animation/windows/collection_dialog.h"
#include "animation/windows/constant_values_window.h"
#include "app/about_box.h"
#include "app/help_windows.h"
#include "app/main_window.h"
#include "app/qt_project_ui.h"
#include "app/settings_commands.h"
#include "app/termination_signal.h"
#include "view/windows/colors_dialog.h"
#include "view/windows/differences_dialog.h"
#include "view/windows/divisions_dialog.h"
#include "view/windows/examine_expressions_dialog.h"
#include "view/windows/fineness_dialog.h"
#include "functions/windows/function_properties_dialog.h"
#include "view/windows/lines_dialog.h"
#include "view/windows/points_dialog.h"
#include "view/windows/region_dialog.h"
#include "widgets/field_leave_filter.h"
#include "functions/windows/functions_window.h"
#include "project/windows/new_project_dialog.h"
#include "output/windows/export_dialog.h"
#include "output/windows/print_dialog.h"
#include "platform/qt/printer.h"
#include "project/project_commands.h"
#include "platform/user_paths.h"
#include "tools/windows/comments_window.h"
#include "tools/windows/comment_editor.h"
#include "tools/windows/curve_examination_window.h"
#include "tools/windows/derive_function_dialog.h"
#include "tools/windows/value_table_window.h"

namespace zw {

void ZeichwerkApplication::Initialise(QApplication& app) {
  app.setApplicationName(QStringLiteral("Zeichwerk"));
  // The installed theme icon where there is one (the desktop's menu shows that one too).
  app.setWindowIcon(QIcon::fromTheme(QStringLiteral("zeichwerk"),
                                     QIcon(QStringLiteral(":/icons/zeichwerk.svg"))));
  app.setDesktopFileName(QStringLiteral("zeichwerk"));
  auto* qtTranslation = new QTranslator(&app);
  if (qtTranslation->load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(qtTranslation);
  }
  // Numbers are written and read with "." whatever the user's locale says; QApplication
  // has just applied the environment's locale to the C library.
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
}

namespace {

constexpr const char* kRecoveryQuestion =
    "Es wurde ein nicht gespeichertes Projekt gefunden. Möchten Sie es wiederherstellen?";
constexpr const char* kRecoveryCaption = "Wiederherstellung";
// Where "Nein" puts the work it was offered, and how many of those stay.
constexpr const char* kDiscardedFolder = "discarded";
constexpr std::size_t kDiscardedKept = 5;
constexpr int kRecoveryPollMs = 1000;
constexpr const char* kNoRecoveryText =
    "Ungesicherte Arbeit kann nicht vorsorglich gespeichert werden: ";

}  // namespace

ZeichwerkApplication::ZeichwerkApplication(MessageService* messages, std::string settingsPath,
                                           std::string recoveryDirectory)
    : settingsPath_(settingsPath.empty() ? SettingsFilePath() : std::move(settingsPath)),
      messages_(messages ? messages : &qtMessages_) {
  recovery_ = std::make_unique<RecoveryKeeper>(
      doc_, recoveryDirectory.empty() ? RecoveryDirectory() : recoveryDirectory);
  libraries_.LoadDefault();
  view_ = std::make_unique<GraphView>(doc_, &libraries_);
  form1_ = std::make_unique<TForm1>(doc_, *view_, *messages_);
  qtMessages_.SetParent(form1_.get());
  // A library file that is there but does not load is told once; the program goes on
  // without it.
  for (const std::string& error : libraries_.LoadErrors())
    messages_->Warning(error, kApplicationTitle);
  // The other windows exist once, hidden, in numerical order; the functions window last.
  TForm1* owner = form1_.get();
  auto* form4 = new TForm4(doc_, *view_, *messages_, owner);
  owner->OpenRegion = [form4] { form4->exec(); };
  form4->NameStep = [this](const std::string& name) {
    if (undo_) undo_->NameNextStep(name);
  };
  auto* form5 = new TForm5(doc_, *view_, *messages_, owner);
  owner->OpenDivisions = [form5] { form5->exec(); };
  auto* form6 = new TForm6(doc_, *view_, colors_, owner);
  owner->OpenColors = [form6] { form6->exec(); };
  auto* form7 = new TForm7(doc_, *view_, owner);
  owner->OpenFineness = [form7] { form7->exec(); };
  form8_ = new TForm8(form1_.get());
  form9_ = new TForm9(*view_, *messages_, form1_.get());
  form1_->OpenExport = [this] { form9_->exec(); };
  form10_ = new TForm10(*view_, ProgramPrinter(), *messages_, form1_.get());
  form1_->OpenPrint = [this] { form10_->exec(); };
  form11_ = new TForm11(form1_.get());
  form1_->OpenOwnFunctionsHelp = [this] { form11_->exec(); };
  form12_ = new TForm12(doc_, &libraries_, *messages_, form1_.get());
  form12_->MainCaption = [this] { return form1_->windowTitle().toStdString(); };
  form1_->OpenValueTable = [this] {
    form12_->show();
    form12_->raise();
  };
  curveExamination_ = new CurveExaminationWindow(doc_, *view_, &libraries_, *messages_, form1_.get());
  form1_->OpenCurveExamination = [this] { curveExamination_->Open(std::nullopt); };
  form1_->ExamineCurve = [this](int slot) { curveExamination_->Open(slot); };
  form13_ = new TForm13(doc_, form1_.get());
  form1_->SetExamineExpressionsDialog(form13_);
  auto* form15 = new TForm15(doc_, *view_, *messages_, colors_, owner);
  owner->OpenLines = [form15] { form15->exec(); };
  form16_ = new TForm16(doc_, *view_, &libraries_, *messages_, form1_->PointPickSlot, form1_.get());
  form16_->PointerPosition = [this] { return form1_->Surface()->mapFromGlobal(QCursor::pos()); };
  form1_->OpenDeriveFunction = [this] { form16_->exec(); };
  auto* form17 = new TForm17(doc_, *view_, *messages_, colors_, owner);
  owner->OpenDifferences = [form17] { form17->exec(); };
  form18_ = new TForm18(form1_.get());
  form1_->OpenBuiltinFunctionsHelp = [this] { form18_->exec(); };
  auto* form20 = new TForm20(doc_, *view_, colors_, owner);
  owner->OpenPoints = [form20] { form20->exec(); };
  form25_ = new TForm25(doc_, *messages_, form1_.get());
  // The recovery file keeps what is typed in an open comment editor (a SIGTERM included).
  recovery_->AddPendingWork = [this](ProjectDocument& copy) { form25_->AddPendingWork(copy); };
  form25_->PendingWorkChanged = [this] { recovery_->NoteChange(); };
  form1_->ToggleComments = [this] { form25_->setVisible(!form25_->isVisible()); };
  form1_->CommentsVisible = [this] { return form25_->isVisible(); };
  CreateAnimationWindows();
  form2_ = new TForm2(doc_, *view_, *messages_, form1_.get());
  // The function properties open over the functions window, whose rows they edit.
  auto* form3 = new TForm3(doc_, *view_, *messages_, colors_, *form2_);
  form2_->OpenProperties = [form3](int slot) { form3->Open(slot); };
  form2_->OpenComment = [this](const std::string& key, const std::string& caption) {
    form25_->OpenComment(key, caption, true);
  };
  view_->Hooks.ScalesChanged = [this] { form2_->ShowScales(); };
  view_->Hooks.Drawn = [this] { form2_->GraphDrawn(); };
  form2_->show();
  info_ = new TInfo(form1_.get());
  form1_->OpenInfo = [this] { info_->exec(); };
  form21_->SetLockedWindows({form1_.get(), form2_});
  form21_->CommitPendingEdits = [this] { return form2_->CommitPendingTerms(); };

  projectUi_ = std::make_unique<QtProjectUi>(doc_, *form1_, *form2_, *form8_, *view_, *messages_);
  projectUi_->ToolsDocumentLoaded = [this] {
    recovery_->NoteChange();
    form12_->ShowDocument();
    form25_->ShowDocument();
  };
  projectUi_->ToolsCloseCommentEditors = [this] { form25_->CloseEditors(); };
  projectUi_->ToolsSettleOpenWork = [this] { return form25_->SettleEditors(); };
  commands_ = std::make_unique<ProjectCommands>(doc_, *projectUi_, settingsPath_);
  settingsCommands_ = std::make_unique<SettingsCommands>(doc_, *form1_, *view_, *projectUi_,
                                                         *messages_, settingsPath_);
  form1_->SetProjectCommands(commands_.get());
  // A clean exit leaves no recovery file behind. During playback the main window takes no
  // input, and its close box is refused like the toolbar's.
  form1_->SavePrompt = [this] {
    if (form21_ && form21_->InPlayback()) return false;
    if (!commands_->CanClose()) return false;
    recovery_->Discard();
    return true;
  };
  projectUi_->DiscardRecoveryFile = [this] { recovery_->Discard(); };
  auto* recoveryTimer = new QTimer(form1_.get());
  QObject::connect(recoveryTimer, &QTimer::timeout, recoveryTimer, [this] { recovery_->Poll(); });
  recoveryTimer->start(kRecoveryPollMs);
  // What a signal keeps follows every change the event loop has finished.
  if (QAbstractEventDispatcher* dispatcher =
          QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, recoveryTimer,
                     [this] { recovery_->Refresh(); });
  recovery_->ReportFailure = [this](const std::string& reason) {
    messages_->Warning(kNoRecoveryText + reason, kApplicationTitle);
  };
  form1_->LoadSettings = [this](bool withPosition) { settingsCommands_->Load(withPosition); };
  form1_->SaveSettings = [this] { settingsCommands_->Save(); };
  form1_->KeepOption = [this](ProgramOption option, bool on) {
    settingsCommands_->SaveOption(option, on);
  };

  undo_ = new UndoCommands(doc_, *view_, *commands_, settingsPath_, form1_.get());
  undo_->Changed = [this] {
    form1_->ShowUndoItems(undo_->UndoText(), undo_->History().CanUndo(), undo_->RedoText(),
                          undo_->History().CanRedo());
  };
  undo_->ShowError = [this](const std::string& text) { projectUi_->ShowError(text); };
  form1_->UndoRequested = [this] { undo_->Undo(); };
  form1_->RedoRequested = [this] { undo_->Redo(); };
  projectUi_->ClearHistory = [this] { undo_->Reset(); };
}

void ZeichwerkApplication::CreateAnimationWindows() {
  form22_ = new TForm22(doc_, *view_, *messages_, form1_.get());
  form23_ = new TForm23(form1_.get());
  form24_ = std::make_unique<TForm24>();
  form21_ = std::make_unique<TForm21>(doc_, *view_, &libraries_, *messages_, *form1_->Surface(),
                                      *form22_, *form23_, *form24_);
  form1_->AnimationsWindowVisible = [this] { return form21_->isVisible(); };
  form1_->ToggleAnimationsWindow = [this] { form21_->setVisible(!form21_->isVisible()); };
  form21_->OpenComment = [this](const std::string& key, const std::string& caption) {
    form25_->OpenComment(key, caption, false);
  };
  form21_->CloseValueTable = [this] { form12_->close(); };
  // A comment typed while frames are shown would discard them.
  form21_->PlaybackModeChanged = [this](bool playing) {
    form25_->setEnabled(!playing);
    for (QWidget* editor : form25_->Editors()) editor->setEnabled(!playing);
  };
}

void ZeichwerkApplication::OfferRecovery() {
  const std::optional<RecoveryFile> left = recovery_->LeftBehind();
  if (!left) return;
  const QuestionAnswer answer = messages_->YesNoQuestion(kRecoveryQuestion, kRecoveryCaption);
  if (TerminationRequested() || answer == QuestionAnswer::Cancel) return;  // kept for next time
  if (answer == QuestionAnswer::No) {
    // Set aside, not deleted: a wrong click is not final.
    left->MoveAside(
        (std::filesystem::path(left->ProjectPath()).parent_path() / kDiscardedFolder).string(),
        kDiscardedKept);
    return;
  }
  // This run looks after the work from now on; a file that cannot be read is reported once
  // and not offered again.
  const RecoveryFile& own = recovery_->File();
  if (!own.TakeOver(*left) || !commands_->Recover(own)) recovery_->Discard();
}

void ZeichwerkApplication::OpenCommandLineProject(const QStringList& arguments) {
  if (arguments.size() < 2) return;
  commands_->OpenCommandLine(QFile::encodeName(arguments.at(1)).toStdString());
}

ZeichwerkApplication::~ZeichwerkApplication() {
  // The editors go with the windows: the recovery file no longer asks them.
  recovery_->AddPendingWork = nullptr;
  form25_->PendingWorkChanged = nullptr;
  // A typed field that has the focus is left while the windows go: nothing is taken then.
  FieldLeaveFilter::RemoveFrom(form1_.get());
  FieldLeaveFilter::RemoveFrom(form21_.get());
  FieldLeaveFilter::RemoveFrom(form24_.get());
  // The windows go first: their hooks point into the commands. The animations window draws
  // on the main window's surface.
  form21_.reset();
  form24_.reset();
  form1_.reset();
}

}  // namespace zw
