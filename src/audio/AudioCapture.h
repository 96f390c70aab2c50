// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The mix of a headless run written to a file at the game's own pace: after every frame the
// mixer runs for exactly that frame's share of samples (44100 a second at 62.5 frames a
// second) while the game waits, so a fast run writes the same sound as a run in real time.
// The file is raw 16-bit little-endian stereo at 44.1 kHz.

#include <string>

class OutputFile;

namespace AudioCapture {

// The environment that makes SDL's mixer device one the capture can drive; set before the
// sound opens.
void PrepareDriver();
// Starts writing to out once the mixer is open; false with the reason when there is no mixer.
bool Start(OutputFile* out, std::string* error);
// After each frame.
void Frame();
// Writes what is due and lets the file go (before the mixer closes); false when the mixer
// did not keep up. A failed write is the file's own error.
bool Stop(std::string* error);

}  // namespace AudioCapture
