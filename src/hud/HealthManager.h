// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A health bar: a row of fruit on a vine. Damage comes off the rearmost living fruit first
// and what is left over passes to the one before it; a new fruit goes into the weakest slot.

#include <memory>
#include <vector>

#include "hud/HealthObject.h"

class Sprite;

class HealthManager {
 public:
  static constexpr int kAnimationDelay = 5;

  std::vector<std::unique_ptr<HealthObject>> healthSlot;
  int count = 0;
  std::vector<std::unique_ptr<Sprite>> sprite;  // one a slot
  std::unique_ptr<Sprite> bkg;                  // draws the vine, the header and the footer in turn
  int footOffSet = 0;                           // screen pixels
  int headOffSet = 0;
  int startPosX = 39;  // picture pixels on the vine
  int startPosY = 19;
  int objectW = 19;
  std::unique_ptr<HealthObject> header;
  std::unique_ptr<HealthObject> footer;

  // The vine behind the fruit; while it is not loaded the bar is drawn without it.
  static GImage* bitVine;

  // The sprites draw through GameEngine::gEngine.
  HealthManager(int size, HEALTH_OBJECT_TYPE ht, HEALTH_OBJECT_TYPE sheader, int sheadOffset,
                HEALTH_OBJECT_TYPE sfooter, int sfootOffset);
  ~HealthManager();
  HealthManager(const HealthManager&) = delete;
  HealthManager& operator=(const HealthManager&) = delete;

  // Takes h into the weakest slot when h is stronger, plays its grow animation; the bar owns
  // h either way.
  void AddHealth(HealthObject* h);
  // Nothing happens for damage of 0 or less.
  void TakeDamage(int damage);
  int GetHealthCount() const;
  // Top-left at screen (x, y).
  void Draw(int x, int y);
};
