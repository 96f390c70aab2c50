// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "enemies/EyeBaby.h"
#include "enemies/Robot.h"
#include "enemies/Trap.h"
#include "enemies/Villager.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "entities/BackEnt.h"
#include "entities/Block.h"
#include "entities/EMan.h"
#include "entities/EntityFactory.h"
#include "entities/HealthRestore.h"
#include "level_fixture.h"
#include "support/RecordingBackend.h"

namespace {

class Factory : public ::testing::Test {
 protected:
  // The global engine pointer and the backend pointer refer to members of this fixture, so
  // TearDown must reset both before the fixture goes away. The notice log is shared between tests
  // and is emptied here, so that an old message cannot satisfy a check.
  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
    EMan::Clear();
    ClearNoticeLog();
  }
  void TearDown() override {
    // Entities go first, while the images and the engine they point to still exist; the images
    // follow while the engine still has its backend.
    EMan::Clear();
    GImage::FreeAll();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }
  static bool Noticed(const std::string& text) {
    for (const std::string& n : NoticeLog()) {
      if (n == text) return true;
    }
    return false;
  }
  GameEngine engine;
  RecordingBackend rec;
};

TEST(FactoryNames, SnapAndTypeNumbers) {
  struct Snap {
    int v, want;
  } snaps[] = {{130, 192}, {70, 128}, {64, 128}, {0, 64}, {63, 64}, {-10, 64}, {-64, 0}, {-65, 0}};
  // The result is one cell past the quotient, which is cut toward zero: 130 / 64 is 2, so 3 * 64 =
  // 192. For -10 the quotient is 0 and the result 64, and for -65 it is -1 and the result 0.
  for (const Snap& s : snaps) EXPECT_EQ(SnapToGrid(s.v), s.want) << s.v;
  // By the same rule this would be 33554432 * 64 = 2147483648, one more than a 32-bit int holds,
  // and a wrapped result would be negative.
  EXPECT_GT(SnapToGrid(2147483647), 0);  // no overflow at the edge of what a file can hold

  struct Name {
    const char* text;
    const char* name;
    int type;
  } names[] = {
      {"07VIL", "VIL", 7},
      {"12TRAP", "TRAP", 12},
      {"5xVIL", "VIL", 5},
      {"abVIL", "VIL", 0},
      {"VIL", "VIL", 0},
      {"TRAP", "TRAP", 0},
      {"01STONEBLOCK", "01STONEBLOCK", 0},
      {"07VILLA", "07VILLA", 0},
      {"ROBOT", "ROBOT", 0},
      {"", "", 0},
  };
  // Two leading characters are split off only when exactly VIL or TRAP remains, so 07VILLA and
  // 01STONEBLOCK stay whole with type 0. The type is read from the digits at the front: 5x gives
  // 5, ab gives 0.
  for (const Name& n : names) {
    EntityName read = ReadEntityName(n.text);
    EXPECT_EQ(read.name, n.name) << n.text;
    EXPECT_EQ(read.type, n.type) << n.text;
  }
}

TEST_F(Factory, BuildsKnownNamesOnTheGrid) {
  EXPECT_TRUE(EMan::Add(&engine, "ROBOT", 130, 70));
  EXPECT_TRUE(EMan::Add(&engine, "STONEBLOCK", -10, 0));
  EXPECT_TRUE(EMan::Add(&engine, "TREE", 64, 0));
  // The lookups below rely on the order of adding, and no player was added, so the first entity
  // has index 0.
  ASSERT_EQ(EMan::GetNum(), 3);
  auto* robot = dynamic_cast<Robot*>(EMan::Get(0));
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->x, 192);
  EXPECT_EQ(robot->y, 128);
  auto* block = dynamic_cast<Block*>(EMan::Get(1));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->x, 64);
  EXPECT_EQ(block->y, 64);
  auto* tree = dynamic_cast<BackEnt*>(EMan::Get(2));
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->x, 128);
  EXPECT_EQ(tree->y, 64);
  EXPECT_TRUE(tree->ignoreSolids && tree->ignoreGravity);
}

