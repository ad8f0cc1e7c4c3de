#pragma once
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/message_service.h"

namespace zw {

// Message boxes shown with QMessageBox over a parent window.
class QtMessageService : public MessageService {
 public:
  explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  void Information(const std::string& text, const std::string& caption) override;
  void Warning(const std::string& text, const std::string& caption) override;
  QuestionAnswer Question(const std::string& text, const std::string& caption) override;
  QuestionAnswer YesNoQuestion(const std::string& text, const std::string& caption) override;

 private:
  QuestionAnswer Ask(const std::string& text, const std::string& caption,
                     QMessageBox::StandardButtons buttons);

  QPointer<QWidget> parent_;
};

}  // namespace zw
