// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One-shot animations drawn in the world (explosions, smoke, grass thrown up by a landing).
// They are not entities: they live in one list, updated after the entities and drawn between
// the middle and the front sets, and a level's end clears them.

#include <list>

class GameEngine;
class GImage;
class GSound;
class Sprite;
class TileMap;

using BOOL = int;

enum EFFECTTYPE {
  TILE_EXPLOSION = 0,
  JUMP_LAND_GRASS = 1,
  EXPLOSION1 = 2,  // a still cell that never ends by itself
  SMOKEBLAST = 3,
  SMOKEPUFF = 4,
  EYESHOTEXPLODE = 5,
  BIRDSTER_DASH = 6,
  GRAPEMASH_EXPLODE = 7,
};

class Effect {
 public:
  // World position of the drawn cell's top-left corner. flip mirrors it; scont loops it.
  // The caller hands the effect to Add.
  Effect(GameEngine* gEngine, EFFECTTYPE eType, float sx, float sy, BOOL flip, BOOL scont);
  ~Effect();
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  float x = 0, y = 0;
  Sprite* sprite = nullptr;
  BOOL alive = 1;
  BOOL cont = 0;

  void Update(float ScrollX, float ScrollY);
  // Advances the animation one tick and draws it.
  void Draw(float ScrollX, float ScrollY);

  static GImage* sheet1;
  static GImage* sheet2;
  static GSound* wavTileExplosion;
  static std::list<Effect*> eff;  // owned, newest first

  // Puts e at the front of the list, which owns it from then on.
  static void Add(Effect* e);
  // Updates every effect once in list order and destroys those that ended.
  static void UpdateAll(float ScrollX, float ScrollY);
  static void DrawAll(float ScrollX, float ScrollY);
  // Destroys every effect (a level's end).
  static void CleanUp();
  static void InitData();
  // Ends the run's effect data (tests, shutdown).
  static void FreeData();

  // Two grass puffs either side of (tX, tY), the world point under a creature's feet.
  static void JumpLandGrass(int tX, int tY, TileMap* tMap);
  // Blows the tile at tile coordinates (tX, tY) away, with an explosion and its sound.
  static void DestroyTile(int tX, int tY, TileMap* tMap);
};
