// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics/Sprite.h"
#include "unit/level_fixture.h"
#include "world/TileMap.h"

namespace {

using AnimatedTiles = LevelTest;

// Tests how animated tile descriptions are parsed, looked up and kept, and how a map moves the
// tiles that use them. The first two tests call AnimatedTileSet directly on small .cta files
// written through the fixture's dir; the last two build a KLevel and look at the tiles in its map.
// Parsed sets are shared through the static animationList, and faults are seen through the notice
// log, which the parsing test clears before each case.
struct DescriptionCase {
  const char* label;
  const char* text;
  int entries;  // entries 0 .. entries-1 set, the rest null
  bool reportsAFault;
};

TEST_F(AnimatedTiles, DescriptionsKeepOnlyWholeTriplesOfTheFirstEightRows) {
  const DescriptionCase cases[] = {
      {"three rows", "0 3 5\n1 2 4\n2 1 1\n", 3, false},
      {"nine rows", "0 1 1 1 1 1 2 1 1 3 1 1 4 1 1 5 1 1 6 1 1 7 1 1 8 9 9", 8, false},
      {"incomplete last triple", "0 3 5\r\n1 2", 1, true},
      {"not a number", "0 3 5 1 two 4", 1, true},
      {"negative delay", "0 3 -5", 0, true},
      {"empty", "", 0, false},
  };
  // Numbers the files, so no case reads another case's description.
  int n = 0;
  for (const DescriptionCase& c : cases) {
    SCOPED_TRACE(c.label);
    ClearNoticeLog();
    std::string path = dir.Write("data/tiles/set" + std::to_string(n++) + ".cta", c.text);
    AnimatedTileSet* set = AnimatedTileSet::Read(path);
    // A bad triple ends the reading but keeps the rows before it: "0 3 5 1 two 4" leaves row 0 set
    // and row 1 null. A ninth triple is dropped without counting as a fault.
    for (int k = 0; k < kAnimatedRows; ++k) EXPECT_EQ(set->tileData[k] != nullptr, k < c.entries) << k;
    EXPECT_EQ(NoticeWith("breaks the format") != "", c.reportsAFault);
    EXPECT_EQ(NoticeWith("Could not open"), "");
  }
  // The set read first sits at the back, so new sets go in at the front.
  AnimatedTileSet* first = AnimatedTileSet::animationList.back();
  EXPECT_EQ(first->tileData[0]->frames, 3);
  EXPECT_EQ(first->tileData[0]->delay, 5);
  EXPECT_EQ(first->tileData[2]->layer, 2);
}

TEST_F(AnimatedTiles, LookupsOutsideTheRowsOrWithoutADescriptionGiveNothing) {
  dir.Write("data/tiles/Lava.cta", "0 1 1 1 1 1 2 1 1 3 1 1 4 1 1 5 1 1 6 1 1 7 1 1");
  EXPECT_NE(AnimatedTileSet::Get("data/tiles/Lava.pnga", 7), nullptr);
  EXPECT_EQ(AnimatedTileSet::Get("data/tiles/Lava.pnga", 8), nullptr);
  EXPECT_EQ(AnimatedTileSet::Get("data/tiles/Lava.pnga", -1), nullptr);
  // Shorter than the ending ".pnga" that is swapped for ".cta".
  EXPECT_EQ(AnimatedTileSet::Get("a.pa", 0), nullptr);
  EXPECT_EQ(AnimatedTileSet::DescriptionPath("data/tiles/Water.pnga"), "data/tiles/Water.cta");

  // A missing description is reported once and remembered as empty.
  EXPECT_EQ(AnimatedTileSet::Get("data/tiles/Gone.pnga", 0), nullptr);
  EXPECT_NE(NoticeWith("Could not open animated tile set \"data/tiles/Gone.cta\""), "");
  dir.Write("data/tiles/Gone.cta", "0 3 5");
  // Row 0 would be found if the file were read again, so null shows the remembered set is used.
  EXPECT_EQ(AnimatedTileSet::Get("data/tiles/Gone.pnga", 0), nullptr);

  // A file written beneath Shelf.cta makes that path a folder.
  dir.Write("data/tiles/Shelf.cta/inside", "");
  EXPECT_EQ(AnimatedTileSet::Get("data/tiles/Shelf.pnga", 0), nullptr);
  EXPECT_NE(NoticeWith("Could not open animated tile set \"data/tiles/Shelf.cta\": it is a folder"), "");
}

TEST_F(AnimatedTiles, TwoLevelsSharingASheetReadItsDescriptionOnce) {
  WriteSheet("data/tiles/Water.pnga", 4, 2);
  std::string cta = dir.Write("data/tiles/Water.cta", "0 3 5\n1 3 2\n");
  {
    KLevel a(&engine, Fixture("water_a.ckl"), 1);
    Tile* surface = a.GetColTMap()->GetTile(0, 0);
    EXPECT_TRUE(surface->animated);
    EXPECT_EQ(surface->animationFrame, 3);
    EXPECT_EQ(surface->animationDelay, 5);
    EXPECT_EQ(surface->type, WATER);
    EXPECT_FALSE(a.GetColTMap()->GetTile(1, 0)->animated);  // row 9: past the description
  }
  // The first level is already destroyed and the file now goes too, so the second level can only
  // be animated from the set left in animationList.
  std::remove(cta.c_str());
  KLevel b(&engine, Fixture("water_b.ckl"), 0);
  EXPECT_TRUE(b.GetColTMap()->GetTile(0, 0)->animated);
  EXPECT_EQ(AnimatedTileSet::animationList.size(), 1u);
  EXPECT_EQ(NoticeWith("animated tile set"), "");
}

TEST_F(AnimatedTiles, RowCyclesThroughItsColumnsAtItsDelayOnScreenOrNot) {
  WriteSheet("data/tiles/Water.pnga", 4, 2);
  dir.Write("data/tiles/Water.cta", "0 3 5\n");
  KLevel level(&engine, Fixture("water_a.ckl"), 1);
  TileMap* map = level.GetColTMap();
  Sprite* s = map->GetTile(0, 0)->sprite;  // column 3 of row 1: frames 3, delay 5
  EXPECT_EQ(s->CurFrame, 2);
  for (int n = 1; n <= 30; ++n) {
    // Half of the time the view is far away, where nothing is drawn.
    bool away = (n / 7) % 2 == 1;
    size_t drawn = gfx.quads.size();
    // Updates 7 to 13 and 21 to 27 are away, which covers the frame changes at 12 and 24.
    map->Update(away ? 5000.0f : 0.0f, 0);
    EXPECT_EQ(gfx.quads.size() > drawn, !away) << n;
    // A delay of 5 changes the frame on every sixth update: 2 up to update 5, 3 at update 6, back
    // to 0 at 12.
    EXPECT_EQ(s->CurFrame, (2 + n / 6) % 4) << n;
    EXPECT_EQ(s->CurLayer, 0);
  }
}

}  // namespace
