// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base of everything in the entity table: position, velocity, the four boxes placed
// relative to the position, physics switches, combat state, an owned sprite and an owned
// water-splash emitter.

#include <algorithm>
#include <cstdint>
#include <list>

using BOOL = int;

class GameEngine;
class GSound;
class ParticleSystem;
class Sprite;
class Tile;
class TileMap;
struct AnimationData;

// Whom an attack hurts (attacker) and which attacks hurt (victim).
enum ATTACKTYPE : int32_t { FRIENDLY = 0, ENEMY = 1, ALL = 2, NONE = 3, SHIELD = 4 };

// The way an entity was moving when it struck a tile or a block.
enum DIRECTION : int32_t { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

// 1 when element is in the list, else 0.
template <class T>
int listContains(const std::list<T*>& list, T* element) {
  return std::find(list.begin(), list.end(), element) != list.end() ? 1 : 0;
}

class Entity {
 public:
  BOOL velXMaxOn = 0;
  BOOL velYMaxOn = 0;
  BOOL inWater = 0;
  BOOL lastInWater = 0;
  int lastOnBlockMove = 0;
  GameEngine* gEngine = nullptr;            // must be set before Init
  Sprite* sprite = nullptr;                 // owned
  int drawLayer = -1;                       // -1 automatic, else draw set 0..4
  GSound* wavDead = nullptr;                // not owned
  ParticleSystem* psWaterSplash = nullptr;  // owned
  int PushDelay = 0;
  int PushDelayMax = 0;
  BOOL pushCalled = 0;
  int cx = 0, cy = 0, cw = 0, ch = 0;  // collision box
  int pos = 1;                         // 1 facing right, -1 mirrored
  int lastPos = 1;
  float x = 0, y = 0;
  int w = 0, h = 0;
  float velX = 0, velY = 0;
  float lastVelX = 0, lastVelY = 0;
  float terminalVelX = 0, terminalVelY = 0;
  BOOL velXterminate = 0, velYterminate = 0;
  BOOL grounded = 0;
  BOOL hitable = 0;
  BOOL global = 0;
  char global_loc[256] = {};
  BOOL BlockLike = 0;
  BOOL pushable = 0;
  Entity* collisionEnt = nullptr;  // not owned; cleared when the table destroys that entity
  BOOL ignoreSolids = 0;
  BOOL ignoreGravity = 0;
  BOOL ignoreFriction = 0;
  BOOL flyingType = 0;
  BOOL forceFront = 0;
  BOOL forceBack = 0;
  BOOL onThroughTop = 0;
  BOOL specialAnimation = 0;
  BOOL continueAnimation = 0;
  int hx = 0, hy = 0, hw = 0, hh = 0;  // hit box
  int ax = 0, ay = 0, aw = 0, ah = 0;  // attack box
  int dx = 0, dy = 0, dw = 0, dh = 0;  // defend box
  BOOL defendOn = 0;
  float defendStrength = 0;
  BOOL attackOn = 0;
  int AttackPower = 0;
  ATTACKTYPE AttackType = NONE;
  ATTACKTYPE HitType = NONE;
  float hitVelY = 0;
  float hitVelX = 0;
  int hitTimer = 0;
  int hitTimerMax = 0;
  int HP = 0;
  int MaxHP = 0;
  bool alive = false;
  int mass = 0;
  BOOL attacking = 0;
  BOOL deadBody = 0;
  BOOL talkable = 0;
  // Box data: the boxes as designed for facing right.
  int dax = 0, day = 0, daw = 0, dah = 0;
  int dcx = 0, dcy = 0, dcw = 0, dch = 0;
  int dhx = 0, dhy = 0, dhw = 0, dhh = 0;
  int ddx = 0, ddy = 0, ddw = 0, ddh = 0;
  std::list<Entity*> bList;  // blocks touched this update; not owned

  Entity() = default;
  virtual ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // Defaults of every field; creates the splash emitter, so gEngine must be set.
  void Init();

