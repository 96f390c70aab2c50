#include <gtest/gtest.h>

#include <string>

#include "unit/level_fixture.h"
#include "graphics/Sprite.h"
#include "world/LevelFileReader.h"
#include "world/TileMap.h"

namespace {

using LevelFileTest = LevelTest;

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

  Tile* invisibleWall = level.GetColTMap()->GetTile(2, 0);
  EXPECT_EQ(invisibleWall->type, SOLID);
  EXPECT_EQ(invisibleWall->sheetX, 0);
  EXPECT_FALSE(invisibleWall->IsPassable(0, 10));

  Tile* empty = level.GetColTMap()->GetTile(0, 0);
  EXPECT_EQ(empty->type, NONSOLID);
  EXPECT_EQ(empty->sheetX, 0);
  EXPECT_EQ(empty->sprite->image, nullptr);
}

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
    KLevel later(&engine, Fixture("features.ckl"), 0);
    EXPECT_EQ(EMan::Get(0)->x, 600);
    EXPECT_EQ(EMan::Get(0)->y, 400);
  }
  KLevel first(&engine, Fixture("features.ckl"), 1);
  EXPECT_EQ(EMan::Get(0)->x, 700);
  EXPECT_EQ(EMan::Get(0)->y, 900);
  EXPECT_EQ(EMan::GetScrollX(), 400);
  EXPECT_EQ(EMan::GetScrollY(), 600);
}

TEST_F(LevelFileTest, PathsFollowTheDataFolderRuleWhateverTheCase) {
  dir.Write("data/klevel/plain.ckl", "Plain # 1 1 NONE NONE NONE NONE 0 x x x x 0 0 0");
  KLevel level(&engine, "data/Klevel/plain.ckl", 1);
  EXPECT_FALSE(level.loadFailed);
  EXPECT_EQ(level.name, "Plain");
}

// A valid level of 2 x 1 with one sheet, one definition and one placement; each broken case
// replaces one part of it.
struct Parts {
  std::string name = "Broken Level #";
  std::string size = "2 1";
  std::string neighbours = "NONE NONE NONE NONE";
  std::string sheets = "1 plain.png";
  std::string cells = "x 000101  x 00010101  x x  x x";
  std::string unused = "0";
  std::string defs = "1 0 TRIGGER S1";
  std::string placements = "1 0 64 64";

  std::string Text() const {
    return name + "\n" + size + "\n" + neighbours + "\n" + sheets + "\n" + cells + "\n" + unused + "\n" + defs + "\n" +
           placements + "\n";
  }
};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct BrokenCase {
  const char* label;
  Parts parts;
  const char* fault;  // part of the message
};

