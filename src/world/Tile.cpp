// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Tile.h"

#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "world/AnimatedTileSet.h"

namespace {
// Builds a map cell with a sprite of its own and, for sheets marked as animated, starts that
// sprite's animation. Collision questions are answered from the tile's type alone, through the
// functions of TileType. The sprite starts at a placeholder position, which TileMap replaces when
// it draws the cell.
constexpr float kHiddenSpritePos = -50;
}

Tile::Tile(GameEngine* gEngine, GImage* image, TILETYPE stype, int cX, int cY)
    : type(stype), sheetX(cX), sheetY(cY) {
  sprite =
      new Sprite(gEngine, image, kHiddenSpritePos, kHiddenSpritePos, kSheetCellSize, kSheetCellSize, 0, 0);
  sprite->CurFrame = cX;
  sprite->CurLayer = cY;

  // A sheet whose path ends in 'a' animates its rows as its description says.
  if (image && !image->filename.empty() && image->filename.back() == 'a' && sheetY >= 1) {
    // Sheet rows count from 1 and descriptions from 0, so row 1 asks for entry 0. A null entry
    // leaves the tile still.
    if (AnimatedTileData* entry = AnimatedTileSet::Get(image->filename, sheetY - 1)) {
      // The frame is made 0-based here because TileMap::DrawCell sets it only for tiles that are
      // not animated.
      sprite->CurFrame = sheetX - 1;
      SetAnimation(entry->frames, entry->delay);
      sprite->SetAnimationDelay(animationDelay);
      sprite->NumFrames = animationFrame;
      sprite->SetAnimationOn();
    }
  }

  if (image) {
    size_t slash = image->filename.find_last_of('/');
    setName = slash == std::string::npos ? image->filename : image->filename.substr(slash + 1);
  }
}

Tile::~Tile() { delete sprite; }

BOOL Tile::IsWalkable(float, float fromY) const { return TileIsWalkable(type, fromY); }

BOOL Tile::IsPassable(float, float fromY) const { return TileIsPassable(type, fromY); }

BOOL Tile::IsSpikes(float, float) const { return TileIsSpikes(type); }

void Tile::SetAnimation(int sAnimationFrame, int sAnimationDelay) {
  animated = 1;
  animationFrame = sAnimationFrame;
  animationDelay = sAnimationDelay;
}
