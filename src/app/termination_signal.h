#pragma once
class QWidget;

namespace zw {

// SIGTERM and SIGINT close the window as its close box would (through the close query).
void CloseOnTerminationSignal(QWidget* window);

}  // namespace zw
