// zeichwerk: the desktop program.
#include <csignal>

#include "app/application.h"
#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/termination_signal.h"
#include "platform/message_service.h"

namespace {

int Run(zw::GuardedApplication& app, zw::ZeichwerkApplication& program) {
  program.MainWindow().show();
  program.OfferRecovery();
  if (!zw::TerminationRequested()) program.OpenCommandLineProject(app.arguments());
  if (zw::TerminationRequested()) return 0;
  return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
  // Beyond a file-size limit a write fails with EFBIG and is reported like a full disk,
  // instead of the signal ending the program with a temporary file left behind.
  std::signal(SIGXFSZ, SIG_IGN);
  zw::GuardedApplication app(argc, argv);
  zw::ZeichwerkApplication::Initialise(app);
  zw::ZeichwerkApplication program;
  app.OutOfMemory = [&program] { program.Messages().Warning(zw::kOutOfMemoryText, "Zeichwerk"); };
  zw::EndOnTerminationSignal([&program] { program.Recovery().WriteSnapshot(); });
  const int status = Run(app, program);
  zw::ForgetTerminationWork();
  return status;
}
