// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Trigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "unit/level_fixture.h"
#include "world/WorldForce.h"

namespace {

// Checks how start and end corners become the rectangles in the static list Trigger::man, and how
// those fire when the player's box meets them. Most tests load a KLevel, which fills the list,
// then bind an action by number, place the player and step TriggerUpdate. Binding has to follow
// the load, because new triggers start out with DefaultTrigger. The actions count their calls in
// gFired, which SetUp zeroes for each test.
int gFired = 0;
int CountFiring(GameEngine*) { return ++gFired; }
// Empties Trigger::man from inside an action, while TriggerUpdate is still working through that
// list.
int ClearAll(GameEngine*) {
  ++gFired;
  Trigger::CleanUp();
  return 0;
}

class TriggerTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    gFired = 0;
  }
  void TearDown() override {
    Trigger::CleanUp();
    LevelTest::TearDown();
  }
  // Puts the player's collision box's top-left corner at (wx, wy).
  void PlayerAt(int wx, int wy) {
    // Slot 0 holds the player. The box sits at offset (cx, cy) from the entity's position, so the
    // offset is subtracted.
    Entity* p = EMan::Get(0);
    p->x = static_cast<float>(wx - p->cx);
    p->y = static_cast<float>(wy - p->cy);
  }
  static std::vector<std::tuple<int, int, int, int, int>> Rects() {
    std::vector<std::tuple<int, int, int, int, int>> out;
    for (Trigger* t : Trigger::man) out.emplace_back(t->x, t->y, t->w, t->h, t->lNum);
    return out;
  }
};

TEST_F(TriggerTest, PairsEachStartWithEveryLaterEndOfItsNumber) {
  KLevel level(&engine, Fixture("triggers.ckl"), 0);
  // Newest first. A start with two later ends gives two triggers; an end before its start
  // and a lone end give none; an end above and left of its start still spans both cells.
  std::vector<std::tuple<int, int, int, int, int>> want = {
      {700, 400, 264, 164, 4},
      {100, 200, 464, 128, 1},
      {100, 200, 264, 64, 1},
  };
  EXPECT_EQ(Rects(), want);
  for (Trigger* t : Trigger::man) {
    EXPECT_TRUE(t->on);
    EXPECT_EQ(t->Activate, &Trigger::DefaultTrigger);
  }
}

TEST_F(TriggerTest, BindingChangesOnlyItsNumber) {
  KLevel level(&engine, Fixture("triggers.ckl"), 0);
  Trigger::SetTriggers(1, CountFiring);
  int bound = 0;
  for (Trigger* t : Trigger::man) bound += t->Activate == CountFiring ? 1 : 0;
  EXPECT_EQ(bound, 2);
  // The newest trigger has number 4, so binding number 1 must leave it on the default.
  EXPECT_EQ(Trigger::man.front()->Activate, &Trigger::DefaultTrigger);
}

TEST_F(TriggerTest, FiresOncePerLoadAndAgainAfterAReload) {
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE(load);
    KLevel level(&engine, Fixture("triggers.ckl"), 0);
    Trigger::SetTriggers(1, CountFiring);
    PlayerAt(150, 210);  // inside both triggers of number 1
    for (int frame = 0; frame < 5; ++frame) Trigger::TriggerUpdate(&engine);
    // The count runs on across both loads: 2 after the first, 4 after the second. Five frames add
    // no more than one firing per trigger.
    EXPECT_EQ(gFired, 2 * load);
  }
}

TEST_F(TriggerTest, TheLevelsEndTakesItsTriggersAndForces) {
  {
    // The inner scope destroys the level before the lists are checked.
    KLevel level(&engine, Fixture("triggers.ckl"), 0);
    WorldForce::Add(new WorldForce(0, 0, 100, 100, 1, 0, 1));
    EXPECT_FALSE(Trigger::man.empty());
  }
  EXPECT_TRUE(Trigger::man.empty());
  EXPECT_TRUE(WorldForce::forces.empty());
}

TEST_F(TriggerTest, UnboundTriggerWarnsOnce) {
  KLevel level(&engine, Fixture("triggers.ckl"), 0);
  // Inside number 4's rectangle, x 700 to 964 and y 400 to 564, which has no action bound.
  PlayerAt(750, 450);
  for (int frame = 0; frame < 3; ++frame) Trigger::TriggerUpdate(&engine);
  EXPECT_EQ(std::count(NoticeLog().begin(), NoticeLog().end(), "Default Trigger Called!"), 1);
  EXPECT_FALSE(Trigger::man.front()->on);
}

TEST_F(TriggerTest, ActionThatEmptiesTheListEndsTheFrame) {
  KLevel level(&engine, Fixture("triggers.ckl"), 0);
  Trigger::SetTriggers(1, ClearAll);
  PlayerAt(150, 210);
  Trigger::TriggerUpdate(&engine);
  // The player stands in both triggers of number 1, but the first action removes the second before
  // its turn.
  EXPECT_EQ(gFired, 1);
  EXPECT_TRUE(Trigger::man.empty());
}

TEST_F(TriggerTest, OnlyTheFirst128CornersArePaired) {
  std::vector<TriggerData> records;
  // 63 pairs take up 126 corners, leaving room for just one more pair.
  for (int i = 0; i < 63; ++i) {
    records.emplace_back(0, 0, 5, 1);
    records.emplace_back(64, 0, 5, 0);
  }
  records.emplace_back(0, 0, 7, 1);  // 127th and 128th: still paired
  records.emplace_back(64, 0, 7, 0);
  records.emplace_back(0, 0, 8, 1);  // beyond the limit
  records.emplace_back(64, 0, 8, 0);
  Trigger::InterpretTriggerData(records);
  EXPECT_EQ(Trigger::man.size(), 64u);
  // Newest come first, so a paired number 8 would be at the front instead.
  EXPECT_EQ(Trigger::man.front()->lNum, 7);
  EXPECT_NE(NoticeWith("trigger corners"), "");
}

TEST_F(TriggerTest, NoRecordsNoTriggers) {
  KLevel level(&engine, Fixture("plain.ckl"), 0);
  EXPECT_TRUE(Trigger::man.empty());
}

}  // namespace
