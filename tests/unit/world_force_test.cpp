// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>

#include "unit/physics_fixture.h"
#include "world/WorldForce.h"

namespace {

// Tests the rectangular forces that push physics bodies: their corners, falloff, direction, ignore
// list and lifetime. All but the first test register forces in the static list WorldForce::forces,
// place bodies with BodyAt, call WorldForce::Update and read the velocities. That list outlives a
// test, so TearDown empties it before the physics fixture goes down.
class WorldForceTest : public PhysicsTest {
 protected:
  void TearDown() override {
    WorldForce::CleanUp();
    PhysicsTest::TearDown();
  }
  // A 2 x 2 body of mass 1 centred on (cx, cy).
  Body* BodyAt(float cx, float cy) {
    Body* b = Add(new Body(2, 2, 1));
    // x and y are the top left corner, so half of the size comes off the centre.
    b->x = cx - 1;
    b->y = cy - 1;
    return b;
  }
};

TEST_F(WorldForceTest, NegativeSizeMovesTheCornerAndReverses) {
  // A width of -100 from x 500 covers 400 to 500; reverseX records that the strong edge is the
  // right one.
  WorldForce f(500, 300, -100, -40, 1, 0, 1);
  EXPECT_EQ(f.x, 400);
  EXPECT_EQ(f.w, 100);
  EXPECT_TRUE(f.reverseX);
  EXPECT_EQ(f.y, 260);
  EXPECT_EQ(f.h, 40);
  EXPECT_TRUE(f.reverseY);
}

TEST_F(WorldForceTest, PushFallsLinearlyFromTheFullStrengthCorner) {
  const struct {
    int sx, sw;
    float centreX, speed;
  } cases[] = {
      {0, 100, 25, 7.5f},      // a quarter in from the full edge
      {0, 100, 100, 0},        // the far edge
      {0, 100, 0, 10},         // the full edge itself
      {500, -100, 475, 7.5f},  // reversed: full strength at x 500
      {500, -100, 400, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.centreX);
    WorldForce::Add(new WorldForce(c.sx, 0, c.sw, 1000, 10, 0, 1));
    Body* b = BodyAt(c.centreX, 0);  // at the top, full strength vertically too
    WorldForce::Update();
    // Strength 10 shrinks with the distance from the strong edge: 25 of 100 leaves 0.75, so 7.5.
    // Reversed, 475 is also 25 away from 500.
    EXPECT_NEAR(b->velX, c.speed, 1e-4);
    EXPECT_NEAR(b->velY, 0, 1e-4);
    // A force left registered would push the next case's body as well.
    WorldForce::CleanUp();
    EMan::Clear();
  }
}

TEST_F(WorldForceTest, PushPointsAlongTheDirectionAndDividesByMass) {
  WorldForce::Add(new WorldForce(0, 0, 100, 100, 8, M_PI / 2, 1));  // downwards
  Body* b = BodyAt(50, 25);
  b->mass = 2;
  WorldForce::Update();
  EXPECT_NEAR(b->velX, 0, 1e-4);
  // Each axis has its own falloff: y 25 leaves 0.75, times 8 is 6, divided by mass 2 is 3. The
  // falloff at x 50 does not weaken a downward push.
  EXPECT_NEAR(b->velY, 0.75f * 8 / 2, 1e-4);
}

TEST_F(WorldForceTest, IgnoredOutsideAndNullIgnoreChangeNothing) {
  auto* f = new WorldForce(0, 0, 100, 100, 10, 0, 1);
  Body* ignored = BodyAt(50, 50);
  Body* outside = BodyAt(300, 50);
  Body* pushed = BodyAt(50, 50);
  f->AddIgnore(ignored);
  f->AddIgnore(nullptr);
  EXPECT_EQ(f->ignoreList.size(), 1u);
  WorldForce::Add(f);
  WorldForce::Update();
  EXPECT_EQ(ignored->velX, 0);
  EXPECT_EQ(outside->velX, 0);
  // It shares its spot with the ignored body, so only the ignore list can have spared that one.
  EXPECT_GT(pushed->velX, 0);
}

TEST_F(WorldForceTest, OneShotActsOnceRepeatingStays) {
  WorldForce::Add(new WorldForce(0, 0, 100, 100, 10, 0, 0));
  WorldForce::Add(new WorldForce(0, 0, 100, 100, 10, 0, 1));
  Body* b = BodyAt(50, 0);
  WorldForce::Update();
  EXPECT_NEAR(b->velX, 10, 1e-4);  // 5 from each
  ASSERT_EQ(WorldForce::forces.size(), 1u);
  EXPECT_TRUE(WorldForce::forces.front()->repeat);
  WorldForce::Update();
  // With the one-shot gone, the second update adds just 5.
  EXPECT_NEAR(b->velX, 15, 1e-4);
}

TEST_F(WorldForceTest, ZeroSizeForcePushesNothing) {
  WorldForce::Add(new WorldForce(40, 0, 0, 100, 10, 0, 1));
  WorldForce::Add(new WorldForce(0, 40, 100, 0, 10, 0, 0));
  WorldForce::Add(nullptr);
  // The centre lies on both forces, at the x of the one without width and the y of the one without
  // height.
  Body* b = BodyAt(40, 40);
  WorldForce::Update();
  EXPECT_EQ(b->velX, 0);
  EXPECT_EQ(b->velY, 0);
  EXPECT_EQ(WorldForce::forces.size(), 1u);  // the one-shot still goes
}

}  // namespace
