// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "entities/BackEnt.h"
#include "graphics/Sprite.h"
#include "story/StoryState.h"
#include "unit/level_fixture.h"
#include "world/Background.h"
#include "world/LevelSetupTable.h"
#include "world/Trigger.h"

namespace {

// Builds tiny levels from generated files and checks what loading one sets up from its name or a
// SETUP record: colour, background layers, camera, rain, exit fades, trigger action, boots, fires
// and scene. Load leaves the new level in KLevel::curLevel, and the tests read the result from it
// and from static state in EMan, KLevel, Cutscene and Trigger. That state outlives a level, so the
// table-driven tests delete the level and reset what a row could pass on. The value 999 marks a
// camera that set-up left alone.
constexpr float kUntouchedCamera = 999;

class LevelSetupTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    EMan::ScrollY = kUntouchedCamera;
  }
  // The base clears only the transition type and timer, so the armed exits, the lake flag and a
  // running scene are reset here, while the level and its entities still exist.
  void TearDown() override {
    Cutscene::EndScene();
    Data::lakeScene = 0;
    for (BOOL& armed : KLevel::exitTransition) armed = 0;
    LevelTest::TearDown();
  }
  // A 1 x 1 level of that name with one trigger of number 1, and a set-up record when a row is given.
  KLevel* Load(const std::string& name, const std::string& row = "") {
    // A SETUP record shifts the trigger's ends from places 0 and 1 to 1 and 2 in the second list;
    // they stay at x 0 and 64.
    const std::string records =
        row.empty() ? "2\n0 TRIGGER S1\n1 TRIGGER E1\n2\n0 0 0\n1 64 0\n"
                    : "3\n0 SETUP " + row + "\n0 TRIGGER S1\n0 TRIGGER E1\n3\n0 0 0\n1 0 0\n2 64 0\n";
    dir.Write("data/klevel/l.ckl", name + " #\n1 1\nNONE NONE NONE NONE\n0\nx\nx\nx\nx\n0\n" + records);
    // A level already in curLevel is overwritten, not deleted, so a test that loads twice must
    // delete the first one itself.
    KLevel::curLevel = new KLevel(&engine, "data/klevel/l.ckl", 0);
    EXPECT_FALSE(KLevel::curLevel->loadFailed);
    return KLevel::curLevel;
  }
  int Fires() {
    int n = 0;
    for (int i = 0; i < EMan::GetNum(); ++i) n += dynamic_cast<BackEnt*>(EMan::Get(i)) ? 1 : 0;
    return n;
  }
};

struct Layer {
  const char* image;  // under data/background/; null: an empty slot
  int x, y;
  float speed;
  bool worldFixed;
};

