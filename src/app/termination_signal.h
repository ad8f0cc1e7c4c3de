#pragma once
#include <functional>

namespace zw {

// SIGTERM, SIGHUP and SIGINT end the program from the event loop: prepare runs first (it keeps
// unsaved work for the next start, no question is asked), then every window and modal box
// closes and the event loops end, so that main returns with status 0. A second signal ends
// the process at once.
void EndOnTerminationSignal(std::function<void()> prepare);

// A termination signal has been handled: main stops instead of going on.
bool TerminationRequested();

}  // namespace zw
