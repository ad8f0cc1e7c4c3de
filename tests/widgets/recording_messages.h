#pragma once
// Message service for tests: records every message and answers questions from a queue.
#include <deque>
#include <string>
#include <vector>

#include "platform/message_service.h"

namespace zw {

struct RecordedMessage {
  std::string Kind;  // "information", "warning", "question"
  std::string Text;
  std::string Caption;
};

class RecordingMessages : public MessageService {
 public:
  void Information(const std::string& text, const std::string& caption) override {
    Messages.push_back({"information", text, caption});
  }
  void Warning(const std::string& text, const std::string& caption) override {
    Messages.push_back({"warning", text, caption});
  }
  QuestionAnswer Question(const std::string& text, const std::string& caption) override {
    Messages.push_back({"question", text, caption});
    if (Answers.empty()) return QuestionAnswer::Cancel;
    const QuestionAnswer answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  // The texts of the messages so far, which are then forgotten.
  std::vector<std::string> TakeTexts() {
    std::vector<std::string> texts;
    for (const RecordedMessage& m : Messages) texts.push_back(m.Text);
    Messages.clear();
    return texts;
  }

  std::vector<RecordedMessage> Messages;
  std::deque<QuestionAnswer> Answers;
};

}  // namespace zw
