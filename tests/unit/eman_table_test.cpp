// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "entities/EMan.h"
#include "entities/Player.h"

namespace {

// An entity that reports its drawing and its destruction.
class Probe : public Entity {
 public:
  // The three records are static, so all probes write into the same lists and a test reads them
  // without knowing which probe was drawn. A null pointer in this list stands for the player,
  // since DrawnPlayer pushes one there.
  static inline std::vector<const Probe*> drawn;
  // Two floats per probe drawn, ScrollX then ScrollY, so the first probe's pair is at 0 and 1.
  static inline std::vector<float> drawnAt;
  static inline int destroyed = 0;

  explicit Probe(bool blockLike = false) {
    // Init comes first, because it sets the entity's defaults and could overwrite BlockLike if it
    // ran after the assignment.
    Init();
    BlockLike = blockLike;
  }
  ~Probe() override { destroyed += 1; }
  void Draw(float ScrollX, float ScrollY) override {
    drawn.push_back(this);
    drawnAt.push_back(ScrollX);
    drawnAt.push_back(ScrollY);
  }
};

// A real Player for the table's type checks, with a Draw that needs no picture and only leaves a
// null mark among the drawn probes.
class DrawnPlayer : public Player {
 public:
  DrawnPlayer() : Player(nullptr, 600, 400) {}
  void Draw(float, float) override { Probe::drawn.push_back(nullptr); }
};

class EntityTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table is static and outlives each test. It is emptied before the records are reset, so a
    // probe destroyed here does not count towards the next test.
    EMan::Clear();
    Probe::drawn.clear();
    Probe::drawnAt.clear();
    Probe::destroyed = 0;
  }
  void TearDown() override { EMan::Clear(); }

  // The player in slot 0, then n probes; returns the probes.
  static std::vector<Entity*> Fill(int n) {
    // The player takes slot 0, so the returned probes[i] sits in slot i + 1. Fill(0) leaves the
    // player alone in the table.
    EMan::Add(new DrawnPlayer());
    std::vector<Entity*> probes;
    for (int i = 0; i < n; ++i) {
      probes.push_back(new Probe());
      EMan::Add(probes.back());
    }
    return probes;
  }
};

TEST_F(EntityTable, FullTableRefusesAndStoresNothing) {
  // The player and kMaxEntities - 1 probes fill the table exactly, which makes 128 entries.
  Fill(EMan::kMaxEntities - 1);
  ASSERT_EQ(EMan::GetNum(), 128);
  Entity* last = EMan::GetLast();

  auto* extra = new Probe();
  EXPECT_FALSE(EMan::Add(extra));
  EXPECT_EQ(EMan::GetNum(), 128);
  EXPECT_EQ(EMan::GetLast(), last);
  EXPECT_EQ(EMan::FindNum(extra), -1);
  delete extra;  // not stored, so still ours
}

TEST_F(EntityTable, RemoveDestroysAndClosesTheGap) {
  std::vector<Entity*> p = Fill(5);  // slots 1..5
  // Slot 3 holds p[2]. The five left are the player, p[0], p[1], p[3] and p[4], in that order.
  EXPECT_TRUE(EMan::Remove(3));
  EXPECT_EQ(Probe::destroyed, 1);
  EXPECT_EQ(EMan::GetNum(), 5);
  EXPECT_EQ(EMan::Get(3), p[3]);  // former slot 4
  EXPECT_EQ(EMan::Get(4), p[4]);  // former slot 5
  EXPECT_EQ(EMan::FindNum(p[2]), -1);

  // Removing the last slot leaves no gap to close: slot 4 held p[4], so p[3] becomes the last
  // entry.
  EXPECT_TRUE(EMan::Remove(EMan::GetNum() - 1));
  EXPECT_EQ(EMan::GetNum(), 4);
  EXPECT_EQ(EMan::GetLast(), p[3]);

  // The player's slot and slots outside the table are left alone.
  for (int slot : {0, -1, 4, 200}) EXPECT_FALSE(EMan::Remove(slot)) << slot;
  EXPECT_FALSE(EMan::Remove(EMan::Get(0)));
  EXPECT_FALSE(EMan::Remove(static_cast<Entity*>(nullptr)));
  EXPECT_EQ(EMan::GetNum(), 4);
  EXPECT_EQ(Probe::destroyed, 2);

  // Removal by pointer closes the gap as removal by slot does: p[0] leaves slot 1 and p[1] moves
  // down from slot 2.
  EXPECT_TRUE(EMan::Remove(p[0]));
  EXPECT_EQ(EMan::Get(1), p[1]);
}

TEST_F(EntityTable, RefreshKeepsOnlyThePlayer) {
  EMan::Refresh("level1");  // empty table: nothing happens
  EXPECT_EQ(EMan::GetNum(), 0);

  Fill(0);
  Entity* player = EMan::Get(0);
  EMan::Refresh("level1");
  EXPECT_EQ(EMan::GetNum(), 1);

  for (int i = 0; i < 6; ++i) EMan::Add(new Probe());
  EMan::Refresh("level1");
  EXPECT_EQ(EMan::GetNum(), 1);
  EXPECT_EQ(EMan::Get(0), player);
  EXPECT_EQ(EMan::Get(1), nullptr);
  EXPECT_EQ(Probe::destroyed, 6);
}

