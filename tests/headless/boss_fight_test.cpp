// SPDX-License-Identifier: GPL-3.0-or-later
// The boss fight on the shipped arena, played through the game's own frame functions: a
// scripted player presses keys in the engine's key array, stomps the robots the boss calls
// in and lures the boss onto them until it is beaten. Also a picture of the boss standing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "enemies/GrapeMasher.h"
#include "enemies/Robot.h"
#include "engine/GameEngine.h"
#include "engine/Trace.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "game/GameFlow.h"
#include "game/Input.h"
#include "graphics/RenderBackend.h"
#include "hud/HealthManager.h"
#include "support/TestSupport.h"
#include "world/KLevel.h"

namespace {

constexpr const char* kArena = "data/klevel/LevelBoss.ckl";
constexpr int kKeyLeft = 37, kKeyRight = 39, kKeyJump = 'X';

// Starts the game on the arena the way a crossing into it would play: its set-up gives the
// boots and starts the boss's arrival.
class BossFight : public ::testing::Test {
 protected:
  explicit BossFight(bool noRender = true) : headless(noRender) {}

  void SetUp() override {
    ASSERT_TRUE(headless.ok());
    workingDir.emplace(BOGRIN_BUILD_DIR);
    ASSERT_TRUE(workingDir->ok());
    if (!std::filesystem::exists(kArena)) GTEST_SKIP() << "the world's levels are not in the build";
    e = headless.engine();
    e->mode.skipIntro = true;
    std::snprintf(e->cmdLine, sizeof e->cmdLine, "%s", kArena);
    GameStart(e);
    started = true;
  }
  void TearDown() override {
    if (started) GameEnd(e);
    workingDir.reset();
  }

  // One frame in the main loop's order.
  void Frame() {
    e->gfx->Clear();
    HandleKeys(e);
    GameLoop(e);
    e->ShakeUpd();
    e->gfx->SetProjection(e->w, e->h);
    GameDraw(e);
    ++frame;
  }
  void Press(int vk, bool down) { e->keys[vk] = down; }
  void Release() {
    for (int vk : {kKeyLeft, kKeyRight, kKeyJump}) Press(vk, false);
  }
  // What this frame's trace line says of the boss.
  std::string Traced(const std::string& key) {
    JsonLine line;
    AddGameTraceFields(e, line);
    const std::string text = line.Text();
    const std::string field = "\"" + key + "\":";
    const size_t at = text.find(field);
    if (at == std::string::npos) return "";
    const size_t from = at + field.size();
    return text.substr(from, text.find_first_of(",}", from) - from);
  }
  std::string TracedBossHP() { return Traced("bossHP"); }

  // Acknowledges the arrival's lines until the fight begins.
  void PlayArrival() {
    for (int i = 0; i < 2000 && Cutscene::on; ++i) {
      Press(kKeyJump, Cutscene::MWinOn && frame % 10 < 3);
      Frame();
    }
    Release();
  }

  HeadlessEngine headless;
  GameEngine* e = nullptr;
  std::optional<ScopedWorkingDir> workingDir;
  bool started = false;
  int frame = 0;
};

// The player's plan, decided afresh each frame from what he sees.
class Lurer {
 public:
  // Sets the keys for this frame.
  void Decide(GameEngine* e, Player* p, GrapeMasher* boss) {
    const float me = p->GetCenterX();
    int walk = 0;
    bool jump = false;
    Robot* intact = Nearest(me, Robot::kIntact, false);
    Robot* ready = Nearest(me, Robot::kSquashed, true);
    const float bossX = boss->GetCenterX();
    const bool bossUp = !boss->grounded;
    if (intact && std::fabs(intact->GetCenterX() - me) < 260) {
      // Up and onto it before its strip reaches his feet.
      walk = intact->GetCenterX() > me ? 1 : -1;
      jump = true;
    } else if (bossUp && std::fabs(bossX - me) < 500) {
      // Out from under where it is coming down.
      walk = bossX > me ? -1 : 1;
    } else if (ready) {
      const float at = ready->GetCenterX() + (bossX > ready->GetCenterX() ? 70.0f : -70.0f);
      if (std::fabs(at - me) > 12) walk = at > me ? 1 : -1;
    }
    if (!p->grounded && !jump) jump = p->velY < 0;  // a full jump once begun
    e->keys[kKeyLeft] = walk < 0;
    e->keys[kKeyRight] = walk > 0;
    e->keys[kKeyJump] = jump && (p->grounded ? !lastJump : true);
    lastJump = e->keys[kKeyJump];
  }