std::vector<BrokenCase> BrokenCases() {
  std::vector<BrokenCase> cases;
  auto add = [&](const char* label, auto edit, const char* fault) {
    Parts p;
    edit(p);
    cases.push_back({label, p, fault});
  };
  add("no terminator, file ends", [](Parts& p) { p = Parts{}; p.name = "Endless name without end"; p.size = p.neighbours = p.sheets = p.cells = p.unused = p.defs = p.placements = ""; }, "ends before the \"#\"");
  add("word of 256 characters", [](Parts& p) { p.name = std::string(256, 'n') + " #"; }, "longer than 255");
  add("name longer than 255", [](Parts& p) { p.name = Repeat("abcdefghi ", 30) + "#"; }, "level name is longer");
  add("width 0", [](Parts& p) { p.size = "0 1"; }, "width is 0");
  add("width 129", [](Parts& p) { p.size = "129 1"; }, "width is 129");
  add("height 81", [](Parts& p) { p.size = "2 81"; }, "height is 81");
  add("width not a number", [](Parts& p) { p.size = "2x 1"; }, "width is not a number");
  add("width too big for int", [](Parts& p) { p.size = "99999999999 1"; }, "width is not a number");
  add("neighbour too long", [](Parts& p) { p.neighbours = "NONE NONE NONE " + std::string(300, 'w'); }, "west neighbour is longer");
  add("41 sheets", [](Parts& p) { p.sheets = "41" + Repeat(" s.png", 41); }, "tile sheets is 41");
  add("negative sheet count", [](Parts& p) { p.sheets = "-1"; }, "tile sheets is -1");
  add("short layer 0 cell", [](Parts& p) { p.cells = "x 0001  x 00010101  x x  x x"; }, "layer 0, column 1, row 0");
  add("layer 1 cell of 6 digits", [](Parts& p) { p.cells = "x 000101  x 000101  x x  x x"; }, "layer 1, column 1");
  add("long cell", [](Parts& p) { p.cells = "x 0001011  x 00010101  x x  x x"; }, "neither \"x\" nor 6 digits");
  add("letter in a cell", [](Parts& p) { p.cells = "x 00a101  x 00010101  x x  x x"; }, "neither \"x\" nor 6 digits");
  add("sign in a cell", [](Parts& p) { p.cells = "x -00101  x 00010101  x x  x x"; }, "neither \"x\" nor 6 digits");
  add("sheet index past the list", [](Parts& p) { p.cells = "x 010101  x 00010101  x x  x x"; }, "tile sheet 1 is named");
  add("tile type 12", [](Parts& p) { p.cells = "x 000101  x 00120101  x x  x x"; }, "12 is not a tile type");
  add("too few cells", [](Parts& p) { p.cells = "x 000101  x 00010101  x x  x"; p.unused = p.defs = p.placements = ""; }, "ends before the last tile cell");
  add("negative unused count", [](Parts& p) { p.unused = "-2"; }, "unused block is -2");
  add("unused record cut short", [](Parts& p) { p.unused = "1 word 5"; p.defs = p.placements = ""; }, "second number");
  add("129 definitions", [](Parts& p) { p.defs = "129" + Repeat(" 0 ENTITY TREE", 129); }, "definitions is 129");
  add("definition kind missing", [](Parts& p) { p.defs = "1 0"; p.placements = ""; }, "definition's kind");
  add("trigger name not a number", [](Parts& p) { p.defs = "1 0 TRIGGER Sx"; }, "trigger name \"Sx\"");
  add("placement past the table", [](Parts& p) { p.placements = "1 1 64 64"; }, "names definition 1");
  add("negative placement index", [](Parts& p) { p.placements = "1 -1 64 64"; }, "names definition -1");
  add("placement y missing", [](Parts& p) { p.placements = "1 0 64"; }, "placement's y");
  add("placement x not a number", [](Parts& p) { p.placements = "1 0 1e3 64"; }, "placement's x is not a number");
  add("129 trigger records", [](Parts& p) { p.placements = "129" + Repeat(" 0 1 1", 129); }, "more than 128 trigger");
  return cases;
}

TEST_F(LevelFileTest, BrokenFilesGiveOneMessageAndAnEmptyLevel) {
  for (const BrokenCase& c : BrokenCases()) {
    SCOPED_TRACE(c.label);
    ClearNoticeLog();
    std::string path = dir.Write("data/klevel/broken.ckl", c.parts.Text());
    KLevel level(&engine, path, 1);
    EXPECT_TRUE(level.loadFailed);
    EXPECT_EQ(level.w, 0);
    EXPECT_EQ(level.h, 0);
    EXPECT_EQ(level.name, "");
    EXPECT_EQ(level.EastLevel, "NONE");
    EXPECT_TRUE(level.triggerRecords.empty());
    ASSERT_NE(level.GetColTMap(), nullptr);
    EXPECT_EQ(level.GetColTMap()->GetTile(0, 0), TileMap::decoyTile);
    std::string msg = NoticeWith("breaks the format");
    EXPECT_NE(msg.find(path), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.fault), std::string::npos) << msg;
  }
}

TEST_F(LevelFileTest, TheBaseOfTheBrokenCasesIsValid) {
  std::string path = dir.Write("data/klevel/fine.ckl", Parts{}.Text());
  LevelFile file;
  ASSERT_TRUE(LevelFileReader::Read(path, &file));
  EXPECT_EQ(file.name, "Broken Level");
  EXPECT_EQ(file.placements.size(), 1u);
}

TEST_F(LevelFileTest, FileThatCannotBeReadGivesTheOpenMessage) {
  dir.Write("data/klevel/folder.ckl/inside", "");
  for (const char* path : {"data/klevel/missing.ckl", "data/klevel/folder.ckl"}) {
    SCOPED_TRACE(path);
    ClearNoticeLog();
    KLevel level(&engine, path, 1);
    EXPECT_TRUE(level.loadFailed);
    EXPECT_EQ(level.w, 0);
    EXPECT_EQ(level.NorthLevel, "NONE");
    EXPECT_NE(NoticeWith(std::string("Could not open level \"") + path + "\""), "");
  }
}

TEST_F(LevelFileTest, TextFromTheFileIsNeverAFormat) {
  Parts p;
  p.size = "%s%n%s 1";
  std::string bad = dir.Write("data/klevel/percent.ckl", p.Text());
  KLevel level(&engine, bad, 1);
  EXPECT_NE(NoticeWith("\"%s%n%s\"").find("width is not a number"), std::string::npos);
}

}  // namespace
