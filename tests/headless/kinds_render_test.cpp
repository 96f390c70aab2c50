// SPDX-License-Identifier: GPL-3.0-or-later
// The characters with the game's own pictures: every shipped level builds every entity it
// names, and each kind stands on its floor where it is drawn.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "enemies/EyeBaby.h"
#include "enemies/Trap.h"
#include "enemies/Villager.h"
#include "engine/GameEngine.h"
#include "engine/GameRandom.h"
#include "entities/EMan.h"
#include "entities/HealthRestore.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "world/TileMap.h"

namespace {

const std::string kBuild = BOGRIN_BUILD_DIR;

std::string RunGame(const std::string& args) { return RunGameIn(kBuild, args).output; }

TEST(ShippedLevels, EveryEntityTheyNameIsBuilt) {
  const std::filesystem::path levels = kBuild + "/data/klevel";
  if (!std::filesystem::exists(levels)) GTEST_SKIP() << "the levels are not in the build";
  int checked = 0;
  for (const auto& f : std::filesystem::directory_iterator(levels)) {
    if (f.path().extension() != ".ckl") continue;
    std::string out =
        RunGame("--headless --no-render --fast --skip-intro --frames 3 '" + f.path().string() + "'");
    EXPECT_EQ(out.find("Could not find Entity"), std::string::npos) << f.path() << "\n" << out;
    ++checked;
  }
  EXPECT_GE(checked, 9);
}

// Up onto the forest's first ledge: a stomp on one EyeBaby, a walk into the next; each death
// counts once however long the bodies lie there, and the tacks below still bite bare feet.
TEST(ForestLedge, EachEyeBabyKilledCountsOnce) {
  const std::string level = kBuild + "/data/klevel/Forest1.ckl";
  if (!std::filesystem::exists(level)) GTEST_SKIP() << "the levels are not in the build";
  TempDir dir;
  const std::string keys = dir.Write("keys.txt",
                                     "5 down Right\n"
                                     "198 down X\n218 up X\n"    // over the brook
                                     "272 down X\n295 up X\n"    // onto the step
                                     "322 down X\n345 up X\n");  // up to the ledge, down on the first
  const std::string trace = dir.path() + "/trace.jsonl";
  RunGame("--headless --no-render --fast --skip-intro --frames 700 --input '" + keys + "' --trace '" + trace +
          "' '" + level + "'");
  std::ifstream in(trace);
  std::vector<int> kills, hp;
  for (std::string l; std::getline(in, l);) {
    auto number = [&](const char* key) {
      size_t at = l.find(std::string("\"") + key + "\":");
      return at == std::string::npos ? -1 : std::atoi(l.c_str() + at + std::strlen(key) + 3);
    };
    kills.push_back(number("kills"));
    hp.push_back(number("HP"));
  }
  ASSERT_EQ(kills.size(), 700u);
  EXPECT_EQ(kills[360], 0);
  EXPECT_EQ(kills[400], 1) << "the stomp";
  EXPECT_EQ(kills[450], 2) << "walked into the second";
  EXPECT_EQ(kills.back(), 2) << "never counted again";
  EXPECT_EQ(hp[550], 5) << "EyeBabies never hurt";
  EXPECT_EQ(hp.back(), 4) << "a tack under the ledge";
}

class KindsRender : public ::testing::Test {
 protected:
  static constexpr int kFloorRow = 6;  // its top is screen y 384
  static constexpr int kFloorY = kFloorRow * 64;

  void SetUp() override {
    if (!std::filesystem::exists(kBuild + "/data/enemy")) GTEST_SKIP() << "no data in the build";
    ASSERT_TRUE(headless.ok());
    e = headless.engine();
    workingDir.emplace(kBuild);
    ASSERT_TRUE(workingDir->ok());
    Villager::InitData();
    Trap::InitData();
    EyeBaby::InitData();
    HealthRestore::InitData();
    for (int c = 0; c < 10; ++c) map.SetTile(c, kFloorRow, new Tile(e, nullptr, SOLID, 0, 0));
    EMan::Clear();
  }
  void TearDown() override {
    if (!e) return;
    EMan::Clear();
    Trap::FreeData();
    EyeBaby::FreeData();
    TileMap::FreeData();
    GImage::FreeAll();
    workingDir.reset();
  }

  HeadlessEngine headless;
  GameEngine* e = nullptr;
  TileMap map{nullptr, 10, 8};
  std::optional<ScopedWorkingDir> workingDir;
};

struct Drawn {
  const char* kind;
  Entity* ent;
};

TEST_F(KindsRender, EachKindStandsOnItsFloor) {
  SeedGameRandom(7);
  std::vector<Drawn> kinds = {
      {"villager", new Villager(e, 0, kFloorY - 128, 0)},
      {"mother and child", new Villager(e, 130, kFloorY - 128, 1)},
      {"tacks", new Trap(e, 270, kFloorY - 64, 0)},
      {"EyeBaby", new EyeBaby(e, 360, kFloorY - 64)},
      {"apple", new HealthRestore(e, 460, kFloorY - 100, APPLE, 0)},
      {"pear", new HealthRestore(e, 540, kFloorY - 100, PEAR, 0)},
  };
  for (const Drawn& d : kinds) ASSERT_TRUE(EMan::Add(d.ent));
  for (int f = 0; f < 60; ++f) {
    for (const Drawn& d : kinds) {
      if (auto* en = dynamic_cast<Enemy*>(d.ent)) en->AIon = 0;  // held where they were put
      d.ent->Update(0, 0, &map);
    }
  }

  e->SetClearColor(GColor(0, 0, 0.25f, 1));
  e->gfx->Clear();
  e->ResetColor();
  for (const Drawn& d : kinds) d.ent->Draw(0, 0);
  std::vector<unsigned char> frame = headless.ReadFrame();
  if (const char* shot = std::getenv("BOGRIN_KINDS_SHOT")) WritePng(shot, 640, 480, frame);

  for (const Drawn& d : kinds) {
    SCOPED_TRACE(d.kind);
    const int left = std::max(0, static_cast<int>(d.ent->x));
    const int right = std::min(639, static_cast<int>(d.ent->x) + d.ent->w);
    int painted = 0, lowest = -1;
    for (int y = 0; y < 480; ++y) {
      for (int x = left; x < right; ++x) {
        const unsigned char* p = &frame[(y * 640 + x) * 4];
        if (p[0] > 8 || p[1] > 8 || p[2] < 56 || p[2] > 72) {
          ++painted;
          lowest = std::max(lowest, y);
        }
      }
    }
    EXPECT_GT(painted, 40) << "its picture is drawn";
    EXPECT_NEAR(lowest, kFloorY - 1, 6) << "standing on the floor";
    EXPECT_NEAR(d.ent->GetLowY(), kFloorY, 1) << "its body rests on the floor";
  }
}

}  // namespace
