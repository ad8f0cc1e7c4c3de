#include "platform/qt/qt_message_service.h"

#include <QApplication>
#include <QMessageBox>

namespace zw {

namespace {

QMessageBox::StandardButton Show(QWidget* parent, QMessageBox::Icon icon, const std::string& text,
                                 const std::string& caption, QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton) {
  QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text), buttons,
                  parent);
  box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

}  // namespace

void QtMessageService::Information(const std::string& text, const std::string& caption) {
  Show(parent_, QMessageBox::Information, text, caption, QMessageBox::Ok, QMessageBox::Ok);
}

void QtMessageService::Warning(const std::string& text, const std::string& caption) {
  Show(parent_, QMessageBox::Warning, text, caption, QMessageBox::Ok, QMessageBox::Ok);
}

QuestionAnswer QtMessageService::Question(const std::string& text, const std::string& caption) {
  return Ask(text, caption, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
}

QuestionAnswer QtMessageService::YesNoQuestion(const std::string& text,
                                               const std::string& caption) {
  return Ask(text, caption, QMessageBox::Yes | QMessageBox::No);
}

QuestionAnswer QtMessageService::Ask(const std::string& text, const std::string& caption,
                                     QMessageBox::StandardButtons buttons) {
  QApplication::beep();
  // A box closed without an answer (the program being ended) counts as Cancel.
  switch (Show(parent_, QMessageBox::Question, text, caption, buttons, QMessageBox::Yes)) {
    case QMessageBox::Yes: return QuestionAnswer::Yes;
    case QMessageBox::No: return QuestionAnswer::No;
    default: return QuestionAnswer::Cancel;
  }
}

}  // namespace zw
