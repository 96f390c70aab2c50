// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "world/TileMap.h"

namespace {

// Tests the answers of single tiles and the bounds handling of TileMap, with null pointers in
// place of an engine and images. The tile tests settle which types can be walked on, passed
// through or hurt as spikes, and how the height within a tile changes that. The map tests then
// show that lookups outside a map share one decoy tile, that edits outside it are ignored and that
// sizes are clamped.
struct TypeCase {
  TILETYPE type;
  bool walkable, passable, spikes;
};

TEST(TileType, PredicatesPerType) {
  // Away from a through-top platform's top row.
  const TypeCase cases[] = {
      {NONSOLID, false, true, false},        {SOLID, true, false, false},
      {WATER, false, true, false},           {THROUGH_TOP, false, true, false},
      {SPIKE_TOP, false, false, true},       {SPIKE_BOTTOM, true, false, true},
      {SPIKE_LEFT, true, false, true},       {SPIKE_RIGHT, true, false, true},
      {SPIKE_TOPLEFT, false, false, true},   {SPIKE_TOPRIGHT, false, false, true},
      {SPIKE_BOTTOMLEFT, true, false, true}, {SPIKE_BOTTOMRIGHT, true, false, true},
  };
  for (const TypeCase& c : cases) {
    Tile t(nullptr, nullptr, c.type, 0, 0);
    SCOPED_TRACE(c.type);
    // The !! turns whatever the predicate returns into a bool that can be compared with the table.
    // Of the spike types only the three TOP ones refuse walking, and none is passable.
    EXPECT_EQ(!!t.IsWalkable(0, 30), c.walkable);
    EXPECT_EQ(!!t.IsPassable(0, 30), c.passable);
    EXPECT_EQ(!!t.IsSpikes(0, 30), c.spikes);
  }
}

TEST(TileType, ThroughTopBlocksOnlyItsTopRow) {
  Tile t(nullptr, nullptr, THROUGH_TOP, 0, 0);
  // The limit is y 1: at 0.99 the platform still blocks, at 1.0 it lets through. Heights above the
  // tile, such as -3, count as walkable.
  EXPECT_FALSE(t.IsPassable(0, 0.99f));
  EXPECT_TRUE(t.IsPassable(0, 1.0f));
  EXPECT_TRUE(t.IsWalkable(0, -3));
  EXPECT_FALSE(t.IsWalkable(0, 1.0f));
}

TEST(Tile, WithoutImageHasNoSetNameAndKeepsItsFigures) {
  Tile t(nullptr, nullptr, SOLID, 0, 0);
  EXPECT_STREQ(t.GetSetName(), "");
  EXPECT_FALSE(t.animated);
  EXPECT_FLOAT_EQ(t.fric, 0.004f);
  EXPECT_FLOAT_EQ(t.maxSpeed, 1.0f);
}

TEST(TileMap, LookupOutsideTheMapIsTheDecoy) {
  TileMap map(nullptr, 5, 4);
  Tile* decoy = map.GetTile(-1, -1);
  ASSERT_NE(decoy, nullptr);
  EXPECT_EQ(decoy->type, NONSOLID);
  EXPECT_TRUE(decoy->IsPassable(0, 0));

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Bounds have to be tested on the floats. Cast to int, -0.5 becomes column 0 and looks inside,
  // while NaN, infinity and 1e30 have no int value at all.
  const float outside[][2] = {{-0.5f, 3}, {5, 0},   {0, 4},    {nan, 1},
                              {1, nan},   {inf, 1}, {-inf, 1}, {1e30f, 1}};
  for (const auto& p : outside) {
    SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
    EXPECT_EQ(map.GetTile(p[0], p[1]), decoy);
  }
  // Fractions are cut off, so 4.99 is still column 4, the last of five.
  EXPECT_EQ(map.GetTile(4.99f, 0), map.tiles[4][0]);
  EXPECT_EQ(map.GetTile(0, 3.5f), map.tiles[0][3]);
  EXPECT_NE(map.GetTile(0, 0), decoy);
}

TEST(TileMap, SetTileOnlyInsideTheMap) {
  TileMap map(nullptr, 3, 3);
  Tile* old = map.tiles[2][2];
  Tile outsider(nullptr, nullptr, SOLID, 0, 0);
  map.SetTile(3, 2, &outsider);  // not taken: the map must not delete it
  map.SetTile(-1, 0, &outsider);
  EXPECT_EQ(map.tiles[2][2], old);

  // The map takes over a tile it accepts, so this one comes from new, unlike the outsider on the
  // stack.
  map.SetTile(2, 2, new Tile(nullptr, nullptr, SOLID, 0, 0));
  EXPECT_EQ(map.GetTile(2, 2)->type, SOLID);
  EXPECT_FALSE(map.GetTile(2, 2)->IsPassable(0, 10));
}

TEST(TileMap, SizeIsHeldToItsCapacity) {
  TileMap big(nullptr, 500, 500);
  EXPECT_EQ(big.w, kMaxMapW);
  EXPECT_EQ(big.h, kMaxMapH);
  EXPECT_NE(big.GetTile(kMaxMapW - 1, kMaxMapH - 1), nullptr);
  TileMap negative(nullptr, -3, 2);
  EXPECT_EQ(negative.w, 0);
  // The width of -3 was held to 0, so even (0, 0) lies outside.
  Tile* t = negative.GetTile(0, 0);
  EXPECT_EQ(t, TileMap::decoyTile);
}

TEST(TileMap, ChangeTileKeepsACoordinateGivenAsNegative) {
  TileMap map(nullptr, 2, 2);
  // Only sheetX changes here; the next call does the reverse and must leave the 4 in place.
  map.ChangeTile(1, 1, 4, -1);
  EXPECT_EQ(map.tiles[1][1]->sheetX, 4);
  EXPECT_EQ(map.tiles[1][1]->sheetY, 0);
  map.ChangeTile(1, 1, -1, 7);
  EXPECT_EQ(map.tiles[1][1]->sheetX, 4);
  EXPECT_EQ(map.tiles[1][1]->sheetY, 7);
  Tile* decoy = map.GetTile(5, 5);
  // Copied as values, because the pointer leads to the very tile that must not change.
  const int decoyX = decoy->sheetX, decoyY = decoy->sheetY;
  map.ChangeTile(5, 5, 1, 1);  // outside: ignored, and the shared decoy stays as it was
  EXPECT_EQ(map.tiles[1][1]->sheetX, 4);
  EXPECT_EQ(map.tiles[1][1]->sheetY, 7);
  EXPECT_EQ(decoy->sheetX, decoyX);
  EXPECT_EQ(decoy->sheetY, decoyY);
}

}  // namespace
