#pragma once
// The five sets the frame draw sorts entities into, from the back to the front.

#include <array>
#include <list>

class Entity;

enum DrawSet { kForceBackSet = 0, kBackSet, kMidSet, kFrontSet, kForceFrontSet, kDrawSetCount };

// The set an entity is drawn in, or -1 when it is not drawn at all.
int DrawSetOf(const Entity& e);

// Every entity of the table in its set, each set in reverse table order.
std::array<std::list<Entity*>, kDrawSetCount> SortIntoDrawSets();