TEST_F(Factory, CharactersTakeTheirTypeNumbersAndTrapsKeepTheirX) {
  ASSERT_TRUE(EMan::Add(&engine, "03TRAP", 130, 70));
  ASSERT_TRUE(EMan::Add(&engine, "07VIL", 130, 70));
  ASSERT_TRUE(EMan::Add(&engine, "VIL", 0, 0));
  ASSERT_TRUE(EMan::Add(&engine, "EYEBABY", 130, 70));
  auto* trap = dynamic_cast<Trap*>(EMan::Get(0));
  ASSERT_NE(trap, nullptr);
  EXPECT_EQ(trap->type, 3);
  // A trap keeps the x it was given, while its y still snaps from 70 to 128.
  EXPECT_EQ(trap->x, 130);
  EXPECT_EQ(trap->y, 128);
  auto* vil = dynamic_cast<Villager*>(EMan::Get(1));
  ASSERT_NE(vil, nullptr);
  EXPECT_EQ(vil->type, 7);
  EXPECT_EQ(vil->x, 192);
  EXPECT_EQ(vil->y, 128);
  EXPECT_EQ(dynamic_cast<Villager*>(EMan::Get(2))->type, 0);
  auto* baby = dynamic_cast<EyeBaby*>(EMan::Get(3));
  ASSERT_NE(baby, nullptr);
  EXPECT_EQ(baby->x, 192);
  EXPECT_TRUE(NoticeLog().empty());
}

TEST_F(Factory, ATreeShowsItsWholePictureAndNeverMoves) {
  TempDir dir;
  std::vector<unsigned char> px(64 * 128 * 4, 200);
  ASSERT_TRUE(WritePng(dir.path() + "/tree.png", 64, 128, px));
  BackEnt tree(&engine, GImage::CreateNew(dir.path() + "/tree.png"), 100, 50, 0, 0);
  EXPECT_EQ(tree.sprite->framew, 64);
  EXPECT_EQ(tree.sprite->frameh, 128);
  for (int i = 0; i < 30; ++i) tree.Update(0, 0, nullptr);
  EXPECT_EQ(tree.x, 100);
  EXPECT_EQ(tree.y, 50);
  EXPECT_EQ(tree.cw, 4);  // scenery: its boxes fall back to the defaults

  BackEnt strip(&engine, GImage::CreateNew(dir.path() + "/tree.png"), 0, 0, 3, 1);
  // The last two arguments count the frames beyond the first: 64 / (3 + 1) = 16 wide and 128 / (1
  // + 1) = 64 high. Counts of -1 would therefore make both divisors zero.
  EXPECT_EQ(strip.sprite->framew, 16);
  EXPECT_EQ(strip.sprite->frameh, 64);
  BackEnt broken(&engine, nullptr, 0, 0, -1, -1);  // no picture, odd counts: no division by zero
  EXPECT_EQ(broken.w, 0);
}

TEST_F(Factory, UnknownNamesAreReportedAsTextAndAddNothing) {
  // Names are case sensitive, and a number in front is accepted only for the kinds that take one.
  // The last name is made of format codes, which must reach the notice as plain text and not be
  // interpreted.
  const char* unknown[] = {"robot", "01STONEBLOCK", "07VILLAGER", "%s%n%d"};
  for (const char* name : unknown) {
    EXPECT_FALSE(EMan::Add(&engine, name, 0, 0)) << name;
  }
  EXPECT_EQ(EMan::GetNum(), 0);
  EXPECT_TRUE(Noticed("Could not find Entity \"robot\"!"));
  EXPECT_TRUE(Noticed("Could not find Entity \"01STONEBLOCK\"!"));
  EXPECT_TRUE(Noticed("Could not find Entity \"07VILLAGER\"!"));
  EXPECT_TRUE(Noticed("Could not find Entity \"%s%n%d\"!"));
  EXPECT_FALSE(EMan::Add(&engine, nullptr, 0, 0));
}

