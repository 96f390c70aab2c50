// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bare entity that can be pinned in place.

#include "entities/Entity.h"

class EntElement : public Entity {
 public:
  void Init() { Entity::Init(); }
  // No speed at all: the speed limits hold it still and gravity adds nothing.
  void SetImmobile();
};
