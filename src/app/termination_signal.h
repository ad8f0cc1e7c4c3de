#pragma once
#include <functional>

namespace zw {

// SIGTERM, SIGHUP and SIGINT end the program. The signal wakes a small thread that runs keep
// at once, whatever the GUI thread is doing (it keeps unsaved work for the next start and
// must be safe on any thread). The event loop then closes every window and modal box and
// ends, so that main returns with status 0. A second signal, or a GUI thread still busy
// after kGraceSeconds, ends the process at once with status 0, but never before keep is done.
void EndOnTerminationSignal(std::function<void()> keep);

// Main is about to return (or was left): keep is no longer run, and waits for a run already
// under way to finish.
void ForgetTerminationWork();

// A termination signal has been handled: main stops instead of going on.
bool TerminationRequested();

}  // namespace zw
