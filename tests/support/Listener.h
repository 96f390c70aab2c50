// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entity the player can talk to; it counts the talks.

#include "entities/Entity.h"

class Listener : public Entity {
 public:
  explicit Listener(GameEngine* e) {
    gEngine = e;
    Init();
    talkable = 1;
  }
  void OnTalk() override { ++talks; }
  int talks = 0;
};
