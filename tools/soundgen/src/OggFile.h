// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Ogg Vorbis, stereo at the game's mixer rate. The stream serial number is fixed and
// nothing depends on the clock, so the same samples always give the same bytes.

#include <string>
#include <vector>

// Interleaved stereo samples in -1..1. loop marks the whole file as one seamless loop.
void WriteOgg(const std::string& path, const std::vector<float>& stereo, bool loop);
