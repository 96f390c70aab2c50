// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether the mixer is open. Sounds and music made or played without it stay silent.

#include "engine/GameEngine.h"

inline bool MixerOpen() { return GameEngine::gEngine && GameEngine::gEngine->audioOpen; }
