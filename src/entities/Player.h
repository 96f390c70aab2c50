// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The man with the enormous feet whom the user steers. He lives in slot 0 of the entity
// table for the whole run; the keys call his Walk, Jump and Talk every frame.

#include "entities/Creature.h"

class GImage;
class GSound;

class Player : public Creature {
 public:
  BOOL bootsOn = 0;
  int InvinceTimer = 0;  // frames without hits left after being hurt
  int InvinceTimerMax = 0;
  int deathWait = 0;  // frames at HP 0 without the collapse

  // Loaded once at game start and kept for the run.
  static GImage* SpriteSheet;
  static GSound* wavLand;
  static GSound* wavJump;
  static GSound* wavHit;
  static GSound* wavWalk;

  static void InitData();
  // Ends the run's sounds (shutdown, tests); the sheet belongs to the image cache.
  static void FreeData();

  Player(GameEngine* sEngine, float sx, float sy);

  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  void HandleHit(Entity* ent, TileMap* tMap) override;
  void Dead() override;
  void Walk(int dir, BOOL sforceAnimation, float speed) override;
  // The argument is ignored: the player always jumps by the held-jump rule.
  BOOL Jump(BOOL sIgnoreGrounded) override;
  void Landed() override;
  void AdjustAirTime() override;

  // Talks to what he touched last frame, if it is still in the table and listens.
  void Talk();
  // Places him; with moveScroll the camera jumps to show him.
  void MoveTo(float sx, float sy, BOOL moveScroll);
  void GiveBoots();
  // Up again at full health from lying dead (the ending will not leave him so).
  void StandUp();
  void ReadyScene();
};
