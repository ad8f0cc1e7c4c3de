#pragma once
// Message boxes as one small service, so windows can be tested without a modal loop.
// Plain C++: the Qt implementation is QtMessageService, tests supply their own.
#include <string>

namespace zw {

enum class QuestionAnswer { Yes, No, Cancel };

// The caption of the program's refusals of what was typed or chosen in a window.
inline constexpr const char* kInvalidInputCaption = "Ungültige oder unvollständige Angaben";

class MessageService {
 public:
  virtual ~MessageService() = default;
  // Text, caption, the information icon and an OK button.
  virtual void Information(const std::string& text, const std::string& caption) = 0;
  // Text, caption, the warning icon and an OK button.
  virtual void Warning(const std::string& text, const std::string& caption) = 0;
  // Yes / No / Cancel with the question icon, preceded by the question beep.
  virtual QuestionAnswer Question(const std::string& text, const std::string& caption) = 0;
  // "&Ja" / "&Nein" with the question icon; a box closed otherwise gives Cancel. Doubles may
  // answer it as a Question.
  virtual QuestionAnswer YesNoQuestion(const std::string& text, const std::string& caption) {
    return Question(text, caption);
  }
};

}  // namespace zw
