// zeichwerk: the desktop program.
#include <QApplication>

#include "app/application.h"
#include "app/main_window.h"
#include "app/termination_signal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zw::ZeichwerkApplication::Initialise(app);
  zw::ZeichwerkApplication program;
  zw::CloseOnTerminationSignal(&program.MainWindow());
  program.MainWindow().show();
  program.OpenCommandLineProject(app.arguments());
  return app.exec();
}
