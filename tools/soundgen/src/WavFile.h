// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// 16-bit PCM WAV at the game's mixer rate.

#include <string>
#include <vector>

// Samples in -1..1, interleaved when channels > 1. Throws std::runtime_error on a write failure.
void WriteWav(const std::string& path, const std::vector<float>& samples, int channels);

// 16-bit rounding shared by every writer: clamps, so nothing wraps around.
short ToPcm16(float sample);
