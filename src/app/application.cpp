#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

#include "app/main_window.h"
#include "dialogs/examine_expressions_dialog.h"
#include "dialogs/functions_window.h"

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

ZeichwerkApplication::ZeichwerkApplication(MessageService* messages)
    : messages_(messages ? messages : &qtMessages_) {
  libraries_.LoadDefault();
  view_ = std::make_unique<GraphView>(doc_, &libraries_);
  form1_ = std::make_unique<TForm1>(doc_, *view_, *messages_);
  qtMessages_.SetParent(form1_.get());
  // The other windows exist once, hidden, in numerical order; the functions window last.
  form13_ = new TForm13(doc_, form1_.get());
  form1_->SetExamineExpressionsDialog(form13_);
  form2_ = new TForm2(doc_, *view_, *messages_, form1_.get());
  view_->Hooks.ScalesChanged = [this] { form2_->ShowScales(); };
  form2_->show();
  // Settings.ini, the save prompt and project files come with the persistence:
  // form1_->LoadSettings, form1_->SavePrompt.
}

ZeichwerkApplication::~ZeichwerkApplication() = default;

}  // namespace zw
