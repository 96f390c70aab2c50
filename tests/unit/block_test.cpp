// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/Block.h"

#include "graphics/GImage.h"
#include "unit/physics_fixture.h"

namespace {

// Floor top at y 192 (tile row 3), walls nowhere near.
const std::vector<std::string> kRoom = {"........", "........", "........", "########"};
constexpr float kFloor = 192;

class BlockTest : public PhysicsTest {
 protected:
  void TearDown() override {
    PhysicsTest::TearDown();
    GImage::FreeAll();
  }
  // A block resting on the floor with its left edge at `left`, settled for a few frames.
  Block* RestingBlock(float left, TileMap* map) {
    Block* b = Add(new Block(nullptr, left, kFloor - 64));
    for (int i = 0; i < 3; ++i) b->Update(0, 0, map);
    return b;
  }
  std::unique_ptr<TileMap> map = MapFrom(kRoom);
};

// Stands for a creature that walked this frame.
class Walker : public Body {
 public:
  Walker() : Body(20, 40, 70) {}
  BOOL IsWalking() override { return 1; }
};

TEST_F(BlockTest, AStoneBlockIsASolidUnhurtableWeight) {
  Block* b = Add(new Block(nullptr, 64, 0));
  EXPECT_EQ(b->mass, 120);
  EXPECT_EQ(b->cw, 64);
  EXPECT_EQ(b->hh, 64);
  EXPECT_EQ(b->dcw, 64);
  EXPECT_TRUE(b->BlockLike);
  EXPECT_TRUE(b->pushable);
  EXPECT_EQ(b->PushDelay, 0);
  EXPECT_EQ(b->type, SOLID);

  Body attacker(64, 64);
  attacker.AttackType = ALL;
  attacker.attackOn = 1;
  attacker.velX = 5;
  b->HitType = ALL;
  b->HandleHit(&attacker, map.get());
  EXPECT_EQ(b->HP, 10);
  EXPECT_EQ(b->hitTimer, 0);

  // It falls and comes to rest on the floor, recording a quarter pixel of gravity a frame.
  for (int i = 0; i < 60; ++i) b->Update(0, 0, map.get());
  EXPECT_EQ(b->GetLowY(), kFloor);
  EXPECT_EQ(b->velY, 0.0f);
  EXPECT_FLOAT_EQ(b->lastVelY, 0.25f);
}

TEST_F(BlockTest, AnEntityFallingOnABlockLandsOnIt) {
  auto* e = Add(new Body(20, 20, 70));
  Block* b = RestingBlock(64, map.get());
  e->PlaceFeet(80, kFloor - 64 - 3);  // three pixels above the block
  e->velY = 4;
  Frame(map.get());
  EXPECT_FLOAT_EQ(e->lastVelY, 3.25f);  // the distance plus the block's own 0.25
  EXPECT_EQ(e->velY, 0.0f);
  EXPECT_EQ(e->bList.size(), 1u);
  EXPECT_EQ(e->bList.front(), b);
  Frame(map.get());
  EXPECT_TRUE(e->grounded);
  EXPECT_NEAR(e->Bottom(), kFloor - 64, 0.5f);
}

TEST_F(BlockTest, AMovingBlockCarriesWhatStandsOnIt) {
  auto* rider = Add(new Body(20, 20, 70));
  auto* walker = Add(new Walker());
  Block* b = RestingBlock(64, map.get());
  rider->PlaceFeet(70, kFloor - 64);
  walker->PlaceFeet(100, kFloor - 64);
  Frame(map.get());

  float riderStart = rider->x, walkerStart = walker->x, blockStart = b->x;
  for (int i = 0; i < 10; ++i) {
    b->velX = 1;
    Frame(map.get());
  }
  EXPECT_FLOAT_EQ(b->x - blockStart, 10);
  EXPECT_FLOAT_EQ(rider->x - riderStart, 9);  // it follows from the frame after the block started
  EXPECT_EQ(walker->x, walkerStart);          // walking on the block, it keeps its own speed
  EXPECT_NEAR(rider->Bottom(), kFloor - 64, 0.5f);

  // Let go, the block slides to a halt; the rider keeps pace, a frame behind, and ends
  // where it stood on the block.
  for (int i = 0; i < 8; ++i) Frame(map.get());
  EXPECT_EQ(b->velX, 0.0f);
  EXPECT_NEAR(rider->x - riderStart, b->x - blockStart, 1e-4);
}

TEST_F(BlockTest, StandingOnTwoBlocksIsNotBeingCarried) {
  auto* rider = Add(new Body(40, 20, 70));
  Block* left = RestingBlock(64, map.get());
  Block* right = RestingBlock(128, map.get());
  rider->PlaceFeet(108, kFloor - 64);
  Frame(map.get());
  ASSERT_EQ(rider->bList.size(), 2u);
  float start = rider->x;
  for (int i = 0; i < 5; ++i) {
    left->velX = right->velX = 1;
    Frame(map.get());
  }
  EXPECT_EQ(rider->x, start);
}

TEST_F(BlockTest, SideContactStopsShortAndCountsAsGround) {
  Block* b = RestingBlock(192, map.get());
  struct Case {
    float left, velX, stopsAt;
  };
  // Moving right, the probe looks two pixels ahead; moving left, one.
  const Case cases[] = {{192 - 20 - 4, 3, 192 - 20 - 2}, {256 + 4, -3, 256 + 1}};
  for (const Case& c : cases) {
    Body e(20, 20);
    e.ignoreGravity = e.ignoreFriction = 1;
    e.x = c.left;
    e.y = 140;
    e.velX = c.velX;
    e.Update(0, 0, map.get());
    EXPECT_EQ(e.Left(), c.stopsAt) << c.velX;
    EXPECT_EQ(e.velX, 0.0f);
    EXPECT_EQ(e.bList.front(), b);
    e.Update(0, 0, map.get());
    EXPECT_TRUE(e.grounded) << "in mid-air, beside a block";
  }
}

TEST_F(BlockTest, LeaningOnABlockMovesItOnlyAfterThePushDelay) {
  auto* pusher = Add(new Body(20, 64, 120));
  Block* b = RestingBlock(192, map.get());
  pusher->PlaceFeet(192 - 20 - 2, kFloor);
  float start = b->x;
  for (int frame = 1; frame <= 20; ++frame) {
    pusher->velX = 1;
    Frame(map.get());
  }
  EXPECT_EQ(b->x, start);
  pusher->velX = 1;
  Frame(map.get());
  EXPECT_FLOAT_EQ(b->x, start + 1);  // mass 120 at 1 gives mass 120 the same speed
}

TEST_F(BlockTest, AMovingBlockShovesWhatItRunsInto) {
  auto* e = Add(new Body(40, 116, 70));
  Block* b = RestingBlock(64, map.get());
  e->PlaceFeet(64 + 64 + 1, kFloor);
  b->ignoreFriction = 1;
  b->velX = 2;
  Frame(map.get());
  EXPECT_NEAR(e->velX, 120.0f * 2 / 70, 1e-4);
}

TEST_F(BlockTest, BlocksStackAndGhostsPassThrough) {
  Block* lower = RestingBlock(64, map.get());
  Block* upper = Add(new Block(nullptr, 64, -40));
  auto* ghost = Add(new Body(20, 20));
  ghost->ignoreSolids = 1;
  ghost->PlaceFeet(80, 100);
  for (int i = 0; i < 60; ++i) Frame(map.get());
  EXPECT_GE(upper->GetLowY(), lower->y);
  EXPECT_LT(upper->GetLowY(), lower->y + 1);
  EXPECT_GT(ghost->Top(), kFloor);  // through the block and the floor
}

}  // namespace
