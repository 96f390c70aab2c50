// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The machine at the end of the city: it hops after the player, shakes the ground when it
// lands and calls in a robot every 200 frames. Only a robot's blast hurts it; at 0 HP it
// freezes and the ending begins.

#include <memory>

#include "enemies/Enemy.h"

class GImage;
class GSound;
class HealthManager;

class GrapeMasher : public Enemy {
 public:
  static constexpr int kMaxHP = 6;
  static constexpr int kRobotDelayMax = 200;
  // The tint while hurt.
  static constexpr int kNoTint = 0, kRedTint = 1, kYellowTint = 2;

  BOOL lastGrounded = 1;  // grounded at the end of the previous decision, to see landings
  BOOL sceneCalled = 0;   // the ending has been started
  int drawColor = kNoTint;
  int robotDelayMax = kRobotDelayMax;
  int robotDelay = 0;  // frames until the next robot is called

  static GImage* SpriteSheet;
  static GSound* wavLand;
  static GSound* wavJumpL;

  static void InitData();
  // Ends the run's sounds (shutdown, tests); the sheet belongs to the image cache.
  static void FreeData();

  GrapeMasher(GameEngine* sEngine, float sx, float sy);
  ~GrapeMasher() override;

  void Draw(float ScrollX, float ScrollY) override;
  void HandleHit(Entity* ent, TileMap* tMap) override;
  void OnWhileHitTimer() override;
  void Dead() override;
  void AI() override;

  // Its health on the HUD from its first move of the fight until it is beaten.
  static constexpr int kBarX = 312, kBarY = 8;
  HealthManager* Bar() const { return bar.get(); }

 private:
  void ShowBar();
  void DropBar();
  void DrawNameplate(float ScrollX, float ScrollY);
  void Land();
  void Hop(Entity* player);
  void Face(Entity* player);
  void CallRobot(Entity* player);

  std::unique_ptr<HealthManager> bar;
};
