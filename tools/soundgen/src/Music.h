// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renders a score to interleaved stereo. The song is one loop: everything that sounds
// past its end (releases, the room) is added back onto its start, so playing it over
// and over has no seam.

#include <vector>

#include "Score.h"

std::vector<float> RenderMusic(const Score& score);

// Seconds of the loop, without the wrapped tail.
double MusicLength(const Score& score);
