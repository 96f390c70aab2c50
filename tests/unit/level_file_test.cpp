// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "graphics/Sprite.h"
#include "unit/level_fixture.h"
#include "world/LevelFileReader.h"
#include "world/TileMap.h"

namespace {

using LevelFileTest = LevelTest;

// Neighbours, sheet cells and set names all have distinct values where a mix-up is possible, so
// reading two fields in the wrong order shows.
TEST_F(LevelFileTest, ReadsNameNeighboursAndTilesOfEveryLayer) {
  KLevel level(&engine, Fixture("features.ckl"), 1);
  EXPECT_FALSE(level.loadFailed);
  EXPECT_EQ(level.name, "Green Hills");
  EXPECT_EQ(level.w, 3);
  EXPECT_EQ(level.h, 2);
  // The file lists north, south, east, west.
  EXPECT_EQ(level.NorthLevel, "north.ckl");
  EXPECT_EQ(level.SouthLevel, "south.ckl");
  EXPECT_EQ(level.EastLevel, "east.ckl");
  EXPECT_EQ(level.WestLevel, "west.ckl");

  Tile* front = level.tMap[0]->GetTile(0, 0);
  EXPECT_EQ(front->type, SOLID);
  EXPECT_EQ(front->sheetX, 12);
  EXPECT_EQ(front->sheetY, 3);
  EXPECT_STREQ(front->GetSetName(), "other.png");

  Tile* ground = level.GetColTMap()->GetTile(1, 0);
  EXPECT_EQ(ground->type, SOLID);
  EXPECT_EQ(ground->sheetX, 12);
  EXPECT_EQ(ground->sheetY, 3);
  EXPECT_STREQ(ground->GetSetName(), "other.png");

  // The invisible wall and the empty cell below both have sheetX 0. What blocks is the type, not
  // whether there is a picture.
  Tile* invisibleWall = level.GetColTMap()->GetTile(2, 0);
  EXPECT_EQ(invisibleWall->type, SOLID);
  EXPECT_EQ(invisibleWall->sheetX, 0);
  EXPECT_FALSE(invisibleWall->IsPassable(0, 10));

  Tile* empty = level.GetColTMap()->GetTile(0, 0);
  EXPECT_EQ(empty->type, NONSOLID);
  EXPECT_EQ(empty->sheetX, 0);
  EXPECT_EQ(empty->sprite->image, nullptr);
}

// The name stops at any word that starts with a hash, not just at a lone one. The width of 1 shows
// that reading goes on with the word after it.
TEST_F(LevelFileTest, NameEndsAtAWordBeginningWithHash) {
  KLevel level(&engine, Fixture("Forest1.ckl"), 1);  // "Forest1 #end"
  EXPECT_FALSE(level.loadFailed);
  EXPECT_EQ(level.name, "Forest1");
  EXPECT_EQ(level.w, 1);
}

TEST_F(LevelFileTest, KeepsTriggerAndEntityRecordsInFileOrder) {
  KLevel level(&engine, Fixture("features.ckl"), 1);
  ASSERT_EQ(level.triggerRecords.size(), 3u);
  const struct {
    // The first two wanted records share y and num and differ in x and start, so neither merging
    // nor reordering them would go unnoticed.
    int x, y, num;
    bool start;
  } want[] = {{100, 200, 12, true}, {300, 200, 12, false}, {5, 6, 0, true}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(level.triggerRecords[i].x, want[i].x);
    EXPECT_EQ(level.triggerRecords[i].y, want[i].y);
    EXPECT_EQ(level.triggerRecords[i].num, want[i].num);
    EXPECT_EQ(!!level.triggerRecords[i].start, want[i].start);
    EXPECT_FALSE(level.triggerRecords[i].used);
  }
  ASSERT_EQ(level.entityRecords.size(), 1u);
  EXPECT_EQ(level.entityRecords[0].name, "ROBOT");
  EXPECT_EQ(level.entityRecords[0].x, 130);
  EXPECT_EQ(level.entityRecords[0].y, 70);
}

TEST_F(LevelFileTest, StartLocationOnlyOnTheFirstLevel) {
  {
    // The braces destroy this level before the next is built. Its last argument, 0, says it is not
    // the first level, so the player stays where the fixture put him.
    KLevel later(&engine, Fixture("features.ckl"), 0);
    EXPECT_EQ(EMan::Get(0)->x, 600);
    EXPECT_EQ(EMan::Get(0)->y, 400);
  }
  KLevel first(&engine, Fixture("features.ckl"), 1);
  EXPECT_EQ(EMan::Get(0)->x, 700);
  EXPECT_EQ(EMan::Get(0)->y, 900);
  EXPECT_EQ(EMan::GetScrollX(), 400);
  EXPECT_EQ(EMan::GetScrollY(), 160);  // the jump's 660, then the city levels' camera height
}

TEST_F(LevelFileTest, PathsFollowTheDataFolderRuleWhateverTheCase) {
  // Everything stands on one line: the format is a run of words, and spaces separate them as well
  // as line breaks do.
  dir.Write("data/klevel/plain.ckl", "Plain # 1 1 NONE NONE NONE NONE 0 x x x x 0 0 0");
  KLevel level(&engine, "data/Klevel/plain.ckl", 1);
  EXPECT_FALSE(level.loadFailed);
  EXPECT_EQ(level.name, "Plain");
}

// A valid level of 2 x 1 with one sheet, one definition and one placement, by section;
// each broken case replaces one section of it.
enum Section { kName, kSize, kNeighbours, kSheets, kCells, kUnused, kDefs, kPlacements, kSectionCount };

// One string per section, in the order of the enum, which indexes it. The cells are four layers of
// two. A layer 0 cell has 6 digits and a layer 1 cell 8; the first two are the sheet index, and in
// layer 1 the next two are the tile type, so 00120101 is sheet 0, type 12. A placement is a
// definition's index, then x and y.
const char* const kValid[kSectionCount] = {
    "Broken Level #",
    "2 1",
    "NONE NONE NONE NONE",
    "1 plain.png",
    "x 000101  x 00010101  x x  x x",
    "0",
    "1 0 TRIGGER S1",
    "1 0 64 64",
};

// Adds no separator, so the caller puts the space into s. An n of 0 gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct BrokenCase {
  const char* label;
  Section section;
  std::string text;
  const char* fault;  // part of the message
  // Set when the fault is that the file stops. Without it the reader would take the next section's
  // words instead: with one cell too few, the 0 of the unused block would be read as the last
  // cell.
  bool fileEndsThere = false;
};

