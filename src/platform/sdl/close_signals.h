#pragma once
// SIGINT, SIGTERM and SIGHUP close the game as its window's close button does.

namespace platform {

// Set before SDL starts, so SDL keeps its own handlers out; a signal the caller ignores
// (as nohup does) stays ignored.
void catchCloseSignals();
// Whether one of them has come since the game started.
bool closeSignalReceived();

}  // namespace platform
