#pragma once
// What the tests of the editing dialogs share: a document with a graph view whose redraws
// are counted, the recording message service, a colour dialog answered from a queue, and
// finding and typing into controls by their names.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <optional>
#include <ostream>
#include <vector>

#include "persistence/project_file.h"
#include "recording_messages.h"
#include "scripted_colors.h"
#include "view/graph_view.h"

// Failures show texts, not UTF-16 code units.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace zw {

class DialogTest : public ::testing::Test {
 protected:
  DialogTest() : view_(doc_, nullptr) {
    view_.SetSurfaceSize(600, 581);
    view_.Hooks.Redraw = [this] { ++redraws_; };
  }

  template <typename T>
  static T* Find(const QWidget& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  // Types the text over the field's content, as a user does.
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    if (text.isEmpty())
      QTest::keyClick(field, Qt::Key_Delete);
    else
      QTest::keyClicks(field, text);
  }
  std::vector<std::uint8_t> Bytes() const { return SaveProjectBytes(doc_); }
  // The one message recorded since the last call, as kind, text and caption.
  RecordedMessage TakeMessage() {
    EXPECT_EQ(messages_.Messages.size(), 1u);
    RecordedMessage last =
        messages_.Messages.empty() ? RecordedMessage{} : messages_.Messages.back();
    messages_.Messages.clear();
    return last;
  }

  ProjectDocument doc_;
  GraphView view_;
  RecordingMessages messages_;
  ScriptedColors colors_;
  int redraws_ = 0;
};

}  // namespace zw
