// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small stereo room: parallel damped combs into series all-passes per side, the
// right side's delays a little longer so the two sides differ.

#include <vector>

// Returns interleaved stereo wet signal for a mono send.
std::vector<float> RenderReverb(const std::vector<float>& send, double room, double damp);
