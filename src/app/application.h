#pragma once
#include <memory>

#include "document/project_document.h"
#include "engine/function_libraries.h"
#include "platform/qt/qt_message_service.h"
#include "view/graph_view.h"

class QApplication;

namespace zw {

class TForm1;
class TForm2;
class TForm13;

// The running program: the one document, the libraries, the graph view and every window,
// created in the order of the start-up.
class ZeichwerkApplication {
 public:
  // The application's title, the German Qt translation and the decimal point.
  static void Initialise(QApplication& app);

  // Loads the libraries and creates the windows; the functions window shows itself.
  // Without a message service the program's own message boxes are used.
  explicit ZeichwerkApplication(MessageService* messages = nullptr);
  ~ZeichwerkApplication();

  ProjectDocument& Document() { return doc_; }
  GraphView& View() { return *view_; }
  FunctionLibraries& Libraries() { return libraries_; }
  TForm1& MainWindow() { return *form1_; }
  TForm2& FunctionsWindow() { return *form2_; }
  TForm13& ExamineExpressions() { return *form13_; }

 private:
  ProjectDocument doc_;
  FunctionLibraries libraries_;
  QtMessageService qtMessages_;
  MessageService* messages_;
  std::unique_ptr<GraphView> view_;
  std::unique_ptr<TForm1> form1_;
  TForm13* form13_ = nullptr;  // owned by the main window
  TForm2* form2_ = nullptr;    // owned by the main window
};

}  // namespace zw
