// SPDX-License-Identifier: GPL-3.0-or-later
// The boss: its hops, landings, robot calls, what hurts it, its tint and the ending.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "boss_arena.h"
#include "cutscenes/Scenes.h"
#include "world/Tile.h"

namespace {

class GrapeMasherTest : public BossArena {
 protected:
  // A sheet of the boss's layout, 7 x 10 pixels a cell, drawn into `into`.
  void DrawSheetInto(RecordingBackend* into) {
    WriteSheet("data/enemy/GrapeMasher/GrapeMasher.png", 7, 10);
    GrapeMasher::InitData();
    engine.gfx = into;
  }
  // The boss standing with the left of its body at bodyLeft, turned toward the player, with
  // no robot calls in the way.
  GrapeMasher* SettledBoss(float bodyLeft) {
    GrapeMasher* b = AddBoss(bodyLeft);
    b->robotDelay = 1 << 20;
    Frames(2);
    return b;
  }
  // Runs frames until the boss's next decision is a hop, and leaves that decision undone.
  void UntilAboutToHop(GrapeMasher* b) {
    for (int i = 0;
         i < 200 && !(b->grounded && b->sprite->isAnimationFinishedNext() && b->sprite->CurLayer == 0); ++i) {
      Frame();
    }
    ASSERT_TRUE(b->sprite->isAnimationFinishedNext());
  }
  // An exploding robot, as its blast reaches whoever it meets; not in the table.
  Robot* Blast() {
    auto* r = new Robot(&engine, 0, 0);
    r->HP = Robot::kExploding;
    r->AttackType = ALL;
    r->HitType = NONE;
    owned.emplace_back(r);
    return r;
  }
  std::vector<std::unique_ptr<Entity>> owned;
};

TEST_F(GrapeMasherTest, HopSpeedCarriesItToThePlayerWithAFloorSpeedAndAHigherHopNearTheEnds) {
  const float levelRight = kW * 64.0f;
  const float friction = 25 * kTileFriction;  // its mass on the arena's floor
  struct Case {
    const char* what;
    float bodyLeft, playerCentre;
    float nearPlayerCentre;  // where he stands when it hops; NAN: where he was
    int facing;
    float velY;
  } cases[] = {
      {"a measured distance to the left", 1998, 1400, NAN, -1, -8},
      {"the player right beside it: the least speed", 1998, 1400, 2000, -1, -8},
      {"facing the left end, close to it", 330, 150, NAN, -1, -14},
      {"facing the right end, close to it", 2100, 2400, NAN, 1, -14},
      {"near the left end but facing away", 300, 700, NAN, 1, -8},
  };
  ASSERT_LT(cases[3].bodyLeft - kBodyX, levelRight);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacePlayer(c.playerCentre);
    GrapeMasher* b = SettledBoss(c.bodyLeft);
    ASSERT_EQ(b->pos, c.facing);
    if (!std::isnan(c.nearPlayerCentre)) PlacePlayer(c.nearPlayerCentre);
    UntilAboutToHop(b);
    const float target = player()->GetCenterX() - 20.0f * static_cast<float>(c.facing);
    const float d = std::fabs(target - b->GetCenterX());
    const float speed = std::fmax(std::sqrt(2 * friction * d), 4.0f);
    b->AI();
    EXPECT_FLOAT_EQ(b->velY, c.velY);
    EXPECT_NEAR(b->velX, static_cast<float>(c.facing) * speed, 1e-4);
    EMan::Remove(b);
  }
}

TEST_F(GrapeMasherTest, EveryLandingShakesTheScreenOnceAndStandingDoesNot) {
  PlacePlayer(800);
  GrapeMasher* b = AddBoss(1998);
  b->y = -300;
  b->robotDelay = 1 << 20;
  int hops = 0;
  for (int i = 0; i < 500; ++i) {
    const float before = b->velY;
    Frame();
    if (before >= 0 && b->velY < 0) ++hops;
  }
  EXPECT_GE(hops, 3);
  EXPECT_EQ(shakesStarted, hops + 1);  // the first landing was the drop
  EXPECT_FLOAT_EQ(engine.ShakeAmpX, 0);
  EXPECT_FLOAT_EQ(engine.ShakeAmpY, 5);
  EXPECT_FLOAT_EQ(engine.ShakeSpeed, 5);
}