TEST_F(LevelSetupTest, EachNameGetsItsColourLayersAndCamera) {
  const Layer sky{"background1.png", 0, 0, 9, false};
  const Layer cityLayers[3] = {sky, {"backcity.png", 0, -50, 4, false}, {"buildings.png", 0, 140, 1, true}};
  const struct {
    const char* name;
    int r, g, b;
    // Entries left out have a null image, so their slots must be empty: Flatland names one layer,
    // and slots 4 and 5 must be null.
    Layer layers[3];
    float cameraY;
  } cases[] = {
      {"Flatland", 155, 173, 183, {{"grassland/grassland_0_0.png", 0, 0, 9, false}}, kUntouchedCamera},
      {"Zone0x0", 87, 108, 127, {{"watertemple/watertemple_0_0.png", 0, 0, 3, false}}, kUntouchedCamera},
      {"DeadWoods_0x0", 11, 29, 115, {sky, {"forestback1.png", 0, 25, 4, false}}, kUntouchedCamera},
      {"Forest1",
       11,
       29,
       115,
       {sky, {"forestback1.png", 0, 25, 4, false}, {"tree.png", 0, 96, 1, true}},
       kUntouchedCamera},
      {"LevelBoss",
       11,
       29,
       115,
       {sky, {"backcity.png", 0, 0, 4, false}, {"buildings.png", 0, 140, 1, true}},
       kUntouchedCamera},
      {"Level2", 11, 29, 115, {cityLayers[0], cityLayers[1], cityLayers[2]}, 160},
      {"LevelBroken", 11, 29, 115, {cityLayers[0], cityLayers[1], cityLayers[2]}, 160},
      {"LevelClear", 11, 29, 115, {cityLayers[0], cityLayers[1], cityLayers[2]}, 160},
      {"level1", 11, 29, 115, {cityLayers[0], cityLayers[1], cityLayers[2]}, 160},
      {"forest1", 11, 29, 115, {cityLayers[0], cityLayers[1], cityLayers[2]}, 160},  // names are exact
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset, a 160 left by the row before would let the next 160 row pass even if its
    // set-up never moved the camera.
    EMan::ScrollY = kUntouchedCamera;
    KLevel* level = Load(c.name);
    // Colours are stored as a fraction of 256, so 155 is held as 155/256 and multiplied back here.
    EXPECT_FLOAT_EQ(level->br * 256, c.r);
    EXPECT_FLOAT_EQ(level->bg * 256, c.g);
    EXPECT_FLOAT_EQ(level->bb * 256, c.b);
    for (int slot : {0, 1, 2, 6}) EXPECT_EQ(level->bkg[slot], nullptr) << slot;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const Layer& want = c.layers[i];
      Background* got = level->bkg[3 + i];
      if (!want.image) {
        EXPECT_EQ(got, nullptr);
        continue;
      }
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->imageL.front()->filename, std::string("data/background/") + want.image);
      EXPECT_EQ(got->StartX, want.x);
      EXPECT_EQ(got->StartY, want.y);
      EXPECT_EQ(got->scrollSpeed, want.speed);
      EXPECT_EQ(!got->ScrollYon, want.worldFixed);
      EXPECT_EQ(got->transLevel, 1.0f);
    }
    EXPECT_EQ(EMan::ScrollY, c.cameraY);
    EXPECT_NE(level->rain, nullptr);  // it rains in every level of the game
    delete KLevel::curLevel;
    KLevel::curLevel = nullptr;
  }
}

// The record's row wins over the level's name: a level named Flatland with an unknown row gets red
// 11, not Flatland's own 155, while level->name keeps the name from the file.
TEST_F(LevelSetupTest, ASetupRecordPicksTheRowAndItsRain) {
  const struct {
    const char* name;
    const char* row;
    int r;
    const char* slot3;  // under data/background/
    float cameraY;
    bool rain;
  } cases[] = {
      {"Meadow", "Grassland", 155, "grassland/grassland_0_0.png", kUntouchedCamera, false},
      {"Meadow", "Flatland", 155, "grassland/grassland_0_0.png", kUntouchedCamera, true},
      {"Meadow", "DryCity", 11, "background1.png", 160, false},
      {"Flatland", "NoSuchRow", 11, "background1.png", 160, true},  // an unknown row is any other name's
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    EMan::ScrollY = kUntouchedCamera;
    KLevel* level = Load(c.name, c.row);
    EXPECT_EQ(level->name, c.name);
    EXPECT_FLOAT_EQ(level->br * 256, c.r);
    ASSERT_NE(level->bkg[3], nullptr);
    EXPECT_EQ(level->bkg[3]->imageL.front()->filename, std::string("data/background/") + c.slot3);
    EXPECT_EQ(EMan::ScrollY, c.cameraY);
    EXPECT_EQ(level->rain != nullptr, c.rain);
    ASSERT_EQ(Trigger::man.size(), 1u);  // the record takes no trigger's place
    delete KLevel::curLevel;
    KLevel::curLevel = nullptr;
  }
}

