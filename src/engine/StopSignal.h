#pragma once
// SIGTERM and SIGINT end the game between frames, with the usual shut-down; a frame that
// does not come to an end in time is cut short by the system.

// Installs the handlers (before the platform, so that it keeps them).
void InstallStopSignals();

// The signal that asked the game to stop, or 0.
int StopSignal();