// Null gives the valid text unchanged. Otherwise one section is swapped and, if the case asks for
// it, everything after that section is left out.
std::string LevelText(const BrokenCase* c) {
  std::string out;
  for (int s = 0; s < kSectionCount; ++s) {
    out += (c && c->section == s ? c->text : std::string(kValid[s])) + "\n";
    if (c && c->section == s && c->fileEndsThere) break;
  }
  return out;
}

// Most size limits are tried one past the edge; AFileAtEveryLimitLoads covers the edge itself.
// Over-long lists really hold as many entries as they announce, so it is the limit that fails and
// not the end of the file. The 300-character name is made of 9-letter words, to get past the limit
// on a single word and reach the one on the whole name. The 129 placements all name a trigger,
// which is what trips the limit on trigger records.
const BrokenCase kBroken[] = {
    {"no terminator", kName, "A name without end", "ends before the \"#\"", true},
    {"word of 256 characters", kName, std::string(256, 'n') + " #", "a word of the level name is longer"},
    {"name longer than 255", kName, Repeat("abcdefghi ", 30) + "#", "level name is longer"},
    {"width 0", kSize, "0 1", "width is 0"},
    {"width 129", kSize, "129 1", "width is 129"},
    {"height 81", kSize, "2 81", "height is 81"},
    {"width not a number", kSize, "2x 1", "width is not a number"},
    {"width past int", kSize, "99999999999 1", "width is not a number"},
    {"neighbour too long", kNeighbours, "NONE NONE NONE " + std::string(300, 'w'),
     "west neighbour is longer"},
    {"41 sheets", kSheets, "41" + Repeat(" s.png", 41), "tile sheets is 41"},
    {"negative sheet count", kSheets, "-1", "tile sheets is -1"},
    {"short layer 0 cell", kCells, "x 0001  x 00010101  x x  x x", "layer 0, column 1, row 0"},
    {"layer 1 cell of 6 digits", kCells, "x 000101  x 000101  x x  x x", "layer 1, column 1"},
    {"long cell", kCells, "x 0001011  x 00010101  x x  x x", "neither \"x\" nor 6 digits"},
    {"letter in a cell", kCells, "x 00a101  x 00010101  x x  x x", "neither \"x\" nor 6 digits"},
    {"sign in a cell", kCells, "x -00101  x 00010101  x x  x x", "neither \"x\" nor 6 digits"},
    {"sheet index past the list", kCells, "x 010101  x 00010101  x x  x x", "tile sheet 1 is named"},
    {"tile type 12", kCells, "x 000101  x 00120101  x x  x x", "12 is not a tile type"},
    {"too few cells", kCells, "x 000101  x 00010101  x x  x", "ends before the last tile cell", true},
    {"negative unused count", kUnused, "-2", "unused block is -2"},
    {"unused record cut short", kUnused, "1 word 5", "second number", true},
    {"129 definitions", kDefs, "129" + Repeat(" 0 ENTITY TREE", 129), "definitions is 129"},
    {"definition kind missing", kDefs, "1 0", "definition's kind", true},
    {"trigger name not a number", kDefs, "1 0 TRIGGER Sx", "trigger name \"Sx\""},
    {"placement past the table", kPlacements, "1 1 64 64", "names definition 1"},
    {"negative placement index", kPlacements, "1 -1 64 64", "names definition -1"},
    {"placement y missing", kPlacements, "1 0 64", "placement's y"},
    {"placement x not a number", kPlacements, "1 0 1e3 64", "placement's x is not a number"},
    {"129 trigger records", kPlacements, "129" + Repeat(" 0 1 1", 129), "more than 128 trigger"},
    // Far placements would make the probes around them overflow or never end.
    {"placement at the int limit", kPlacements, "1 0 2147483584 64",
     "x is 2147483584, outside -100000000 to 100000000"},
    {"placement near INT_MIN", kPlacements, "1 0 64 -2147483600", "y is -2147483600, outside"},
    {"placement just past the reach", kPlacements, "1 0 100000001 0", "x is 100000001"},
    {"control bytes are escaped", kSize, "2\x01\xff 1", "\"2\\x01\\xFF\""},
};

