#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/main_window.h"
#include "app/qt_project_ui.h"
#include "app/settings_commands.h"
#include "dialogs/colors_dialog.h"
#include "dialogs/differences_dialog.h"
#include "dialogs/divisions_dialog.h"
#include "dialogs/examine_expressions_dialog.h"
#include "dialogs/fineness_dialog.h"
#include "dialogs/lines_dialog.h"
#include "dialogs/points_dialog.h"
#include "dialogs/region_dialog.h"
#include "dialogs/functions_window.h"
#include "dialogs/new_project_dialog.h"
#include "platform/user_paths.h"

namespace zw {

void ZeichwerkApplication::Initialise(QApplication& app) {
  app.setApplicationName(QStringLiteral("Zeichwerk"));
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

ZeichwerkApplication::ZeichwerkApplication(MessageService* messages, std::string settingsPath)
    : settingsPath_(settingsPath.empty() ? SettingsFilePath() : std::move(settingsPath)),
      messages_(messages ? messages : &qtMessages_) {
  libraries_.LoadDefault();
  view_ = std::make_unique<GraphView>(doc_, &libraries_);
  form1_ = std::make_unique<TForm1>(doc_, *view_, *messages_);
  qtMessages_.SetParent(form1_.get());
  // The other windows exist once, hidden, in numerical order; the functions window last.
  TForm1* owner = form1_.get();
  EditingDialogs editing;
  editing.Region = new TForm4(doc_, *view_, *messages_, owner);
  editing.Divisions = new TForm5(doc_, *view_, *messages_, owner);
  auto* form6 = new TForm6(doc_, *view_, colors_, owner);
  editing.Colors = form6;
  editing.Fineness = new TForm7(doc_, *view_, owner);
  form8_ = new TForm8(form1_.get());
  form13_ = new TForm13(doc_, form1_.get());
  form1_->SetExamineExpressionsDialog(form13_);
  editing.Lines = new TForm15(doc_, *view_, *messages_, colors_, owner);
  editing.Differences = new TForm17(doc_, *view_, *messages_, colors_, owner);
  editing.Points = new TForm20(doc_, *view_, colors_, owner);
  form1_->SetEditingDialogs(editing);
  form2_ = new TForm2(doc_, *view_, *messages_, form1_.get());
  form6->FunctionColorsChanged = [this] { form2_->ShowDocument(); };
  view_->Hooks.ScalesChanged = [this] { form2_->ShowScales(); };
  form2_->show();

  projectUi_ = std::make_unique<QtProjectUi>(doc_, *form1_, *form2_, *form8_, *view_, *messages_);
  commands_ = std::make_unique<ProjectCommands>(doc_, *projectUi_, settingsPath_);
  settingsCommands_ = std::make_unique<SettingsCommands>(doc_, *form1_, *view_, *projectUi_,
                                                         *messages_, settingsPath_);
  form1_->SetProjectCommands(commands_.get());
  form1_->SavePrompt = [this] { return commands_->CanClose(); };
  form1_->LoadSettings = [this](bool withPosition) { settingsCommands_->Load(withPosition); };
  form1_->SaveSettings = [this] { settingsCommands_->Save(); };
}

void ZeichwerkApplication::OpenCommandLineProject(const QStringList& arguments) {
  if (arguments.size() < 2) return;
  commands_->DropFiles({QFile::encodeName(arguments.at(1)).toStdString()});
}

ZeichwerkApplication::~ZeichwerkApplication() {
  // The windows go first: their hooks point into the commands.
  form1_.reset();
}

}  // namespace zw