 private:
  static Robot* Nearest(float x, int hp, bool recovered) {
    Robot* best = nullptr;
    for (int i = 0; i < EMan::GetNum(); ++i) {
      auto* r = dynamic_cast<Robot*>(EMan::Get(i));
      if (!r || r->HP != hp || (recovered && r->hitTimer > 0)) continue;
      if (!best || std::fabs(r->GetCenterX() - x) < std::fabs(best->GetCenterX() - x)) best = r;
    }
    return best;
  }
  bool lastJump = false;
};

TEST_F(BossFight, RobotsLuredUnderTheBossBeatItAndTheEndingBegins) {
  EXPECT_EQ(TracedBossHP(), "-1");
  EXPECT_EQ(Traced("bossBar"), "false");
  PlayArrival();
  GrapeMasher* boss = EMan::FindBody<GrapeMasher>();
  ASSERT_NE(boss, nullptr) << "the arrival brought no boss";
  ASSERT_TRUE(boss->grounded);
  ASSERT_EQ(boss->HP, GrapeMasher::kMaxHP);
  EXPECT_EQ(TracedBossHP(), "6");
  EXPECT_EQ(Traced("bossBar"), "true") << "the bar shows from the fight's first frame";

  Lurer lurer;
  std::vector<int> hpFell;  // the frames the boss lost HP
  int lastHP = boss->HP;
  const bool verbose = std::getenv("BOSS_FIGHT_VERBOSE") != nullptr;
  for (int i = 0; i < 6000 && boss->HP > 0; ++i) {
    Player* p = EMan::GetPlayer();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(EMan::FindBody<GrapeMasher>(), boss)
        << "frame " << frame << ": the fight restarted (the player died?)";
    lurer.Decide(e, p, boss);
    Frame();
    if (boss->HP < lastHP) hpFell.push_back(frame);
    lastHP = boss->HP;
    if (boss->HP > 0) {
      ASSERT_EQ(Traced("bossBar"), "true") << "frame " << frame;
      ASSERT_EQ(EMan::bossHealth, boss->Bar());
      ASSERT_EQ(EMan::bossHealth->GetHealthCount(), boss->HP) << "frame " << frame;
    }
    if (verbose && frame % 20 == 0) {
      std::printf("%5d me %6.0f hp %d | boss %6.0f %s hp %d | robots", frame, p->GetCenterX(), p->HP,
                  boss->GetCenterX(), boss->grounded ? "down" : "up  ", boss->HP);
      for (int k = 0; k < EMan::GetNum(); ++k) {
        if (auto* r = dynamic_cast<Robot*>(EMan::Get(k))) std::printf(" %.0f:%d", r->GetCenterX(), r->HP);
      }
      std::printf("\n");
    }
  }
  EXPECT_EQ(boss->HP, 0) << "after " << frame << " frames";
  EXPECT_EQ(TracedBossHP(), "0");
  EXPECT_EQ(Traced("bossBar"), "false") << "the bar goes with the last blast";
  EXPECT_EQ(hpFell.size(), static_cast<size_t>(GrapeMasher::kMaxHP));
  EXPECT_TRUE(boss->sceneCalled);
  ASSERT_TRUE(Cutscene::on);
  EXPECT_EQ(Cutscene::cScene->Run, &CutScene_BossEnd);

  // The ending blows the machine up where it stands and moves on to the cleared city.
  Release();
  for (int i = 0; i < 1000 && KLevel::curLevel->name == "LevelBoss"; ++i) Frame();
  EXPECT_EQ(KLevel::curLevel->name, "LevelClear");
  EXPECT_EQ(EMan::FindBody<GrapeMasher>(), nullptr);
}

// The last blast lands while an intact robot stands against the player: the ending has his
// controls, so the robot must not wear him down through it. Struck down just before, he
// stands again for the cleared city.
TEST_F(BossFight, TheEndingNeitherHurtsThePlayerNorLeavesHimDead) {
  for (const int hpAtTheLastHit : {5, 0}) {
    SCOPED_TRACE(hpAtTheLastHit);
    if (hpAtTheLastHit == 0) {
      GameEnd(e);
      GameStart(e);
    }
    PlayArrival();
    GrapeMasher* boss = EMan::FindBody<GrapeMasher>();
    Player* p = EMan::GetPlayer();
    ASSERT_NE(boss, nullptr);
    auto* intact = new Robot(e, p->x + 60, p->y);  // beside him, not under his feet
    ASSERT_TRUE(EMan::Add(intact));
    for (int i = 0; i < 5; ++i) Frame();
    p->HP = hpAtTheLastHit;
    boss->HP = 1;
    Robot blast(e, boss->x, boss->y);
    blast.HP = Robot::kExploding;  // as a blown-up robot is
    blast.AttackType = ALL;
    boss->HandleHit(&blast, KLevel::curLevel->GetColTMap());
    ASSERT_TRUE(Cutscene::on);
    ASSERT_EQ(Cutscene::cScene->Run, &CutScene_BossEnd);

    int lowest = p->HP;
    for (int i = 0; i < 700 && KLevel::curLevel->name == "LevelBoss"; ++i) {
      Frame();
      lowest = std::min(lowest, EMan::GetPlayer()->HP);
    }
    ASSERT_EQ(KLevel::curLevel->name, "LevelClear");
    EXPECT_EQ(lowest, hpAtTheLastHit) << "hurt during the ending";
    EXPECT_EQ(EMan::GetPlayer()->HP, EMan::GetPlayer()->MaxHP) << "he walks through the cleared city alive";
    EXPECT_FALSE(EMan::GetPlayer()->deadBody);
  }
}

class BossPicture : public BossFight {
 protected:
  BossPicture() : BossFight(false) {}
  void Draw() {
    e->gfx->Clear();
    e->gfx->SetProjection(e->w, e->h);
    GameDraw(e);
  }
};

TEST_F(BossPicture, TheBossStandsOnTheArenaFloor) {
  PlayArrival();
  GrapeMasher* boss = EMan::FindBody<GrapeMasher>();
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->grounded);
  e->ShakeTimer = 0;
  e->ShakeUpd();
  EMan::MoveScrollTo(boss->x, -1);  // the whole machine in view
  Draw();
  std::vector<unsigned char> with = headless.ReadFrame();
  WritePng(std::string(BOGRIN_BUILD_DIR) + "/boss-standing.png", 640, 480, with);
  boss->sprite->Hide();
  Draw();
  std::vector<unsigned char> without = headless.ReadFrame();

  // Down the middle of its body the picture of the boss ends where the floor begins.
  const int left = static_cast<int>(boss->x) + boss->cx - EMan::GetScrollX();
  const int floorY = static_cast<int>(boss->GetLowY()) - EMan::GetScrollY();
  ASSERT_GE(left, 0);
  ASSERT_LT(left + boss->cw, 640);
  ASSERT_LT(floorY, 480);
  int lowest = -1, covered = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = left; x < left + boss->cw; ++x) {
      const size_t at = (static_cast<size_t>(y) * 640 + x) * 4;
      if (with[at] != without[at] || with[at + 1] != without[at + 1] || with[at + 2] != without[at + 2]) {
        lowest = y;
        ++covered;
      }
    }
  }
  EXPECT_GT(covered, boss->cw * 200) << "the boss is hardly drawn";
  EXPECT_NEAR(lowest, floorY, 8) << "its feet are not on the floor";
}

}  // namespace
