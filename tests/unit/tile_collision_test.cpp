// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "unit/physics_fixture.h"

namespace {

using TileCollision = PhysicsTest;

// A 20 x 20 body that floats (no gravity, no friction) so that only the tested axis moves.
class Floater : public Body {
 public:
  Floater() : Body(20, 20) { ignoreGravity = ignoreFriction = 1; }
};

TEST_F(TileCollision, WallsStopTheBoxTouchingWithoutOverlap) {
  // Walls at x 128..191 (first column 128, last 191); the gap is 64..127.
  auto map = MapFrom({"..#", "..#", "#.#", "..."});
  {
    Floater b;
    b.x = 106;  // right_i 126: the wall's first column is right_i + 2
    b.y = 140;
    b.velX = 2;
    b.Update(0, 0, map.get());
    EXPECT_EQ(b.Right(), 127);  // its last column is the one before the wall
    EXPECT_EQ(b.velX, 0.0f);
    b.velX = 2;
    b.Update(0, 0, map.get());
    EXPECT_EQ(b.Right(), 127);
  }
  {
    Floater b;
    b.x = 66.5f;  // the left wall's last column is 63
    b.y = 140;
    b.velX = -6;
    b.Update(0, 0, map.get());
    EXPECT_EQ(b.Left(), 63);  // box columns start at 64, just after the wall
    EXPECT_EQ(b.velX, 0.0f);
  }
}

TEST_F(TileCollision, CeilingStopsTheHeadTwoPixelsShort) {
  auto map = MapFrom({"###", "...", "...", "###"});  // ceiling's last row 63
  Body b(20, 40);
  b.ignoreFriction = 1;
  b.x = 80;
  b.y = 66;  // head three pixels under the ceiling
  b.velY = -8;
  b.Update(0, 0, map.get());  // gravity first: -7.75
  EXPECT_EQ(b.Top(), 65);
  EXPECT_EQ(b.velY, 0.0f);
}

TEST_F(TileCollision, DiagonalIntoACornerStopsOnBothAxes) {
  auto map = MapFrom({"...#", "...#", "####"});  // floor top 128, wall first column 192
  Body b(20, 20);
  b.ignoreFriction = 1;
  b.x = 168;
  b.PlaceFeet(168, 124);
  b.velX = 8;
  b.velY = 8;
  b.Update(0, 0, map.get());
  EXPECT_EQ(b.Bottom(), 128);
  EXPECT_EQ(b.Right(), 191);
  EXPECT_EQ(b.velX, 0.0f);
  EXPECT_EQ(b.velY, 0.0f);
}

TEST_F(TileCollision, ThroughTopIsSolidOnlyFromAbove) {
  // Platform tiles in row 2: top row T = 128.
  auto map = MapFrom({"....", "....", "====", "....", "...."});
  constexpr float kTop = 128;

  Body faller(20, 20);
  faller.PlaceFeet(70, kTop - 6);
  faller.velY = 10;
  faller.Update(0, 0, map.get());
  EXPECT_EQ(faller.Bottom(), kTop);
  faller.Update(0, 0, map.get());
  EXPECT_TRUE(faller.grounded);
  EXPECT_TRUE(faller.onThroughTop);
  EXPECT_EQ(faller.Bottom(), kTop);

  // From below it rises through the platform, then comes down on top of it.
  Body jumper(20, 20);
  jumper.PlaceFeet(70, kTop + 90);
  jumper.velY = -7;
  for (int i = 0; i < 60; ++i) jumper.Update(0, 0, map.get());
  // The landing keeps the fraction of the position.
  EXPECT_GE(jumper.Bottom(), kTop);
  EXPECT_LT(jumper.Bottom(), kTop + 1);
  EXPECT_TRUE(jumper.grounded);

  // Sideways with its bottom inside the platform: passes.
  Floater walker;
  walker.PlaceFeet(10, kTop + 30);
  walker.velX = 8;
  walker.Update(0, 0, map.get());
  EXPECT_EQ(walker.Left(), 18);

  // Ground while T - 2 <= bottom < T + 1.
  struct Case {
    float bottom;
    bool ground;
  };
  const Case cases[] = {
      {kTop - 3, false}, {kTop - 2, true}, {kTop, true}, {kTop + 0.9f, true}, {kTop + 1, false}};
  for (const Case& c : cases) {
    Body b(20, 20);
    b.PlaceFeet(70, c.bottom);
    EXPECT_EQ(!!b.isGrounded(map.get()), c.ground) << c.bottom;
    EXPECT_EQ(!!b.onThroughTop, c.ground) << c.bottom;
  }
}

// Probes are asked per tile, not per pixel: a tile met by a single column or row of the box
// still counts, and where two tiles would stop it, the first in the sweep's order does.
TEST_F(TileCollision, AWideBoxFeelsEveryTileItsEdgeCrosses) {
  // Feet columns are left + 1 .. left + 130: a box whose left is 63 starts on tile 1 and ends
  // two columns into tile 3; one whose left is 62 has its first column in tile 0 and its last
  // the first of tile 3.
  struct Case {
    const char* floor;  // row 1, under the feet
    float left;
    bool ground, throughTop;
  };
  const Case cases[] = {
      {"#....", 63, false, false}, {"#....", 62, true, false},   {"...#.", 63, true, false},
      {"...#.", 62, true, false},  {"....#", 63, false, false},  {"...=.", 63, true, true},
      {"#....", -70, true, false}, {".....", -70, false, false},
  };
  for (const Case& c : cases) {
    auto map = MapFrom({".....", c.floor});
    Body b(130, 20);
    b.PlaceFeet(c.left, 64);
    EXPECT_EQ(!!b.isGrounded(map.get()), c.ground) << c.floor << " at " << c.left;
    EXPECT_EQ(!!b.onThroughTop, c.throughTop) << c.floor << " at " << c.left;
  }

  // Falling onto a floor of which only the last two columns are spikes: it is hurt, unless a
  // solid tile under its first columns stops it first.
  for (const char* floor : {"...^.", ".#.^."}) {
    auto map = MapFrom({".....", floor});
    Body b(130, 20);
    b.ignoreFriction = 1;
    b.PlaceFeet(63, 60);
    b.velY = 4;
    b.Update(0, 0, map.get());
    EXPECT_EQ(b.tileHits, floor[1] == '#' ? 0 : 1) << floor;
  }

  // Walking into a wall that only the last two rows of a tall box reach, and from above the
  // map into one its first rows inside the map reach; moving left too.
  struct Walk {
    std::vector<std::string> map;
    float y, velX;
    float stopsAt;  // the box's right edge, or its left moving left
  };
  const Walk walks[] = {
      {{"..", "..", ".#"}, 0, 8, 63},
      {{".#", ".."}, -30, 8, 63},
      {{"#.", "..", "#."}, 0, -8, 63},
  };
  for (const Walk& w : walks) {
    auto map = MapFrom(w.map);
    Body tall(20, 130);
    tall.ignoreGravity = tall.ignoreFriction = 1;
    tall.x = w.velX > 0 ? 40 : 66;
    tall.y = w.y;  // rows y .. y + 129
    tall.velX = w.velX;
    tall.Update(0, 0, map.get());
    EXPECT_EQ(w.velX > 0 ? tall.Right() : tall.Left(), w.stopsAt) << w.map[0] << " from " << w.y;
  }
}

TEST_F(TileCollision, OnlySpikedFacesHurt) {
  struct Approach {
    DIRECTION dir;
    float x, y, velX, velY;
  };
  // The tile under test is (1, 1): x and y 64..127. Each body comes at it from one side.
  const Approach approaches[] = {
      {DOWN, 84, 42, 0, 4}, {UP, 84, 130, 0, -4}, {RIGHT, 42, 84, 4, 0}, {LEFT, 129, 84, -4, 0}};
  struct Case {
    TILETYPE type;
    std::vector<DIRECTION> hurts;
  };
  const Case cases[] = {
      {SPIKE_TOP, {DOWN}},
      {SPIKE_BOTTOM, {UP}},
      {SPIKE_LEFT, {RIGHT}},
      {SPIKE_RIGHT, {LEFT}},
      {SPIKE_TOPLEFT, {DOWN, RIGHT}},
      {SPIKE_TOPRIGHT, {DOWN, LEFT}},
      {SPIKE_BOTTOMLEFT, {UP, RIGHT}},
      {SPIKE_BOTTOMRIGHT, {UP, LEFT}},
      {SOLID, {}},
  };
  for (const Case& c : cases) {
    auto map = MapFrom({"...", "...", "..."});
    map->SetTile(1, 1, new Tile(nullptr, nullptr, c.type, 0, 0));
    for (const Approach& a : approaches) {
      Floater b;
      b.x = a.x;
      b.y = a.y;
      b.velX = a.velX;
      b.velY = a.velY;
      b.Update(0, 0, map.get());
      bool expected = std::find(c.hurts.begin(), c.hurts.end(), a.dir) != c.hurts.end();
      EXPECT_EQ(b.HP, expected ? 9 : 10) << "type " << c.type << " from direction " << a.dir;
      EXPECT_EQ(b.tileHits > 0, expected) << "type " << c.type << " from direction " << a.dir;
    }
  }
}

TEST_F(TileCollision, SpikesThrowTheVictimTheWayItFaces) {
  auto map = MapFrom({"...", "...", "^^^"});
  Body b(20, 20);
  b.ignoreFriction = 1;
  b.pos = -1;
  b.PlaceFeet(84, 126);
  b.velY = 4;
  b.Update(0, 0, map.get());
  EXPECT_EQ(b.HP, 9);
  EXPECT_EQ(b.hitTimer, b.hitTimerMax - 1);
  // The knock-back survives the frame: the termination flags were cleared.
  EXPECT_FLOAT_EQ(b.velX, -3.0f);
  EXPECT_FLOAT_EQ(b.velY, -8.0f);
  EXPECT_LT(b.Bottom(), 126);

  // Hurt, it takes no second hit on the next landing.
  b.PlaceFeet(84, 126);
  b.velY = 4;
  b.Update(0, 0, map.get());
  EXPECT_EQ(b.HP, 9);
}

TEST_F(TileCollision, OutsideTheMapNothingStops) {
  auto map = MapFrom({"##", "##"});
  Body b(20, 20);
  b.PlaceFeet(10, 700);
  b.velY = 5;
  b.Update(0, 0, map.get());
  EXPECT_FALSE(b.grounded);
  EXPECT_EQ(b.Bottom(), 705.25f);
}

}  // namespace