TEST_F(LevelFileTest, BrokenFilesGiveOneMessageAndAnEmptyLevel) {
  for (const BrokenCase& c : kBroken) {
    SCOPED_TRACE(c.label);
    // Every case writes to the same path, so an older message left in the log could satisfy the
    // checks below.
    ClearNoticeLog();
    std::string path = dir.Write("data/klevel/broken.ckl", LevelText(&c));
    KLevel level(&engine, path, 1);
    EXPECT_TRUE(level.loadFailed);
    EXPECT_EQ(level.w, 0);
    EXPECT_EQ(level.h, 0);
    EXPECT_EQ(level.name, "");
    EXPECT_EQ(level.EastLevel, "NONE");
    EXPECT_TRUE(level.triggerRecords.empty());
    // A failed level still has a collision map, and looking up a tile in it gives the shared decoy
    // tile, so callers can go on asking for tiles without a null check.
    ASSERT_NE(level.GetColTMap(), nullptr);
    EXPECT_EQ(level.GetColTMap()->GetTile(0, 0), TileMap::decoyTile);
    std::string msg = NoticeWith("breaks the format");
    EXPECT_NE(msg.find(path), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.fault), std::string::npos) << msg;
  }
}

// Guards the table above: if the base were broken itself, a case could fail for a reason other
// than its own section. It goes to the reader directly, without building a level.
TEST_F(LevelFileTest, TheBaseOfTheBrokenCasesIsValid) {
  std::string path = dir.Write("data/klevel/fine.ckl", LevelText(nullptr));
  LevelFile file;
  ASSERT_TRUE(LevelFileReader::Read(path, &file));
  EXPECT_EQ(file.name, "Broken Level");
  EXPECT_EQ(file.placements.size(), 1u);
}

