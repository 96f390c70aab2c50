// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The five sets the frame draw sorts entities into, from the back to the front.

#include <array>
#include <vector>

class Entity;

enum DrawSet { kForceBackSet = 0, kBackSet, kMidSet, kFrontSet, kForceFrontSet, kDrawSetCount };

// The set an entity is drawn in, or -1 when it is not drawn at all.
int DrawSetOf(const Entity& e);

using DrawSets = std::array<std::vector<Entity*>, kDrawSetCount>;

// Every entity of the table in its set, each set in reverse table order. The sets are kept
// from frame to frame, so that sorting allocates nothing once they have grown; the next
// call overwrites them.
const DrawSets& SortIntoDrawSets();