  // --- virtual slots, in order ---
  virtual void Update(float ScrollX, float ScrollY, TileMap* tMap);
  virtual void Draw(float ScrollX, float ScrollY);
  virtual void HitTile(Tile* tile, DIRECTION direction);
  virtual void HandleCollision(Entity* ent, TileMap* tMap);
  virtual void HandleHit(Entity* ent, TileMap* tMap);
  virtual void OnHit(Entity* ent);
  virtual void OnWhileHitTimer();
  virtual void OnDefend(Entity* ent);
  virtual void VelocityRefresh(TileMap* tMap);
  virtual void OnAttackSuccess(Entity* e);
  virtual void AdjustGravity();
  virtual float FindFriction(TileMap* tMap);
  virtual float FindMaxSpeed(TileMap* tMap);
  virtual void Dead();
  virtual void Push(Entity* e, int dir, TileMap* tMap);
  virtual BOOL isHitMatch(ATTACKTYPE aType);
  virtual BOOL BlockLikeHit(Entity* ent, DIRECTION direction);
  virtual void Interact(Entity* ent);
  virtual void OnTalk();
  // A creature that walked this frame keeps its own speed on a moving block.
  virtual BOOL IsWalking() { return 0; }

  // --- physics (EntityPhysics.cpp) ---
  // radDir in radians with y pointing down.
  void ApplyForce(float force, double radDir);
  void RequestVelocityX(float svelX, float rspeed);
  // Probes the middle row of the collision box; entering water makes the splash.
  BOOL isInWater(TileMap* tMap);
  void JustHitWater(Tile* wTile);

  // --- tiles (TileCollision.cpp) ---
  // Shortens velY, then velX, against impassable tiles; moves by them when updateVel.
  BOOL TileCheck(TileMap* tMap, BOOL updateVel);
  // Standing on a tile up to two pixels below, or touching a block; sets onThroughTop.
  BOOL isGrounded(TileMap* tMap);

  // --- other entities (EntityCollision.cpp) ---
  // This entity's side of every pair: defence, body contact, hits, the blocks underfoot.
  void DetectCollision(TileMap* tMap);
  // Swept hit box against ent's attack box.
  BOOL isHit(Entity* ent);
  BOOL isDefendHit(Entity* ent);
  // Swept collision box against ent's collision box.
  BOOL isCollide(Entity* ent);
  BOOL pointCollide(float sx, float sy);
  BOOL boxCollide(float sx, float sy, float sw, float sh);
  BOOL isDefendingAgainst(Entity* attacker);

  // --- block-like entities (BlockContact.cpp) ---
  // Stops, lands or carries this entity against block-like b, and records b in bList.
  void HandleCollision_Block(Entity* b, TileMap* tMap);

  // --- boxes; each mirrors its x offset about the drawn sprite's centre when facing left ---
  void SetColBox(int sx, int sy, int sw, int sh);
  void SetHitBox(int sx, int sy, int sw, int sh);
  void SetAttBox(int sx, int sy, int sw, int sh);
  void SetDefBox(int sx, int sy, int sw, int sh);
  void CopyBoxValuesToData();
  void CopyBoxValuesToData(Entity* ent);
  // Rebuilds the live boxes from the box data for the current facing. After a turn the
  // position shifts so that the collision box stays where it was in the world.
  void ApplyFacing();

  // --- queries ---
  float GetCenterX();
  float GetCenterY();
  float GetLowY();
  int VelDirX();
  BOOL isFlyingType();
  float distToPlayer();
  float distToEnt(Entity* ent);
  BOOL inBounds();
  BOOL isBlockInWay(DIRECTION dir);
  Tile* GetTile(TileMap* tMap, float px, float py);

  // --- sounds, heard only near the view ---
  void PlaySoundA(GSound* sound);
  void PlaySoundIfNot(GSound* sound);

  // --- one-off animations ---
  void PlayAnimation(AnimationData* aD, BOOL contA, BOOL force);
  void FreezeFrame(int sFrame, int sLayer);
  void StopAnimationContinue();
  BOOL isSpecialAnimationNext();

 protected:
  // Velocities and positions that are not finite become 0, and absurd ones are cut back,
  // so that no sweep or probe loop runs away.
  void SanitizeMotion();

 private:
  int MirrorX(int sx, int sw) const;
  bool NearView() const;
  // Zero mass or box sizes, each reported once per kind and field.
  void CheckZeroValues();
};
