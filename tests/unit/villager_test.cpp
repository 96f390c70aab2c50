// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Villager.h"

#include <gtest/gtest.h>

#include <string>

#include "creature_world.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/StoryLines.h"
#include "enemies/Robot.h"
#include "story/StoryState.h"

namespace {

// The villager's decisions on their own: the player is placed by hand, level with it, and
// each step runs its AI and the message window once, as a frame of play would.
class VillagerTest : public CreatureWorld {
 protected:
  void SetUp() override {
    CreatureWorld::SetUp();
    Cutscene::Reset();
    Villager::talkBoxes = 1;
    Data::EyeBabyKills = 0;
    player = new Player(&engine, 0, 0);
    EMan::Add(player);
    // The villagers below stand well inside this view.
    EMan::ScrollX = 500;
    EMan::ScrollY = 100;
  }
  void TearDown() override {
    Cutscene::Reset();
    Villager::talkBoxes = 1;
    Data::EyeBabyKills = 0;
    CreatureWorld::TearDown();
  }

  Villager* AddVillager(int type) {
    auto* v = new Villager(&engine, 800, kFloorY - 128, type);
    EMan::Add(v);
    return v;
  }
  // Centre to centre, dx to the villager's right.
  void PlacePlayer(Villager* v, float dx) {
    player->x = v->GetCenterX() + dx - static_cast<float>(player->cx + player->cw / 2);
    player->y = v->GetCenterY() - static_cast<float>(player->cy + player->ch / 2);
  }
  void Step(Villager* v, int n = 1) {
    for (int i = 0; i < n; ++i) {
      v->AI();
      Cutscene::MWinUpdate();
    }
  }
  // Steps until the window shows something else than `shown` (or gives up); notes whether
  // the window was shut on the way.
  std::string NextLine(Villager* v, const std::string& shown, bool* shutBefore = nullptr) {
    if (shutBefore) *shutBefore = !Cutscene::MWinOn;
    for (int i = 0; i < 2000; ++i) {
      Step(v);
      if (Cutscene::MWinOn && shown != Cutscene::MWinText) return Cutscene::MWinText;
      if (!Cutscene::MWinOn && shutBefore) *shutBefore = true;
    }
    return shown;
  }
  void WaitForWindowToShut(Villager* v) {
    for (int i = 0; i < 3000 && Cutscene::MWinOn; ++i) Step(v);
    ASSERT_FALSE(Cutscene::MWinOn);
  }
  static std::string Text(StoryLine l) { return StoryText(l); }

