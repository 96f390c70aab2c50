// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the mixer is open (sounds and music are loaded only then), and where they play.

#include "engine/GameEngine.h"

inline bool MixerOpen() { return GameEngine::gEngine && GameEngine::gEngine->audioOpen; }
inline AudioOut* CurrentAudioOut() { return GameEngine::gEngine ? GameEngine::gEngine->audio : nullptr; }