TEST_F(GrapeMasherTest, ARobotComesAtOnceThenEveryTwoHundredFramesBeyondThePlayerWalkingBack) {
  struct Case {
    float playerCentre;
    int facing;
  } cases[] = {{1000, -1}, {2300, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    PlacePlayer(c.playerCentre);
    GrapeMasher* b = AddBoss(1700);
    const float wantX = player()->GetCenterX() + 400.0f * static_cast<float>(c.facing);
    const float wantY = player()->y;
    b->AI();
    EXPECT_EQ(b->pos, c.facing);
    ASSERT_EQ(CountRobots(), 1);
    Robot* r = LastRobot();
    EXPECT_FLOAT_EQ(r->x, wantX);
    EXPECT_FLOAT_EQ(r->y, wantY);
    EXPECT_EQ(r->aiWalkDir, -c.facing);
    for (int i = 1; i < 200; ++i) b->AI();
    EXPECT_EQ(CountRobots(), 1);
    b->AI();
    EXPECT_EQ(CountRobots(), 2);
    for (int i = 0; i < 200; ++i) b->AI();
    EXPECT_EQ(CountRobots(), 3);
    EMan::Refresh("arena");
  }
}

TEST_F(GrapeMasherTest, OnlyARobotsBlastHurtsItAndOnlyOnceInItsHitTimer) {
  GrapeMasher* b = SettledBoss(1998);
  auto* intact = new Robot(&engine, 0, 0);
  auto* squashed = new Robot(&engine, 0, 0);
  squashed->HP = Robot::kSquashed;
  owned.emplace_back(intact);
  owned.emplace_back(squashed);
  struct Case {
    const char* what;
    Entity* hitter;
  } harmless[] = {{"the player", player()},
                  {"a spike", nullptr},
                  {"an intact robot", intact},
                  {"a squashed robot", squashed}};
  for (const Case& c : harmless) {
    b->HandleHit(c.hitter, map);
    EXPECT_EQ(b->HP, GrapeMasher::kMaxHP) << c.what;
    EXPECT_EQ(b->hitTimer, 0) << c.what;
  }

  b->HandleHit(Blast(), map);
  EXPECT_EQ(b->HP, GrapeMasher::kMaxHP - 1);
  EXPECT_EQ(b->hitTimer, 50);
  EXPECT_FLOAT_EQ(b->velY, -8);
  Frames(10);
  b->HandleHit(Blast(), map);  // a second blast within the timer
  EXPECT_EQ(b->HP, GrapeMasher::kMaxHP - 1);
}

TEST_F(GrapeMasherTest, HurtItFlashesRedThenYellowThenRedOverItsHitTimer) {
  GrapeMasher* b = SettledBoss(1998);
  b->HandleHit(Blast(), map);
  std::string tints;
  while (b->hitTimer > 0) {
    Frame();
    tints += static_cast<char>('0' + b->drawColor);
  }
  // Timer 49 .. 41 none, 40 .. 31 red, 30 .. 21 yellow, 20 .. 11 none, 10 .. 5 red, then none.
  const std::string want = std::string(9, '0') + std::string(10, '1') + std::string(10, '2') +
                           std::string(10, '0') + std::string(6, '1') + std::string(5, '0');
  EXPECT_EQ(tints, want);
}

// Remembers the colour each picture was drawn in.
class TintRecorder : public RecordingBackend {
 public:
  void DrawQuad(const ImageQuad& q) override {
    drawnIn.push_back({color[0], color[1], color[2], color[3]});
    RecordingBackend::DrawQuad(q);
  }
  std::vector<std::array<float, 4>> drawnIn;
};

TEST_F(GrapeMasherTest, ItIsDrawnInItsTintAndTheColourIsResetAfter) {
  TintRecorder tint;
  DrawSheetInto(&tint);
  GrapeMasher b(&engine, 100, 0);
  struct Case {
    int drawColor;
    std::array<float, 4> want;
  } cases[] = {{1, {1, 0, 0, 1}}, {2, {1, 1, 0, 1}}, {0, {1, 1, 1, 1}}};
  for (const Case& c : cases) {
    b.drawColor = c.drawColor;
    tint.drawnIn.clear();
    tint.SetColor(0.5f, 0.5f, 0.5f, 0.5f);
    b.Draw(0, 0);
    ASSERT_EQ(tint.drawnIn.size(), 2u) << c.drawColor << ": facing left, the body and its nameplate";
    for (const auto& drawn : tint.drawnIn) EXPECT_EQ(drawn, c.want) << c.drawColor;
    EXPECT_EQ(std::vector<float>(tint.color, tint.color + 4), std::vector<float>({1, 1, 1, 1}));
  }
  engine.gfx = &gfx;
}

// The sheet is drawn mirrored when it faces left; its nameplate is drawn again over the
// mirrored one the right way round, and not at all on a frame without it (the wreck).
TEST_F(GrapeMasherTest, FacingLeftItsNameplateStillReadsTheRightWayRound) {
  RecordingBackend rec;
  DrawSheetInto(&rec);
  GrapeMasher b(&engine, 100, 0);
  b.sprite->SetAnimationOff();
  struct Case {
    int pos, layer, frame;
    size_t quads;
  } cases[] = {{1, 0, 0, 1}, {-1, 0, 0, 2}, {-1, 0, 3, 2}, {-1, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos << " " << c.layer << ":" << c.frame);
    b.pos = c.pos;
    b.sprite->CurLayer = c.layer;
    b.sprite->CurFrame = c.frame;
    rec.quads.clear();
    b.Draw(0, 0);
    ASSERT_EQ(rec.quads.size(), c.quads);
    if (c.quads < 2) continue;
    EXPECT_GT(rec.quads[0].v[0].x, 0) << "the body mirrored";
    const ImageQuad& plate = rec.quads[1];
    EXPECT_LT(plate.v[0].x, 0) << "the plate the right way round";
    // Where the mirrored body shows the plate: its 34 x 18 at (57, 154) of the cell, lower by
    // the vat's bob on later idle frames.
    const float plateY = c.frame == 3 ? 166 : 154;
    EXPECT_FLOAT_EQ(plate.tx, 100 + 2 * (200 - 57 - 34) + 34);
    EXPECT_FLOAT_EQ(plate.ty, 2 * plateY + 18);
  }
  engine.gfx = &gfx;
}

TEST_F(GrapeMasherTest, TheLastHitStartsTheEndingOnceAndTheBossStaysFrozen) {
  GrapeMasher* b = SettledBoss(1998);
  b->HP = 1;
  b->HandleHit(Blast(), map);
  EXPECT_EQ(b->HP, 0);
  ASSERT_TRUE(Cutscene::on);
  ASSERT_NE(Cutscene::cScene, nullptr);
  EXPECT_EQ(Cutscene::cScene->Run, &CutScene_BossEnd);
  EXPECT_EQ(b->aIdle.end, 0);  // rests on its first idle frame

  // The ending runs on; more blasts do not start it again.
  Cutscene* ending = Cutscene::cScene;
  Cutscene::curFrame = 7;
  for (int i = 0; i < 3; ++i) {
    b->hitTimer = 0;
    b->HandleHit(Blast(), map);
  }
  EXPECT_EQ(Cutscene::cScene, ending);
  EXPECT_EQ(Cutscene::curFrame, 7);

  // Without its HP it decides nothing more, even outside the scene, and it stays in place.
  Cutscene::EndScene();
  const int robots = CountRobots();
  Frames(300);
  EXPECT_EQ(CountRobots(), robots);
  EXPECT_GE(EMan::FindNum(b), 0);
  EXPECT_FALSE(Cutscene::on);
}

TEST_F(GrapeMasherTest, WithoutAPlayerItStandsAndCallsNobody) {
  EMan::Clear();
  GrapeMasher* b = AddBoss(1998);
  Frames(5);
  const float x = b->x;
  Frames(300);
  EXPECT_EQ(b->x, x);
  EXPECT_EQ(EMan::GetNum(), 1);
}

}  // namespace