  Player* player = nullptr;
};

TEST_F(VillagerTest, SpeaksOncePerApproachAndAgainAfterLeaving) {
  Villager* v = AddVillager(0);
  PlacePlayer(v, 300);
  Step(v);
  EXPECT_FALSE(Cutscene::MWinOn);

  PlacePlayer(v, 150);
  Step(v);
  ASSERT_TRUE(Cutscene::MWinOn);
  EXPECT_EQ(Cutscene::MWinText, Text(StoryLine::VillagerGetOut));
  EXPECT_EQ(Cutscene::MWinDelayMax, 200);
  const StoryLineEntry& line = GetStoryLine(StoryLine::VillagerGetOut);
  EXPECT_EQ(Cutscene::MWinDrawX, static_cast<int>(v->x) + line.dx);
  EXPECT_EQ(Cutscene::MWinDrawY, static_cast<int>(v->y) + line.dy);
  EXPECT_EQ(Cutscene::MWinDrawW, line.w);

  // Staying near: the window shuts and nothing more is said.
  WaitForWindowToShut(v);
  Step(v, 300);
  EXPECT_FALSE(Cutscene::MWinOn);

  // Exactly at the edge of the range neither rearms nor speaks.
  PlacePlayer(v, Villager::kTalkRange);
  Step(v);
  PlacePlayer(v, 150);
  Step(v);
  EXPECT_FALSE(Cutscene::MWinOn);

  // Beyond it and back: the remark again.
  PlacePlayer(v, -201);
  Step(v);
  PlacePlayer(v, -150);
  Step(v);
  EXPECT_TRUE(Cutscene::MWinOn);
}

TEST_F(VillagerTest, ARemarkStaysWhollyInViewAsTheCameraMoves) {
  Villager* v = AddVillager(0);  // the window is 350 x 100, 150 left of and 100 above him
  PlacePlayer(v, 300);
  Step(v);
  PlacePlayer(v, 100);
  Step(v);
  ASSERT_TRUE(Cutscene::MWinOn);
  const int besideX = static_cast<int>(v->x) - 150 + 3, besideY = static_cast<int>(v->y) - 100;
  struct Case {
    float scrollX, scrollY;
    int wantX, wantY;  // the box's corner on the screen
  } cases[] = {
      {500, 100, besideX - 500, besideY - 100},  // where he stands it fits: beside him
      {100, 100, 640 - 350, besideY - 100},      // the camera has gone left: held at the right edge
      {800, 400, 0, 0},                          // gone right and down: held at the left and the top
  };
  for (const Case& c : cases) {
    EMan::ScrollX = c.scrollX;
    EMan::ScrollY = c.scrollY;
    const ScreenRect r = Cutscene::MWinScreenRect();
    EXPECT_EQ(r.x, c.wantX) << c.scrollX;
    EXPECT_EQ(r.y, c.wantY) << c.scrollY;
    EXPECT_EQ(r.w, 350);
    EXPECT_EQ(r.h, 100);
  }
}

// Jumping beside the mother and child lifts him out of the talk range for a moment; it
// must not start their exchange again.
TEST_F(VillagerTest, AJumpNeverRestartsAnExchange) {
  Villager* v = AddVillager(1);
  PlacePlayer(v, 150);
  EXPECT_EQ(NextLine(v, ""), Text(StoryLine::VillagerChildAsks));
  const float standY = player->y;
  for (int i = 0; i < 400 && Cutscene::MWinOn; ++i) {
    player->y = standY - (i % 40 < 20 ? 180 : 0);  // up and down again
    Step(v);
  }
  player->y = standY;
  EXPECT_EQ(NextLine(v, Text(StoryLine::VillagerChildAsks)), Text(StoryLine::VillagerMotherAnswers));
}

TEST_F(VillagerTest, UpBesideHimSaysHisLastRemarkAgain) {
  Villager* v = AddVillager(0);
  PlacePlayer(v, 100);
  v->OnTalk();
  EXPECT_FALSE(Cutscene::MWinOn) << "nothing said yet, nothing to say again";
  Step(v);
  ASSERT_TRUE(Cutscene::MWinOn);
  Step(v, 40);
  const int typed = Cutscene::MWinWriteCur;
  v->OnTalk();
  EXPECT_EQ(Cutscene::MWinWriteCur, typed) << "a remark still being said goes on";
  WaitForWindowToShut(v);
  v->OnTalk();
  ASSERT_TRUE(Cutscene::MWinOn);
  EXPECT_EQ(Cutscene::MWinText, Text(StoryLine::VillagerGetOut));
  Cutscene::Reset();
  Villager::talkBoxes = 0;
  v->OnTalk();
  EXPECT_FALSE(Cutscene::MWinOn) << "once the talk boxes are off for good";
}

TEST_F(VillagerTest, ExchangesFollowEachOtherWhileHeStaysNear) {
  struct Exchange {
    int type;
    std::vector<StoryLine> lines;
  } exchanges[] = {
      {1, {StoryLine::VillagerChildAsks, StoryLine::VillagerMotherAnswers, StoryLine::VillagerScared}},
      {3, {StoryLine::VillagerDropTacks, StoryLine::VillagerStepOnThem}},
  };
  for (const Exchange& ex : exchanges) {
    SCOPED_TRACE(ex.type);
    Cutscene::Reset();
    Villager* v = AddVillager(ex.type);
    PlacePlayer(v, 100);
    std::string shown;
    for (StoryLine l : ex.lines) {
      bool shutBefore = false;
      shown = NextLine(v, shown, &shutBefore);
      EXPECT_EQ(shown, Text(l));
      EXPECT_TRUE(shutBefore) << "each line waits for the last one's window to shut";
    }
    WaitForWindowToShut(v);
    Step(v, 500);
    EXPECT_FALSE(Cutscene::MWinOn) << "silent until he leaves";

    PlacePlayer(v, 400);
    Step(v);
    PlacePlayer(v, 100);
    EXPECT_EQ(NextLine(v, ""), Text(ex.lines.front()));
    EMan::Remove(v);
  }
}

TEST_F(VillagerTest, TheParentsLineFollowsTheBootsAndTheKills) {
  Villager* v = AddVillager(10);
  auto lineNow = [&] {
    Cutscene::Reset();
    PlacePlayer(v, 500);
    Step(v);
    PlacePlayer(v, 100);
    Step(v);
    return std::string(Cutscene::MWinText);
  };
  EXPECT_EQ(lineNow(), Text(StoryLine::ParentMarvels));
  Data::EyeBabyKills = 5;
  EXPECT_EQ(lineNow(), Text(StoryLine::ParentMarvels));  // no boots yet: he does not know
  player->GiveBoots();
  Data::EyeBabyKills = 2;
  EXPECT_EQ(lineNow(), Text(StoryLine::ParentForgives));
  Data::EyeBabyKills = 3;
  EXPECT_EQ(lineNow(), Text(StoryLine::ParentGrieves));
}

// Once he has the boots the city burns: those who drove him out beg him for help, in the
// windows of their old lines, and the one who boasted of the machine tells its weakness.
TEST_F(VillagerTest, TheBurningCityBegsForHelpOnceHeHasTheBoots) {
  struct Case {
    int type;
    StoryLine before, after;
  } cases[] = {
      {0, StoryLine::VillagerGetOut, StoryLine::VillagerSaveUs},
      {2, StoryLine::VillagerDopeyFeet, StoryLine::VillagerMachineFears},
      {4, StoryLine::VillagerRobotsAngry, StoryLine::VillagerRobotsTurned},
      {5, StoryLine::VillagerLeaveCity, StoryLine::VillagerSendAway},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Villager* v = AddVillager(c.type);
    for (bool boots : {false, true}) {
      player->bootsOn = boots;
      Cutscene::Reset();
      PlacePlayer(v, 500);
      Step(v);
      PlacePlayer(v, 100);
      Step(v);
      const StoryLine want = boots ? c.after : c.before;
      EXPECT_EQ(Cutscene::MWinText, Text(want));
      EXPECT_EQ(Cutscene::MWinDrawW, GetStoryLine(c.before).w);
      EXPECT_EQ(Cutscene::MWinDrawH, GetStoryLine(c.before).h);
      EXPECT_EQ(Cutscene::MWinDrawX - static_cast<int>(v->x), GetStoryLine(c.before).dx);
    }
    EMan::Remove(v);
  }
}

TEST_F(VillagerTest, FacingAndSilence) {
  // Types 1, 3 and 20 keep their facing; the rest turn to him while he is over 40 px away.
  struct Case {
    int type;
    bool turns;
  } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}, {6, true}, {10, true}, {20, false}};
  for (const Case& c : cases) {
    Villager* v = AddVillager(c.type);
    PlacePlayer(v, 300);
    Step(v);
    EXPECT_EQ(v->pos, c.turns ? 1 : -1) << c.type;
    PlacePlayer(v, -30);
    Step(v);
    EXPECT_EQ(v->pos, c.turns ? 1 : -1) << c.type << ": too close to turn";
    EMan::Remove(v);
  }

  // Types without lines say nothing, and no villager speaks during a scene or once the talk
  // boxes are off.
  for (int type : {6, 20, 42}) {
    Cutscene::Reset();
    Villager* v = AddVillager(type);
    PlacePlayer(v, 100);
    Step(v, 50);
    EXPECT_FALSE(Cutscene::MWinOn) << type;
    EMan::Remove(v);
  }
  Villager* v = AddVillager(0);
  PlacePlayer(v, 100);
  Cutscene::on = 1;
  v->Update(0, 0, &map);
  EXPECT_FALSE(Cutscene::MWinOn);
  Cutscene::on = 0;
  Villager::talkBoxes = 0;
  Step(v, 10);
  EXPECT_FALSE(Cutscene::MWinOn);
}

TEST(VillagerAlone, WithNobodyToTalkToItSaysNothing) {
  GameEngine engine;
  Cutscene::Reset();
  EMan::Clear();
  auto* v = new Villager(&engine, 0, 0, 0);  // slot 0, and no player anywhere
  EMan::Add(v);
  v->AI();
  EXPECT_FALSE(Cutscene::MWinOn);
  EMan::Clear();
}

TEST_F(VillagerTest, NeverHurtsAndIsNeverHurt) {
  Villager* v = AddVillager(0);
  Frames(3);
  player->x = v->x + static_cast<float>(v->cx) - 68;
  player->y = kFloorY - 192;
  player->velX = 2;
  Frames(30);
  EXPECT_EQ(player->HP, player->MaxHP);
  EXPECT_EQ(v->HP, 1);
  Robot exploding(&engine, 0, 0);
  exploding.AttackType = ALL;
  v->HandleHit(&exploding, &map);
  EXPECT_EQ(v->HP, 1);
}

}  // namespace
