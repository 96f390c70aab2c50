// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the mixer is open (sounds and music are loaded only then), and where they play.

#include "engine/GameEngine.h"

// Bytes the mixer handed to the device since the start; the disk driver writes each.
unsigned long long SoundBytesMixed();

inline bool MixerOpen() { return GameEngine::gEngine && GameEngine::gEngine->audioOpen; }
inline AudioOut* CurrentAudioOut() { return GameEngine::gEngine ? GameEngine::gEngine->audio : nullptr; }
