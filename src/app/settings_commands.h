#pragma once
// Settings.ini in the windows: reading it at the main window's first show and the command
// "Aktuelle Ansicht als Standardeinstellung speichern".
#include <string>

#include "document/project_document.h"
#include "persistence/settings_file.h"
#include "platform/message_service.h"
#include "view/graph_view.h"

namespace zw {

class QtProjectUi;
class TForm1;

class SettingsCommands {
 public:
  SettingsCommands(ProjectDocument& doc, TForm1& form1, GraphView& view, QtProjectUi& ui,
                   MessageService& messages, std::string settingsPath);

  // Resets the display part from the file and shows it; withPosition also places the window.
  void Load(bool withPosition);
  // Writes the current display settings and confirms; a write error is shown instead.
  void Save();
  // Keeps one of the program's options; a write error is shown.
  void SaveOption(ProgramOption option, bool on);

 private:
  ProjectDocument& doc_;
  TForm1& form1_;
  GraphView& view_;
  QtProjectUi& ui_;
  MessageService& messages_;
  std::string settingsPath_;
};

}  // namespace zw
