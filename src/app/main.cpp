// zeichwerk: the desktop program.
#include "app/application.h"
#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/termination_signal.h"
#include "platform/message_service.h"

int main(int argc, char** argv) {
  zw::GuardedApplication app(argc, argv);
  zw::ZeichwerkApplication::Initialise(app);
  zw::ZeichwerkApplication program;
  app.OutOfMemory = [&program] { program.Messages().Warning(zw::kOutOfMemoryText, "Zeichwerk"); };
  zw::EndOnTerminationSignal([&program] { program.Recovery().WriteNow(); });
  program.MainWindow().show();
  program.OfferRecovery();
  if (!zw::TerminationRequested()) program.OpenCommandLineProject(app.arguments());
  if (zw::TerminationRequested()) return 0;
  return app.exec();
}