TEST_F(LevelSetupTest, ScriptedSetUpByName) {
  const struct {
    const char* name;
    // Index into exitTransition: 0 is the west exit, 1 the east. With -1 no index matches, so
    // every exit must be unarmed.
    int fadeExit;  // -1 none
    bool lake, boots, scene;
    int fires;
  } cases[] = {
      {"Forest1", 0, true, false, false, 0},       {"Level2", 1, false, false, false, 0},
      {"LevelBroken", -1, false, true, false, 21}, {"LevelBoss", -1, false, true, true, 21},
      {"level1", -1, false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The same player serves all rows, and boots given by LevelBroken would otherwise still be on
    // for level1.
    EMan::GetPlayer()->bootsOn = 0;
    Load(c.name);
    for (int dir = 0; dir < kExitCount; ++dir)
      EXPECT_EQ(!!KLevel::exitTransition[dir], dir == c.fadeExit) << dir;
    EXPECT_EQ(KLevel::exitTransitionType, c.fadeExit >= 0 ? 1 : 0);
    ASSERT_EQ(Trigger::man.size(), 1u);
    EXPECT_EQ(Trigger::man.front()->Activate == Trigger_Lake, c.lake);
    EXPECT_EQ(!!EMan::GetPlayer()->bootsOn, c.boots);
    EXPECT_EQ(Cutscene::on && Cutscene::cScene->Run == CutScene_GrapeRuzi, c.scene);
    EXPECT_EQ(Fires(), c.fires);
    for (int i = 0; i < EMan::GetNum(); ++i) {
      auto* fire = dynamic_cast<BackEnt*>(EMan::Get(i));
      if (!fire) continue;
      EXPECT_EQ(fire->drawLayer, 0);
      EXPECT_GE(fire->sprite->AnimationDelay, 2);
      EXPECT_LE(fire->sprite->AnimationDelay, 4);
    }
    // LevelBoss starts a scene; ending it here keeps it from still being on in the level1 row.
    Cutscene::EndScene();
    delete KLevel::curLevel;
    KLevel::curLevel = nullptr;
  }
}

TEST_F(LevelSetupTest, BootsAreNotGivenTwice) {
  Player* p = EMan::GetPlayer();
  p->bootsOn = 1;
  // A marker value that must survive the load. The fire count below then shows that the rest of
  // the set-up still ran.
  p->walkMaxVelX = 1.25f;
  Load("LevelBroken");
  EXPECT_EQ(p->walkMaxVelX, 1.25f);
  EXPECT_EQ(Fires(), 21);
}

TEST_F(LevelSetupTest, TheLakeOpensTheWayWestAtEveryBuild) {
  EXPECT_EQ(Load("Forest1")->WestLevel, "NONE");
  delete KLevel::curLevel;
  // Forest1 now leads west, while Level2 keeps the NONE from its file although the flag is still
  // set.
  Data::lakeScene = 1;
  EXPECT_EQ(Load("Forest1")->WestLevel, "LevelBroken.ckl");
  delete KLevel::curLevel;
  EXPECT_EQ(Load("Level2")->WestLevel, "NONE");
}

// The fires burn along the whole burning city, within the rows its camera shows.
TEST_F(LevelSetupTest, TheFiresBurnAcrossTheCityInItsView) {
  Load("LevelBroken");
  // The extremes start inverted, so with no fires at all right - left would be -2e9 and the first
  // check would fail.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (int i = 0; i < EMan::GetNum(); ++i) {
    auto* fire = dynamic_cast<BackEnt*>(EMan::Get(i));
    if (!fire) continue;
    left = std::min(left, fire->x);
    right = std::max(right, fire->x);
    top = std::min(top, fire->y);
    bottom = std::max(bottom, fire->y);
  }
  EXPECT_GT(right - left, 2000);
  EXPECT_GE(top, kCityCameraY);
  EXPECT_LT(bottom, kCityCameraY + 480);
}

TEST_F(LevelSetupTest, FiresAFullTableRefusesAreDeleted) {
  // Leaves five free places for LevelBroken's 21 fires, so 16 are refused. The player already in
  // slot 0 counts towards the total.
  while (EMan::GetNum() < EMan::kMaxEntities - 5) {
    auto* e = new Entity();
    e->gEngine = &engine;
    e->Init();
    ASSERT_TRUE(EMan::Add(e));
  }
  Load("LevelBroken");  // the leak checker sees the other 16
  EXPECT_EQ(EMan::GetNum(), EMan::kMaxEntities);
  EXPECT_EQ(Fires(), 5);
}

}  // namespace
