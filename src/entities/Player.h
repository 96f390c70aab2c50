#pragma once
// The man the user steers; he lives in slot 0 of the entity table for the whole run.
// His walking, jumping, talking, sheet and sounds come with the creatures he is one of;
// for now he is an entity at a place.

#include "entities/Entity.h"

class Player : public Entity {
 public:
  Player(GameEngine* sEngine, float sx, float sy);
};
