// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "LevelSource.h"
#include "LevelToolFixture.h"
#include "ToolError.h"
#include "World.h"
#include "world/LevelSetupTable.h"

namespace {

struct Thing {
  const char* type;
  int x, feet;  // world pixels: the picture's left edge and the floor under it
};
// Cells are 64 world pixels: At("01VIL", 10, 9) puts the left edge at 640 and the feet at 576, the
// top of row 9.
Thing At(const char* type, int column, int floorRow) { return {type, 64 * column, 64 * floorRow}; }

// Letters in the rows only mark where things stand. GidOf turns them into air, and the objects
// themselves come from things, so moving a letter changes nothing in the level.
struct Sketch {
  const char* file;
  int w, h, firstRow;  // the sketch's rows start here; above is air, below repeats its last row
  std::vector<std::string> rows;
  std::string properties;
  std::vector<Thing> things;
  bool trigger = false;
};

// A null neighbour leaves its property out, and two nulls give an empty string. The values are
// level names without an extension.
std::string Neighbours(const char* east, const char* west) {
  std::string s;
  if (east) s += std::string("<property name=\"east\" value=\"") + east + "\"/>";
  if (west) s += std::string("<property name=\"west\" value=\"") + west + "\"/>";
  return s;
}

LevelSource SourceOf(const Sketch& k) {
  LevelSource s;
  s.file = k.file;
  s.rows.assign(k.h, std::string(k.w, '.'));
  // A row of the wrong width is reported with its file and text, but does not stop the build.
  for (const std::string& row : k.rows) EXPECT_EQ(static_cast<int>(row.size()), k.w) << k.file << ": " << row;
  for (int r = k.firstRow; r < k.h; ++r) {
    // Rows past the sketch's end repeat its last one, so a sketch needs at least one row. level1
    // has five rows from row 5: row 9 takes the last, solid one, and rows 10 to 13 repeat it.
    const size_t i = std::min<size_t>(r - k.firstRow, k.rows.size() - 1);
    s.rows[r] = k.rows[i];
  }
  s.properties = k.properties;
  // Things are placed in world pixels, 64 to a cell, while the map has 32, hence the halves: x
  // 1700 is written as 850.
  for (const Thing& t : k.things) s.objects += Object(t.type, t.x / 2, t.feet / 2);
  // In world pixels the rectangle covers x 3200 to 3328 and y 128 to 576. That is columns 50 and
  // 51 of the forest, down to its ground on row 9 and a few cells before the lake, which begins at
  // column 58.
  if (k.trigger)
    s.objects += Rect("TRIGGER", 3200 / 2, 128 / 2, 128 / 2, 448 / 2, "1");  // the lake's trigger
  return s;
}

// The world of the design brief, drawn coarsely: seven levels from the first to the ending.
std::vector<Sketch> ProposedWorld() {
  // The order matters: the changes in the test below pick levels by index, from 0 for level1 to 6
  // for LevelClear. Each sketch has its main ground on row 9, whatever its firstRow, so neighbours
  // join at one height; Flatland starts at row 6 and has its ground in its fourth row. Things
  // given with plain pixels stand between cell edges, the others come from At.
  return {
      {"level1",
       56,
       14,
       5,
       {"........................................................",
        "...............................===......................",
        "...........===...V.........===..........R===R...........",
        ".....P....V...B.######...Vt.t.t.t....V..........V.......",
        "########################################################"},
       Neighbours("Level2", nullptr),
       {{"START_LOCATION", 320, 576},
        At("01VIL", 10, 9),
        At("STONEBLOCK", 14, 9),
        At("00VIL", 17, 8),
        At("03VIL", 25, 9),
        {"00TRAP", 1700, 576},
        {"00TRAP", 1840, 576},
        {"00TRAP", 1980, 576},
        {"00TRAP", 2100, 576},
        At("04VIL", 37, 9),
        At("ROBOT", 40, 9),
        At("ROBOT", 44, 9),
        At("02VIL", 48, 9)}},
      {"Level2",
       60,
       14,
       6,
       {"...................................t...t...t................",
        "............===.===.......==..==..###.###.###...............",
        ".......V...............V.t.t.t.t.B###.###.###.V...V.........",
        "###########.........########################################",
        "###########.........########################################",
        "############################################################"},
       Neighbours("Flatland", "level1"),
       {At("06VIL", 7, 9),
        At("ROBOT", 13, 11),
        At("ROBOT", 17, 11),
        At("STONEBLOCK", 19, 11),
        At("01VIL", 23, 9),
        {"00TRAP", 1600, 576},
        {"00TRAP", 1730, 576},
        {"00TRAP", 1860, 576},
        {"00TRAP", 1990, 576},
        At("STONEBLOCK", 33, 9),
        {"00TRAP", 2260, 448},
        {"00TRAP", 2516, 448},
        {"00TRAP", 2772, 448},
        At("06VIL", 46, 9),
        At("05VIL", 50, 9)}},
      {"Flatland",
       64,
       14,
       6,
       {"...................###..........................................",
        "..........###.....####..............................==..........",
        "......B.#######..#####.#..........Vt.t........#####.............",  // a bale east of the stack: the
                                                                             // way back west
        "###########################~~~##################################",
        "################################################################"},
       Neighbours("Forest1", "Level2"),
       {At("STONEBLOCK", 6, 9), At("00VIL", 34, 9), {"00TRAP", 2250, 576}, {"00TRAP", 2420, 576}}},
      {"Forest1",
       72,
       16,
       0,
       {"......................................................................##",
        "......................................................................##",
        "......................................................................##",
        "......................................................................##",
        "......................................................................##",
        "................................######................................##",
        "...............######........==...........######......................##",
        "............==.............==..........==.............................##",
        "......................................................................##",
        "##########~~##############################################~~~~~~~~######",
        "##########################################################~~~~~~~~######",
        "##########################################################~~~~~~~~######",
        "##########################################################~~~~~~~~######",
        "########################################################################"},
       Neighbours(nullptr, "Flatland"),
       {{"START_LOCATION", 160, 576},
        At("10VIL", 8, 9),
        At("EYEBABY", 16, 6),
        At("EYEBABY", 19, 6),
        {"00TRAP", 1400, 576},
        {"00TRAP", 1530, 576},
        {"00TRAP", 1660, 576},
        At("EYEBABY", 33, 5),
        At("EYEBABY", 36, 5),
        At("EYEBABY", 43, 6),
        At("EYEBABY", 46, 6)},
       true},
      {"LevelBroken",
       60,
       14,
       7,
       {".....................==.....................................",
        "........#......#............#......#.......#.......#........",
        "#################~~~##################...###################",
        "#################~~~##################...###################",
        "############################################################"},
       Neighbours(nullptr, "LevelBoss"),
       {{"START_LOCATION", 3488, 576},
        At("04VIL", 53, 9),
        At("ROBOT", 46, 9),
        {"00TRAP", 3000, 576},
        {"00TRAP", 3150, 576},
        At("STONEBLOCK", 39, 11),
        {"00TRAP", 2440, 704},
        At("05VIL", 36, 9),
        At("ROBOT", 31, 9),
        At("00VIL", 25, 9),
        {"00TRAP", 1350, 576},
        {"00TRAP", 1450, 576},
        At("ROBOT", 10, 9),
        At("ROBOT", 13, 9),
        At("02VIL", 6, 9)}},
      {"LevelBoss",
       40,
       12,
       0,
       {"#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#......................................#", "#......................................#",
        "#...====..........................====.#", "#......................................#",
        "#......................................#", "########################################"},
       "",
       {}},
      {"LevelClear",
       24,
       12,
       0,
       {"#......................#", "#......................#", "#......................#",
        "#......................#", "#......................#", "#......................#",
        "#......................#", "#......................#", "#......................#",
        "########################"},
       "",
       {At("05VIL", 12, 9), At("02VIL", 13, 9), At("00VIL", 15, 9), At("04VIL", 16, 9)}},
  };
}

// Only errors are kept, so findings of a lower severity do not fail the designed world. Each line
// carries its rule's name in square brackets, which the test of the changes searches for.
std::string ErrorsOf(const std::vector<Finding>& all) {
  std::string s;
  for (const Finding& f : all) {
    if (f.severity == Severity::Error) s += FormatFinding("", f) + "\n";
  }
  return s;
}

class World_ : public ScratchDir {
 protected:
  // Converting a level may throw a ToolError; its text becomes the test's failure message. FAIL
  // leaves only this method, so the calling test is marked as failed but runs on.
  void Build(const std::vector<Sketch>& world) {
    try {
      for (const Sketch& k : world) AddLevel(dir_, SourceOf(k));
    } catch (const ToolError& e) {
      FAIL() << e.Text();
    }
  }
  // Each level is checked by itself first, then the world as a whole. The set must have been built
  // before, since the checks read the level files from the scratch folder.
  std::string CheckAll(const std::vector<Sketch>& world) {
    std::string errors;
    for (const Sketch& k : world) errors += ErrorsOf(CheckAdded(dir_, k.file));
    World w(dir_.string() + "/data");
    return errors + ErrorsOf(CheckWorld(w));
  }
};

// The designed world passes: every junction, arrival, pen, scene and pocket rule holds on it.
TEST_F(World_, ProposedWorldPasses) {
  const auto world = ProposedWorld();
  Build(world);
  // Comparing with an empty string, and not just testing for one, makes a failure print the
  // findings.
  EXPECT_EQ(CheckAll(world), "");
}

// One change each to the designed world, refused by the rule that guards it.
TEST_F(World_, ChangesThatBreakTheStoryAreRefused) {
  struct Case {
    const char* rule;
    // A plain function pointer, so the lambdas in the table can capture nothing and work only on
    // the world they are given.
    void (*edit)(std::vector<Sketch>&);
  };
  // Row numbers in the changes count from the sketch's first row, not the level's. In LevelBroken,
  // which starts at row 7, rows[1][43] is row 8 of the level: the west wall of the pen around the
  // robot at column 46, whose east wall is at column 51. For Flatland, firstRow 5 lifts the ground
  // from row 9 to row 8, out of line with its neighbours. In the forest, rows[8][55] is a block on
  // the ground between the trigger and the lake.
  const Case cases[] = {
      {"junction-floors", [](std::vector<Sketch>& w) { w[2].rows.back()[0] = '.', w[2].firstRow = 5; }},
      {"robot-pens", [](std::vector<Sketch>& w) { w[4].rows[1][43] = '.'; }},
      {"story-lake", [](std::vector<Sketch>& w) { w[3].rows[8][55] = '#'; }},
      // An EyeBaby on the forest path cannot be passed without a stomp.
      {"eyebabies-avoidable", [](std::vector<Sketch>& w) { w[3].things.push_back(At("EYEBABY", 25, 9)); }},
      // Three left within reach: one out of reach by mistake and the short ending is lost.
      {"eyebabies-avoidable",
       [](std::vector<Sketch>& w) {
         auto& t = w[3].things;
         // The count rises only for an EYEBABY, as the type is tested first. The forest has six,
         // so those at columns 16, 19 and 33 stay and the other three go. It is captured by
         // reference because remove_if may copy the predicate, and the copies must share one
         // count.
         int kept = 0;
         t.erase(
             std::remove_if(t.begin(), t.end(),
                            [&](const Thing& x) { return std::string(x.type) == "EYEBABY" && ++kept > 3; }),
             t.end());
       }},
      {"story-boss-arena",
       [](std::vector<Sketch>& w) {
         // The last column is opened in every row, so the arena loses its whole east wall.
         for (std::string& r : w[5].rows) r.back() = '.';
       }},
      {"story-ending", [](std::vector<Sketch>& w) { w[6].things.push_back(At("ROBOT", 20, 9)); }},
      {"reachability",
       [](std::vector<Sketch>& w) {
         // A ditch three deep and three wide in the fields: too wide to jump, too deep to leave.
         std::string ditch = w[2].rows.back();
         // Columns 55 to 57 are opened. Three tiles are 192 pixels, more than the 180 a jump
         // without the boots covers at equal height.
         ditch.replace(55, 3, "...");
         w[2].rows.back() = ditch;
         // The solid row must come last, because SourceOf repeats the last row down to the bottom.
         // With it the sketch has eight rows, which fill the level's rows 6 to 13 exactly.
         w[2].rows.insert(w[2].rows.end(), {ditch, ditch, std::string(64, '#')});
         // Index 3 is still the ground row, as the new rows were added at the end. Opening it
         // joins the ditch to the surface.
         w[2].rows[3].replace(55, 3, "...");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    // Level files of the case before must not be found by this one's world check. The tile sheets
    // stay, so AddLevel does not copy them again.
    fs::remove_all(dir_ / "data" / "klevel");
    // Each case starts from a fresh copy of the design, so one change never adds to another.
    auto world = ProposedWorld();
    c.edit(world);
    Build(world);
    const std::string all = CheckAll(world);
    // It is enough that the named rule is among the errors; a change may set off others too. The
    // brackets keep a rule's name from matching inside a longer one or in the message text.
    EXPECT_NE(all.find(std::string("[") + c.rule + "]"), std::string::npos) << all;
  }
}

// The story names the checks single out are the ones the game's set-up acts on.
TEST(StoryNames, AreTheGameSetUpRows) {
  EXPECT_TRUE(LevelSetupFor(kLakeLevel).lakeTrigger);
  // The table holds the level's file name, while the constant is the bare name, so the extension
  // is added for the comparison.
  EXPECT_EQ(LevelSetupFor(kLakeLevel).westAfterLake, std::string(kBrokenLevel) + ".ckl");
  // Both levels must have the weapon set-up and the boots, so that either can be entered without
  // them.
  for (const char* armed : {kBrokenLevel, kBossLevel}) {
    SCOPED_TRACE(armed);
    EXPECT_TRUE(LevelSetupFor(armed).fires);
    EXPECT_TRUE(LevelSetupFor(armed).bootsIfMissing);
  }
  EXPECT_TRUE(LevelSetupFor(kBossLevel).bossArrival);
  EXPECT_TRUE(LevelSetupFor(kFirstLevel).cityCamera);
  // The whole text is compared, so a change in the wording of SetUpText fails here as well as a
  // change in the table's values.
  EXPECT_EQ(SetUpText(LevelSetupFor("Zone0x0")), "clear colour 87, 108, 127; backdrops watertemple_0_0");
  EXPECT_EQ(SetUpText(LevelSetupFor("Anything")),
            "clear colour 11, 29, 115; backdrops background1, backcity, buildings (world-fixed); camera y "
            "160 on load");
}

}  // namespace
