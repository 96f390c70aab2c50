// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SIGTERM, SIGINT and SIGHUP end the game between frames, with the usual shut-down and the status
// 128 plus the signal. A frame that does not come to an end in time is cut short with that
// status; a second signal ends the game at once with its own.

// Installs the handlers (before the platform, so that it keeps them).
void InstallStopSignals();

// SIGPIPE and SIGXFSZ never end the run; from the start on.
void IgnoreOutputSignals();

// The signal that asked the game to stop, or 0.
int StopSignal();
