// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Effect.h"

#include "audio/GSound.h"
#include "enemies/Robot.h"
#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "world/Tile.h"
#include "world/TileMap.h"

namespace {

// Plays short animations in the world from a shared list that owns them. The constructor sets up a
// sprite from the kLooks row for its kind, and Add hands the effect to the list. Drawing advances
// the animation while UpdateAll only checks whether it has finished, so both must run each frame
// for an effect to end. InitData must load the sheets before effects are made.
constexpr const char* kSheet1 = "data/fx/effectsSheet1.png";
constexpr const char* kSheet2 = "data/fx/effectsSheet2.png";
constexpr const char* kTileExplosionSound = "data/FX/tileExplosion.wav";

enum class Sheet { One, Two, Robot };

struct Look {
  Sheet sheet;
  int cellW, cellH;
  int row;
  int lastFrame;
  int delay;
  // When false, the constructor reads no other field of the row and the sprite keeps its first
  // cell.
  bool animates;
};

// By EFFECTTYPE.
constexpr Look kLooks[] = {
    {Sheet::One, 32, 32, 0, 7, 5, true},    // TILE_EXPLOSION
    {Sheet::One, 32, 32, 1, 6, 2, true},    // JUMP_LAND_GRASS
    {Sheet::One, 32, 32, 0, 0, 0, false},   // EXPLOSION1
    {Sheet::One, 32, 32, 2, 7, 2, true},    // SMOKEBLAST
    {Sheet::One, 32, 32, 3, 3, 3, true},    // SMOKEPUFF
    {Sheet::One, 32, 32, 4, 2, 3, true},    // EYESHOTEXPLODE
    {Sheet::Two, 64, 32, 0, 7, 3, true},    // BIRDSTER_DASH
    {Sheet::Robot, 64, 64, 3, 7, 5, true},  // GRAPEMASH_EXPLODE
};
// Bounds the lookup in the constructor, so a new kind needs its row in kLooks at the index of its
// enum value.
constexpr int kLookCount = static_cast<int>(sizeof kLooks / sizeof kLooks[0]);

// A puff is 64 pixels tall and sits on the feet, centred this far to either side.
constexpr int kPuffHalfWidth = 32;
constexpr int kPuffHeight = 64;
constexpr int kPuffSpread = 40;

// The sheet is looked up at the time of use because the static pointers are null until InitData;
// image pointers stored in kLooks itself would stay null.
GImage* SheetImage(Sheet s) {
  switch (s) {
    case Sheet::One: return Effect::sheet1;
    case Sheet::Two: return Effect::sheet2;
    case Sheet::Robot: return Robot::SpriteSheet;
  }
  return nullptr;
}

}  // namespace

GImage* Effect::sheet1 = nullptr;
GImage* Effect::sheet2 = nullptr;
GSound* Effect::wavTileExplosion = nullptr;
std::list<Effect*> Effect::eff;

Effect::Effect(GameEngine* gEngine, EFFECTTYPE eType, float sx, float sy, BOOL flip, BOOL scont)
    : x(sx), y(sy), alive(1), cont(scont) {
  sprite = new Sprite(gEngine, sheet1, x, y, 32, 32, 0, 0);
  sprite->pos = 1;
  // An unknown kind, which a file may give outside the enum's names, stays the still first
  // cell, like EXPLOSION1.
  const int kind = static_cast<int>(eType);
  if (kind >= 0 && kind < kLookCount && kLooks[kind].animates) {
    const Look& look = kLooks[kind];
    // The sprite was made on sheet1 with 32 by 32 cells, so only kinds on another sheet need a new
    // image and cell size.
    if (look.sheet != Sheet::One) sprite->LoadImageA(SheetImage(look.sheet), look.cellW, look.cellH, 0, 0);
    sprite->NumFrames = look.lastFrame;
    sprite->CurLayer = look.row;
    sprite->AnimationDelay = look.delay;
    sprite->SetAnimationOn();
  }
  if (flip) sprite->pos = -1;
}

Effect::~Effect() { delete sprite; }

void Effect::Update(float, float) {
  // A looping effect is never ended here; it stays until CleanUp.
  if (sprite->isAnimationFinished() && !cont) alive = 0;
}

void Effect::Draw(float ScrollX, float ScrollY) {
  // The sprite works in screen coordinates, while x and y stay in the world.
  sprite->x = x - ScrollX;
  sprite->y = y - ScrollY;
  sprite->Update();
}

void Effect::Add(Effect* e) {
  if (e) eff.push_front(e);
}

void Effect::UpdateAll(float ScrollX, float ScrollY) {
  for (auto it = eff.begin(); it != eff.end();) {
    Effect* e = *it;
    e->Update(ScrollX, ScrollY);
    if (e->alive) {
      ++it;
    } else {
      delete e;
      // erase returns the next element, so this branch must not advance the iterator as well.
      it = eff.erase(it);
    }
  }
}

void Effect::DrawAll(float ScrollX, float ScrollY) {
  // The list runs newest first, so the oldest effect is drawn last.
  for (Effect* e : eff) e->Draw(ScrollX, ScrollY);
}

void Effect::CleanUp() {
  for (Effect* e : eff) delete e;
  eff.clear();
}

void Effect::InitData() {
  sheet1 = GImage::CreateNew(kSheet1);
  sheet2 = GImage::CreateNew(kSheet2);
  // Frees the sound of an earlier InitData, so a repeated call does not leak it.
  delete wavTileExplosion;
  wavTileExplosion = new GSound(kTileExplosionSound);
  CleanUp();
}

void Effect::FreeData() {
  CleanUp();
  delete wavTileExplosion;
  wavTileExplosion = nullptr;
  sheet1 = nullptr;
  sheet2 = nullptr;
}

void Effect::JumpLandGrass(int tX, int tY, TileMap*) {
  GameEngine* engine = GameEngine::gEngine;
  const float top = static_cast<float>(tY - kPuffHeight);
  // For feet at (100, 200) the puffs start at x = 108 and x = 28, both with their top at 136; the
  // left one is mirrored.
  Add(new Effect(engine, JUMP_LAND_GRASS, static_cast<float>(tX + kPuffSpread - kPuffHalfWidth), top, 0, 0));
  Add(new Effect(engine, JUMP_LAND_GRASS, static_cast<float>(tX - kPuffSpread - kPuffHalfWidth), top, 1, 0));
}

void Effect::DestroyTile(int tX, int tY, TileMap* tMap) {
  GameEngine* engine = GameEngine::gEngine;
  Add(new Effect(engine, TILE_EXPLOSION, static_cast<float>(tX * kTileSize),
                 static_cast<float>(tY * kTileSize), 0, 0));
  // A cell outside the map refuses the tile; it is then never made.
  if (tMap && tX >= 0 && tX < tMap->w && tY >= 0 && tY < tMap->h) {
    tMap->SetTile(tX, tY, new Tile(engine, nullptr, NONSOLID, 0, 0));
  }
  // The sound is null before InitData and after FreeData, and the tile then goes silently.
  if (wavTileExplosion) wavTileExplosion->Play();
}
