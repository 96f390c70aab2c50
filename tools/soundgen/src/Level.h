// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Levelling helpers shared by effects and music.

#include <cstddef>
#include <vector>

// Scales so the loudest sample sits at peakDb (dB below full scale). Silence stays silent.
void NormalisePeak(std::vector<float>& samples, double peakDb);

// Ramps the first and last 'count' samples (every 'stride'-th sample belongs to one channel).
void FadeEdges(std::vector<float>& samples, size_t count, size_t stride = 1);
