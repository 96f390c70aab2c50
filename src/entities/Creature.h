// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Something that walks, jumps, idles, pushes, attacks and dies with animations: the player
// and every enemy. Its controller (keys or an AI) calls Walk, Jump and Attack before its
// Update, once per frame while the control is held. Which animation shows follows from
// flags each frame: a one-off animation, then an attack, then walk or push, idle on the
// ground, and the air poses while airborne.

#include "entities/Entity.h"
#include "graphics/Sprite.h"

class Creature : public Entity {
 public:
  float walkAcc = 0;  // speed added per walking frame; also scales pushing
  AnimationData aIdle{};
  AnimationData aIdle2{};  // long idle
  AnimationData aWalk{};
  AnimationData aJump{};     // rising
  AnimationData aJumpDec{};  // falling
  AnimationData aPush{};
  AnimationData aAttack{};
  AnimationData aDead{};
  BOOL holdJump = 0;  // the jump keeps its upward speed while held, up to jumpAccTimeMax frames
  float jumpStrength = 0;
  BOOL canPush = 0;
  BOOL walking = 0;  // Walk ran this frame
  BOOL pushing = 0;  // the push pose is showing
  float walkMaxVelX = 0;
  float walkMaxVelY = 0;
  BOOL idleing = 0;     // Idle ran this frame
  int jumpCount = 0;    // jumps since the last landing; a fall counts as one
  BOOL jumpLetOff = 0;  // the jump control was let go since the last landing
  BOOL tryJump = 0;     // Jump was called this frame
  int lastJumpAccTime = 0;
  int jumpAccTime = 0;  // boosted frames used by the current jump
  BOOL attemptJump = 0;
  int attemptedJumpTimer = 0;  // countdown after a refused jump; -1 when none is pending
  int attemptedJumpTimerMax = 0;
  int idle2Timer = 0;
  int idle2TimerMax = 0;
  BOOL useIdle2 = 0;
  int jumpAccTimeMax = 0;
  int pushDelay = 0;  // frames the push pose stays after the last push
  float strength = 0;

  Creature() = default;

  // Entity defaults, then the creature's.
  void Init();

  void Update(float ScrollX, float ScrollY, TileMap* tMap) override;
  void HandleCollision(Entity* ent, TileMap* tMap) override;
  void Dead() override;
  void Push(Entity* e, int dir, TileMap* tMap) override;
  BOOL IsWalking() override { return walking; }

  // dir -1 left, 1 right, 0 nothing; speed 0 means walkMaxVelX.
  virtual void Walk(int dir, BOOL sforceAnimation, float speed);
  // TRUE when the upward speed was applied.
  virtual BOOL Jump(BOOL sIgnoreGrounded);
  // Every frame the creature stands.
  virtual void Landed();
  virtual void Idle();
  virtual void Attack();
  virtual BOOL IdleCheck();
  virtual BOOL AirAnimationCheck();
  // Ends the boost of the current jump in a frame that did not use it.
  virtual void AdjustAirTime();

  void WalkY(int dir);
  // TRUE for the frames right after a refused jump attempt.
  BOOL AttemptedJump();
  void AirAnimation();
  // Grass thrown up by a hard landing on a grassland tile.
  void ActivateLandEffect(Tile* t);

 private:
  // The velocity rule of walking, for either axis.
  void Accelerate(float* vel, int dir, float speed, BOOL capOn) const;
  // A new animation row starts from its first frame.
  void RestartIfOtherRow(const AnimationData& anim);
};

// TRUE when str1 begins with str2 (case-sensitive).
BOOL MatchFirstChars(const char* str1, const char* str2);

// Scripted scenes freeze decisions and change idling. Until scenes exist, none ever runs.
bool SceneRunning();
