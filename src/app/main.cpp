// zeichwerk: the desktop program.
#include <QApplication>

#include "app/application.h"
#include "app/main_window.h"
#include "app/termination_signal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  zw::ZeichwerkApplication::Initialise(app);
  zw::ZeichwerkApplication program;
  zw::EndOnTerminationSignal([&program] { program.Recovery().WriteNow(); });
  program.MainWindow().show();
  program.OfferRecovery();
  if (!zw::TerminationRequested()) program.OpenCommandLineProject(app.arguments());
  if (zw::TerminationRequested()) return 0;
  return app.exec();
}
