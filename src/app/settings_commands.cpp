#include "app/settings_commands.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/main_window.h"
#include "app/qt_project_ui.h"
#include "persistence/settings_file.h"

namespace zw {

SettingsCommands::SettingsCommands(ProjectDocument& doc, TForm1& form1, GraphView& view,
                                   QtProjectUi& ui, MessageService& messages,
                                   std::string settingsPath)
    : doc_(doc),
      form1_(form1),
      view_(view),
      ui_(ui),
      messages_(messages),
      settingsPath_(std::move(settingsPath)) {}

void SettingsCommands::Load(bool withPosition) {
  ScreenMetrics screen;
  if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    screen.ScreenWidth = primary->geometry().width();
    screen.ScreenHeight = primary->geometry().height();
  }
  // What the frame and the menu bar add to the client size.
  const QSize client = form1_.ClientSize();
  screen.FrameExtraWidth = form1_.frameGeometry().width() - client.width();
  screen.FrameExtraHeight = form1_.frameGeometry().height() - client.height();

  // The redraw of a centred origin waits for the windows to show the settings.
  const ChangeHub::Action load(doc_.Changes);
  LoadSettings(doc_, withPosition, settingsPath_, screen);
  if (withPosition) form1_.move(doc_.View.WindowLeft, doc_.View.WindowTop);
  ui_.ShowDisplaySettings();
}

void SettingsCommands::Save() {
  try {
    SaveSettings(doc_, settingsPath_);
  } catch (const FileError& error) {
    ui_.ShowError(error.what());
    return;
  }
  messages_.Information(kSettingsSavedText, kSettingsSavedCaption);
}

void SettingsCommands::SaveOption(ProgramOption option, bool on) {
  try {
    SaveProgramOption(option, on, settingsPath_);
  } catch (const FileError& error) {
    ui_.ShowError(error.what());
  }
}

}  // namespace zw
