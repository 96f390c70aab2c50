// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture standing in the world, such as a tree: no gravity, no solids, it only cycles
// the frames of its top row.

#include "entities/Entity.h"

class GImage;

class BackEnt : public Entity {
 public:
  // The picture is cut into sframes + 1 columns and slayers + 1 rows; 0 and 0 is a still
  // picture.
  BackEnt(GameEngine* sEngine, GImage* image, float sx, float sy, int sframes, int slayers);
};