TEST_F(EntityTable, NoTouchOutlivesTheEntityTouched) {
  std::vector<Entity*> p = Fill(3);
  Entity* player = EMan::Get(0);

  player->collisionEnt = p[1];
  p[0]->collisionEnt = p[1];
  // Both kinds of reference are covered: the single collisionEnt is set to null, while bList loses
  // the removed entity and keeps p[2].
  player->bList = {p[2], p[1]};
  EMan::Remove(p[1]);
  EXPECT_EQ(player->collisionEnt, nullptr);
  EXPECT_EQ(p[0]->collisionEnt, nullptr);
  EXPECT_EQ(player->bList, std::list<Entity*>{p[2]});

  // Refresh keeps the player but destroys p[2], so the surviving player must not go on pointing at
  // it.
  player->collisionEnt = p[2];
  EMan::Refresh("next");
  EXPECT_EQ(player->collisionEnt, nullptr);
}

TEST_F(EntityTable, SwapAddReplacesOnlyUsedSlots) {
  Fill(1);
  auto* newPlayer = new DrawnPlayer();
  EXPECT_TRUE(EMan::SwapAdd(0, newPlayer));
  EXPECT_EQ(EMan::GetPlayer(), newPlayer);
  EXPECT_EQ(EMan::GetNum(), 2);

  auto* refused = new Probe();
  // Slots 0 and 1 are in use, so slot 2 is one past the end. SwapAdd only replaces and does not
  // append.
  EXPECT_FALSE(EMan::SwapAdd(2, refused));
  EXPECT_FALSE(EMan::SwapAdd(-1, refused));
  EXPECT_FALSE(EMan::SwapAdd(1, nullptr));
  EXPECT_FALSE(EMan::Add(nullptr));
  EXPECT_EQ(EMan::GetNum(), 2);
  EXPECT_EQ(EMan::FindNum(refused), -1);
  delete refused;
}

TEST_F(EntityTable, SortPutsBlocksLastKeepingOrder) {
  EMan::Add(new DrawnPlayer());
  Entity* blockA = new Probe(true);
  Entity* robot = new Probe();
  Entity* blockB = new Probe(true);
  Entity* tree = new Probe();
  for (Entity* e : {blockA, robot, blockB, tree}) EMan::Add(e);
  Entity* player = EMan::Get(0);

  // The sort must be stable: robot stays ahead of tree and blockA ahead of blockB, with the player
  // still in slot 0.
  EMan::Sort();
  const std::vector<Entity*> expected = {player, robot, tree, blockA, blockB};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(EMan::Get(i), expected[i]) << i;
}

TEST_F(EntityTable, DrawSetDrawsThePlayerLast) {
  std::vector<Entity*> p = Fill(2);
  Entity* player = EMan::Get(0);
  EMan::ScrollX = 10.7f;
  EMan::ScrollY = 20.2f;

  // The player is first in the set but its null mark comes last. With 0 as the second argument the
  // player is drawn, with 1 it is left out.
  EMan::DrawEntitySet({player, p[0], p[1]}, 0);
  const std::vector<const Probe*> order = {static_cast<Probe*>(p[0]), static_cast<Probe*>(p[1]), nullptr};
  EXPECT_EQ(Probe::drawn, order);
  // The camera reaches the entities in whole pixels.
  EXPECT_EQ(Probe::drawnAt[0], 10.0f);
  EXPECT_EQ(Probe::drawnAt[1], 20.0f);

  Probe::drawn.clear();
  EMan::DrawEntitySet({p[1], player}, 1);
  EXPECT_EQ(Probe::drawn, std::vector<const Probe*>{static_cast<Probe*>(p[1])});

  Probe::drawn.clear();
  EMan::DrawEntitySet({p[0]}, 0);
  EXPECT_EQ(Probe::drawn, std::vector<const Probe*>{static_cast<Probe*>(p[0])});
}

TEST_F(EntityTable, Lookups) {
  EXPECT_EQ(EMan::GetPlayer(), nullptr);  // empty table
  EMan::Add(new Probe());
  EXPECT_EQ(EMan::GetPlayer(), nullptr);  // slot 0 is not a player
  EMan::Clear();

  std::vector<Entity*> p = Fill(2);
  EXPECT_NE(EMan::GetPlayer(), nullptr);
  EXPECT_EQ(EMan::FindNum(p[1]), 2);
  // The lookup goes by type and gives the first match in slot order. A base type also finds a
  // derived object, as Player finds the DrawnPlayer below.
  EXPECT_EQ(EMan::FindBody<Probe>(), p[0]);
  EXPECT_EQ(EMan::FindBody<Player>(), EMan::Get(0));
  EXPECT_EQ(EMan::FindBody<DrawnPlayer>(), EMan::Get(0));
  EXPECT_EQ(EMan::Get(5), nullptr);
  EXPECT_EQ(EMan::GetPlayer2(), nullptr);
}

TEST_F(EntityTable, GlobalsAreNeverAddedTwice) {
  Fill(0);
  auto* keeper = new Probe();
  EXPECT_TRUE(EMan::AddGlobal(keeper));
  EXPECT_TRUE(keeper->global);
  EXPECT_EQ(EMan::FindNum(keeper), 1);
  EXPECT_FALSE(EMan::AddGlobal(nullptr));

  // Once the entity is in globalEnts, AddGlobal refuses it and the table stays at two entries, the
  // player and keeper.
  EMan::globalEnts.push_back(keeper);
  EXPECT_FALSE(EMan::AddGlobal(keeper));
  EXPECT_EQ(EMan::GetNum(), 2);
}

}  // namespace
