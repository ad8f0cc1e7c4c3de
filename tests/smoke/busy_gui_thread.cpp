// The program's windows with a term typed into row a and not yet taken over, whose GUI
// thread then stays busy for 20 s as a long export keeps it: for the test of what a
// termination signal does meanwhile. Prints "busy" once the GUI thread is blocked.
//   busy_gui_thread STATE_FOLDER
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/application.h"
#include "app/termination_signal.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: busy_gui_thread STATE_FOLDER\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  zw::ZeichwerkApplication::Initialise(app);
  const std::string folder = argv[1];
  zw::ZeichwerkApplication program(nullptr, folder + "/Settings.ini", folder);
  zw::EndOnTerminationSignal([&program] { program.Recovery().WriteSnapshot(); });
  program.Document().Functions[0].EntryText = "x^7";
  QTimer::singleShot(300, [] {
    std::puts("busy");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::seconds(20));
  });
  const int status = app.exec();
  zw::ForgetTerminationWork();
  return status;
}