TEST_F(LevelFileTest, AFileAtEveryLimitLoads) {
  const int w = 128, h = 80;
  std::string cells;
  // 128 x 80 is 10240 cells a layer, 40960 in all.
  for (int layer = 0; layer < 4; ++layer) cells += Repeat("x ", w * h) + "\n";
  const std::string text = "Largest #\n" + std::to_string(w) + " " + std::to_string(h) +
                           "\nNONE NONE NONE NONE\n40" + Repeat(" s.png", 40) + "\n" + cells +
                           "0\n128 0 TRIGGER S1" + Repeat(" 0 ENTITY TREE", 127) + "\n128" +
                           Repeat(" 0 64 64", 128) + "\n";
  std::string path = dir.Write("data/klevel/largest.ckl", text);
  LevelFile file;
  // The last notice tells why a read failed; the log is checked first because back() on an empty
  // one is undefined.
  ASSERT_TRUE(LevelFileReader::Read(path, &file)) << (NoticeLog().empty() ? "" : NoticeLog().back());
  EXPECT_EQ(file.w, w);
  EXPECT_EQ(file.h, h);
  EXPECT_EQ(file.sheets.size(), 40u);
  EXPECT_EQ(file.definitions.size(), 128u);
  EXPECT_EQ(file.placements.size(), 128u);
}

TEST_F(LevelFileTest, FileThatCannotBeReadGivesTheOpenMessageAndWhy) {
  // Writing a file below folder.ckl makes folder.ckl itself a folder.
  dir.Write("data/klevel/folder.ckl/inside", "");
  ASSERT_EQ(symlink("nowhere.ckl", "data/klevel/dangling.ckl"), 0);
  dir.Write("data/klevel/empty.ckl", "");
  // Not empty on disk, but it holds no words, which the reader treats the same way.
  dir.Write("data/klevel/blank.ckl", " \n\t\n");
  const struct {
    const char* path;
    const char* message;
  } cases[] = {
      {"data/klevel/missing.ckl", "Could not open level \"data/klevel/missing.ckl\": no such file"},
      {"data/klevel/folder.ckl", "Could not open level \"data/klevel/folder.ckl\": it is a folder"},
      {"data/klevel/dangling.ckl",
       "Could not open level \"data/klevel/dangling.ckl\": it is a link to nothing"},
      // An empty file opens well enough; it is broken, not missing.
      {"data/klevel/empty.ckl", "Level file \"data/klevel/empty.ckl\" breaks the format: the file is empty"},
      {"data/klevel/blank.ckl", "Level file \"data/klevel/blank.ckl\" breaks the format: the file is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ClearNoticeLog();
    // Only the constructor runs under the capture. Googletest allows one stderr capture at a time,
    // so it must be closed before the next case opens another.
    testing::internal::CaptureStderr();
    KLevel level(&engine, c.path, 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(level.loadFailed);
    EXPECT_EQ(level.w, 0);
    EXPECT_EQ(level.NorthLevel, "NONE");
    EXPECT_NE(NoticeWith(c.message), "");
    EXPECT_EQ(err.find("found as"), std::string::npos) << err;
  }
}

TEST_F(LevelFileTest, TextFromTheFileIsNeverAFormat) {
  // Used as a printf format, this width would read arguments that are not there and write through
  // one of them. The message has to quote it letter for letter. The fault text stays empty because
  // the table's loop never sees this case.
  BrokenCase percent{"formats", kSize, "%s%n%s 1", ""};
  std::string bad = dir.Write("data/klevel/percent.ckl", LevelText(&percent));
  KLevel level(&engine, bad, 1);
  EXPECT_NE(NoticeWith("\"%s%n%s\"").find("width is not a number"), std::string::npos);
}

}  // namespace