TEST_F(Factory, AFullTableRefusesSilently) {
  while (EMan::GetNum() < EMan::kMaxEntities) ASSERT_TRUE(EMan::Add(&engine, "ROBOT", 0, 0));
  // Clearing after the table is full leaves only what the refused calls report.
  ClearNoticeLog();
  // Even the unknown name leaves no notice, so the check for a full table has to come before the
  // name is looked up.
  for (const char* name : {"ROBOT", "05VIL", "00TRAP", "EYEBABY", "nothing like it"}) {
    EXPECT_FALSE(EMan::Add(&engine, name, 0, 0)) << name;
  }
  EXPECT_TRUE(NoticeLog().empty());
  EXPECT_EQ(EMan::GetNum(), EMan::kMaxEntities);
}

class FactoryLevel : public LevelTest {};

TEST_F(FactoryLevel, ALevelBuildsItsEntitiesByName) {
  KLevel::curLevel = new KLevel(&engine, Fixture("creature_placements.ckl"), 1);
  ASSERT_EQ(EMan::GetNum(), 4);  // the player, then the level's entities, blocks last
  auto* robot = dynamic_cast<Robot*>(EMan::Get(1));
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->x, 192);
  EXPECT_EQ(robot->y, 128);
  EXPECT_NE(dynamic_cast<Robot*>(EMan::Get(2)), nullptr);
  EXPECT_NE(dynamic_cast<Block*>(EMan::Get(3)), nullptr);
  // An unknown name in a level is reported and skipped, and the entities around it are still
  // built.
  EXPECT_NE(NoticeWith("Could not find Entity \"SPACESHIP\"!"), "");
}

TEST_F(FactoryLevel, KindsWithoutTheirFilesAreReportedThenDrawNothingAndStaySilent) {
  Villager::InitData();
  Trap::InitData();
  EyeBaby::InitData();
  HealthRestore::InitData();
  // Without a mixer the sounds are silent from the start; the pictures are reported.
  for (const char* missing :
       {"data/enemy/villager/villager.png", "data/enemy/Trap/Trap.png", "data/enemy/EyeBaby/EyeBaby.png",
        "data/pickups/HealthRestore/HealthRestore_Pear.png"}) {
    EXPECT_NE(NoticeWith(missing), "") << missing;
  }
  // These are built directly and never enter the entity table, so the loop has to delete them
  // itself. Hits without an attacker and updates without a map must work on them too.
  Entity* kinds[] = {new Villager(&engine, 0, 0, 1), new Trap(&engine, 0, 0, 0), new EyeBaby(&engine, 0, 0),
                     new HealthRestore(&engine, 0, 0, PEAR, 0)};
  gfx.quads.clear();
  for (Entity* k : kinds) {
    k->HandleHit(nullptr, nullptr);
    k->Update(0, 0, nullptr);
    k->Draw(0, 0);
    delete k;
  }
  EXPECT_TRUE(gfx.quads.empty());
  Trap::FreeData();
  EyeBaby::FreeData();
}

// More characters than the table holds: the last ones are refused quietly and nothing leaks.
TEST_F(FactoryLevel, ALevelOfMoreCharactersThanTheTableHoldsFillsItAndNoMore) {
  std::string level =
      "Crowd #\n2 1\nNONE NONE NONE NONE\n0\nx x\nx x\nx x\nx x\n0\n3\n"
      "0 ENTITY 05VIL\n1 ENTITY 00TRAP\n2 ENTITY EYEBABY\n150\n";
  // The kinds take turns and x grows by 10, so the last line, i = 149, places kind 2 at 1490.
  for (int i = 0; i < 150; ++i) level += FormatText("%d %d 0\n", i % 3, 10 * i);
  dir.Write("crowd.ckl", level);
  KLevel::curLevel = new KLevel(&engine, "crowd.ckl", 1);
  EXPECT_EQ(EMan::GetNum(), EMan::kMaxEntities);
  EXPECT_EQ(NoticeWith("Could not find"), "");
}

}  // namespace
