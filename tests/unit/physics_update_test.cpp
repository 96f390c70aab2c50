// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cmath>
#include <numbers>

#include "effects/ParticleSystem.h"
#include "entities/Block.h"
#include "entities/TileProbe.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "unit/physics_fixture.h"

namespace {

using PhysicsUpdate = PhysicsTest;

TEST_F(PhysicsUpdate, FreeFallReachesTerminalSpeedInFortyFramesAndKeepsIt) {
  Body b(20, 20);
  for (int frame = 1; frame <= 40; ++frame) {
    b.Update(0, 0, nullptr);
    if (frame == 39) {
      EXPECT_LT(b.velY, 10.0f);
    }
  }
  EXPECT_EQ(b.velY, 10.0f);
  b.Update(0, 0, nullptr);
  EXPECT_EQ(b.velY, 10.0f);
  EXPECT_FALSE(b.grounded);

  // Gravity only adds below the limit: a faster fall is not slowed.
  b.velY = 12;
  b.Update(0, 0, nullptr);
  EXPECT_EQ(b.velY, 12.0f);
}

TEST_F(PhysicsUpdate, FallLandsExactlyOnTheFloorAndRests) {
  auto map = MapFrom({"..", "..", "..", "..", "..", "..", "..", "..", "##"});  // floor top row 512
  Body b(46, 116);
  b.PlaceFeet(30, 500);
  b.velY = 10;

  b.Update(0, 0, map.get());
  EXPECT_EQ(b.Bottom(), 510);
  EXPECT_EQ(b.velY, 10.0f);

  b.Update(0, 0, map.get());
  EXPECT_EQ(b.Bottom(), 512);
  EXPECT_EQ(b.velY, 0.0f);

  for (int i = 0; i < 5; ++i) {
    b.Update(0, 0, map.get());
    EXPECT_EQ(b.Bottom(), 512);
    EXPECT_EQ(b.velY, 0.0f);
    EXPECT_TRUE(b.grounded);
  }
}

TEST_F(PhysicsUpdate, WaterLimitsSpeedsAndSplashesOnEntryOnly) {
  auto map = MapFrom({"....", "~~~~", "~~~~", "~~~~", "~~~~"});
  Body diver(40, 40, 70);
  diver.PlaceFeet(64, 96);  // middle row at 76, in the water
  diver.velY = 10;
  diver.velX = 9;
  diver.ignoreFriction = 1;
  diver.Update(0, 0, map.get());
  EXPECT_TRUE(diver.inWater);
  // Mass 70 entering at 10: 70 * 11 / 70 drops.
  EXPECT_EQ(diver.psWaterSplash->pList.size(), 11u);
  EXPECT_FLOAT_EQ(diver.lastVelY, 3.0f);
  EXPECT_FLOAT_EQ(diver.lastVelX, 3.5f);

  // Still in water: no new splash, the old drops live on.
  diver.velY = -9;
  diver.Update(0, 0, map.get());
  EXPECT_FLOAT_EQ(diver.lastVelY, -3.0f);
  EXPECT_EQ(diver.psWaterSplash->pList.size(), 11u);

  // A slow light entity makes no drops at all.
  Body leaf(10, 10, 20);
  leaf.PlaceFeet(64, 96);
  leaf.velY = 1;
  leaf.Update(0, 0, map.get());
  EXPECT_TRUE(leaf.inWater);
  EXPECT_TRUE(leaf.psWaterSplash->pList.empty());
}

TEST_F(PhysicsUpdate, HurtEntityMayBeThrownFasterThanItsLimit) {
  Body b(20, 20);
  b.ignoreGravity = b.ignoreFriction = 1;
  b.hitTimer = 10;  // hitVelX 3: the limit is 30 while hurt
  b.velX = 40;
  b.Update(0, 0, nullptr);
  EXPECT_FLOAT_EQ(b.lastVelX, 30.0f);
  b.hitTimer = 0;
  b.velX = -40;
  b.Update(0, 0, nullptr);
  EXPECT_FLOAT_EQ(b.lastVelX, -10.0f);
}

TEST_F(PhysicsUpdate, FrictionSlowsButNeverTurnsAnEntity) {
  auto map = MapFrom({"...", "###"});
  struct Case {
    float velX, after;
  };
  // Mass 70 on tiles of friction 0.004 loses 0.28 per frame.
  const Case cases[] = {{3.0f, 2.72f}, {-3.0f, -2.72f}, {0.1f, 0.0f}, {-0.1f, 0.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    Body b(40, 40, 70);
    b.PlaceFeet(70, 64);
    b.velX = c.velX;
    b.Update(0, 0, map.get());
    EXPECT_NEAR(b.velX, c.after, 1e-5) << c.velX;
    EXPECT_FALSE(std::signbit(b.velX) != std::signbit(c.after) && b.velX != 0) << c.velX;
  }
}

TEST_F(PhysicsUpdate, TurningKeepsTheCollisionBoxWhereItWas) {
  Body b(1, 1);
  b.sprite = new Sprite(nullptr, nullptr, 0, 0, 96, 96, 0, 0);
  b.SetColBox(68, 76, 46, 116);
  b.CopyBoxValuesToData();
  b.ignoreGravity = 1;
  b.x = 300;
  float worldLeft = b.Left();

  b.pos = -1;
  b.Update(0, 0, nullptr);
  EXPECT_EQ(b.cx, 78);
  EXPECT_EQ(b.x, 290);
  EXPECT_EQ(b.Left(), worldLeft);
  b.Update(0, 0, nullptr);
  EXPECT_EQ(b.x, 290);
}

TEST_F(PhysicsUpdate, ForcesDivideByMass) {
  Body b(10, 10, 70);
  b.ApplyForce(70, std::numbers::pi / 2);  // straight down the screen
  EXPECT_NEAR(b.velX, 0.0f, 1e-6);
  EXPECT_FLOAT_EQ(b.velY, 1.0f);
  b.ApplyForce(140, std::numbers::pi);
  EXPECT_FLOAT_EQ(b.velX, -2.0f);
}

// A zero in the mass or a box is reported once per kind of entity, and nothing runs away.
class Hollow : public Body {
 public:
  Hollow() : Body(20, 20, 0) {
    dcw = 0;
    dhh = 0;
  }
};
class OtherHollow : public Body {
 public:
  OtherHollow() : Body(20, 20, 0) {}
};

TEST_F(PhysicsUpdate, ZeroValuesAreReportedOnceAndNothingRunsAway) {
  auto map = MapFrom({"....", "....", "####"});
  Hollow h;
  h.PlaceFeet(70, 100);
  h.Update(0, 0, map.get());  // the live boxes take the zeros at the end of this frame
  h.Update(0, 0, map.get());
  auto logged = [](const std::string& text) {
    int n = 0;
    for (const std::string& s : NoticeLog()) n += s == text;
    return n;
  };
  EXPECT_EQ(logged("Mass equal to 0!"), 1);
  EXPECT_EQ(logged("cw equal to 0!"), 1);
  EXPECT_EQ(logged("hh equal to 0!"), 1);
  EXPECT_EQ(logged("ch equal to 0!"), 0);

  // Once said, the same kind stays quiet even when the notices are forgotten.
  ClearNoticeLog();
  for (int i = 0; i < 200; ++i) {
    h.ApplyForce(1000, 0);  // a force on no mass
    h.Update(0, 0, map.get());
  }
  EXPECT_TRUE(NoticeLog().empty());
  EXPECT_TRUE(std::isfinite(h.x) && std::isfinite(h.y)) << h.x << ", " << h.y;
  EXPECT_TRUE(std::isfinite(h.velX) && std::isfinite(h.velY)) << h.velX << ", " << h.velY;

  // Speeds that are not numbers stop; the sweeps stay short and the entity stays put.
  h.velX = NAN;
  h.velY = INFINITY;
  float oldY = h.y;
  h.ignoreGravity = 1;
  h.Update(0, 0, map.get());
  EXPECT_EQ(h.velX, 0.0f);
  EXPECT_EQ(h.velY, 0.0f);
  EXPECT_EQ(h.y, oldY);

  // Another kind has its own report.
  OtherHollow o;
  o.Update(0, 0, map.get());
  EXPECT_EQ(logged("Mass equal to 0!"), 1);

  // The probes for blocks underfoot end too.
  Add(new Hollow())->PlaceFeet(70, 100);
  Add(new Block(nullptr, 64, 100));
  for (int i = 0; i < 3; ++i) Frame(map.get());
  EMan::Clear();
  GImage::FreeAll();
}

TEST_F(PhysicsUpdate, PushingAnEntityOfNoMassStaysFinite) {
  Body pusher(20, 20, 50);
  Body light(20, 20, 0);
  pusher.PushDelay = 0;
  pusher.velX = 2;
  pusher.Push(&light, 1, nullptr);
  EXPECT_FLOAT_EQ(light.velX, 100.0f);  // a divisor of 1
}

TEST_F(PhysicsUpdate, ThirtyEntitiesForThousandsOfFramesStayQuick) {
  auto map = MapFrom({"#..............#", "#..............#", "#..............#", "#..............#",
                      "#~~~~~.........#", "################"});
  for (int i = 0; i < 24; ++i) {
    Body* b = Add(new Body(46, 116, 70));
    b->PlaceFeet(70 + 25.0f * static_cast<float>(i), 200);
    b->velX = (i % 2 ? 4.0f : -4.0f);
  }
  for (int i = 0; i < 6; ++i) Add(new Block(nullptr, 100 + 130.0f * static_cast<float>(i), 100));
  auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < 3000; ++frame) {
    if (frame % 100 == 0) {
      for (int i = 0; i < EMan::GetNum(); ++i) EMan::Get(i)->velY = -8;  // jump now and then
    }
    Frame(map.get());
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (int i = 0; i < 24; ++i) {
    Body* b = static_cast<Body*>(EMan::Get(i));
    EXPECT_LE(b->Bottom(), 320);  // nobody fell through the floor
    EXPECT_GE(b->Left(), 63);     // nor through the walls
    EXPECT_LE(b->Right(), 960);
  }
  // Generous, for sanitizer builds on small machines.
  EXPECT_LT(seconds, 20.0);
  RecordProperty("seconds", std::to_string(seconds));
  EMan::Clear();
  GImage::FreeAll();
}

}  // namespace

TEST(ProbeSteps, CountsTheProbesAndNeverMoreThanTheBound) {
  const struct {
    double first, last, step;
    bool lastIncluded;
    int steps;
  } cases[] = {
      {0, 46, 23, true, 3},
      {0, 46, 23, false, 2},
      {0, 45, 23, true, 2},
      {5, 5, 1, true, 1},
      {5, 5, 1, false, 0},
      {5, 4, 1, true, 0},
      {0, 10, 0, true, 0},
      {0, NAN, 1, true, 0},
      {2147483584.0, 2147483584.0 + 46, 23, true, 3},  // past the int limit without overflow
      {-1e30, 1e30, 1, true, kMaxProbeSteps},          // held to the bound
      {16777216.0, 16777216.0 + 8192, 1, true, 8193},  // where a float step of 1 stalls
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProbeSteps(c.first, c.last, c.step, c.lastIncluded), c.steps) << c.first << " .. " << c.last;
  }
}

// Far out and at top speed every probe row still ends: entities placed at the int limit
// once hung the game in the water test and the block contact.
TEST_F(PhysicsUpdate, FarPositionsAndTopSpeedsEndEveryProbeRow) {
  auto map = MapFrom({"....", "~~~~", "####"});
  const float kPlaces[] = {2147483584.0f, -2147483648.0f, 1.0e8f, -1.0e8f, 16777216.0f, 3.0e38f};
  const float kSpeeds[] = {0.0f, 9000.0f, -9000.0f};
  for (float place : kPlaces) {
    for (float speed : kSpeeds) {
      SCOPED_TRACE(testing::Message() << place << " at " << speed);
      EMan::Clear();
      Body* b = Add(new Body(46, 116, 70));
      b->x = place;
      b->y = place;
      b->velX = b->velY = speed;
      b->isInWater(map.get());  // a creature asks before its motion is made sane
      b->FindFriction(map.get());
      Block* block = Add(new Block(nullptr, place + 30.0f, place));
      block->velX = -speed;
      for (int frame = 0; frame < 3; ++frame) Frame(map.get());
      EXPECT_TRUE(std::isfinite(b->x) && std::isfinite(b->y));
    }
  }
  EMan::Clear();
  GImage::FreeAll();
}
