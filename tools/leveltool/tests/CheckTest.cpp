// SPDX-License-Identifier: GPL-3.0-or-later
#include <functional>

#include "LevelSource.h"
#include "LevelToolFixture.h"
#include "ToolError.h"

namespace {

// Map pixels for the cell (column, row): one map cell is one game tile.
constexpr int M = 32;

std::vector<const Finding*> Errors(const std::vector<Finding>& all) {
  std::vector<const Finding*> out;
  for (const Finding& f : all) {
    if (f.severity == Severity::Error) out.push_back(&f);
  }
  return out;
}

std::string List(const std::vector<Finding>& all) {
  std::string s;
  for (const Finding& f : all) s += FormatFinding("", f) + "\n";
  return s;
}

class Check : public ScratchDir {};

TEST_F(Check, PlainLevelPasses) {
  LevelSource s;
  s.rows = PlainRows();
  s.objects = Object("START_LOCATION", 3 * M, 9 * M) + Object("00VIL", 6 * M, 9 * M) +
              Object("STONEBLOCK", 9 * M, 9 * M);
  AddLevel(dir_, s);
  auto findings = CheckAdded(dir_, "Plain");
  EXPECT_TRUE(Errors(findings).empty()) << List(findings);
}

// A trigger drawn as a rectangle is named as the author drew it, not by the records it makes.
TEST_F(Check, ATriggerFaultNamesTheTrigger) {
  LevelSource s;
  s.rows = PlainRows();
  s.objects = Rect("TRIGGER", 4 * M, 2 * M, 2 * M, 7 * M, "1");
  AddLevel(dir_, s);
  std::string wheres;
  const std::vector<Finding> findings = CheckAdded(dir_, "Plain");
  for (const Finding* f : Errors(findings)) {
    if (f->rule == "triggers") wheres += f->where + "\n";
  }
  EXPECT_NE(wheres.find("trigger 1's top-left corner at (256, 128)"), std::string::npos) << wheres;
  EXPECT_EQ(wheres.find("\"S1\""), std::string::npos) << wheres;
}

struct BrokenCase {
  const char* rule;
  std::function<void(LevelSource&)> edit;
  const char* says = "";  // a part of the message, where the rule has several
};

std::string Robot(int column, int floorRow) { return Object("ROBOT", column * M, floorRow * M); }

// Each source breaks one rule, and the checker names that rule.
TEST_F(Check, BrokenSourcesAreRefusedByTheirRule) {
  const BrokenCase cases[] = {
      {"name-is-file-name", [](LevelSource& s) { s.name = "plain"; }},
      {"neighbours-exist",
       [](LevelSource& s) { s.properties = "<property name=\"east\" value=\"Nowhere\"/>"; }},
      {"neighbours-exist",
       [](LevelSource& s) { s.properties = "<property name=\"west\" value=\"none.txt\"/>"; }},
      {"sheets-exist",
       [](LevelSource& s) {
         s.tilesets =
             "<tileset firstgid=\"9\" name=\"Gone\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"1\" "
             "columns=\"1\"><image source=\"data/tiles/Gone.png\" width=\"32\" height=\"32\"/></tileset>";
       }},
      {"setup-row", [](LevelSource& s) { s.properties = "<property name=\"setup\" value=\"Meadow\"/>"; },
       "no set-up row"},
      {"setup-row", [](LevelSource& s) { s.properties = "<property name=\"setup\" value=\"Forest1\"/>"; },
       "story actions"},
      {"size-and-camera", [](LevelSource& s) { s.rows = PlainRows(16, 11, 8); }},
      {"standable-rows", [](LevelSource& s) { s.rows = PlainRows(16, 12, 11); }},
      {"reachability",
       [](LevelSource& s) {
         s.properties = "<property name=\"east\" value=\"Plain\"/>";
         s.rows[7] = "......####......";  // steps up to a roof above row 5
         s.rows[5] = "........####....";
         s.rows[3] = "..........####..";
         s.objects = Object("START_LOCATION", 3 * M, 9 * M);
       },
       "above row 5"},
      {"pit-floors",
       [](LevelSource& s) {
         for (int r = 9; r < 12; ++r) s.rows[r][7] = '.';
       }},
      {"entity-names", [](LevelSource& s) { s.objects = Object("5VIL", 6 * M, 9 * M); }},
      {"entity-names", [](LevelSource& s) { s.objects = Object("robot", 6 * M, 9 * M); }},
      {"entity-names", [](LevelSource& s) { s.objects = Object("20VIL", 6 * M, 9 * M); }},
      {"entity-places",
       [](LevelSource& s) {
         s.objects = Object("ROBOT", 6 * M, 9 * M,
                            "<properties><property name=\"record_x\" value=\"320\"/>"
                            "<property name=\"record_y\" value=\"520\"/></properties><point/>");
       }},
      {"entity-places", [](LevelSource& s) { s.objects = Object("EYEBABY", 40 * M, 9 * M); }},
      {"robot-pens",
       [](LevelSource& s) {
         s.file = "LevelBroken";
         s.rows = PlainRows(40, 14, 9);
         s.rows[8][20] = '#';  // a wall on one side only
         s.objects = Robot(12, 9);
       }},
      {"entity-budget",
       [](LevelSource& s) {
         for (int i = 0; i < 130; ++i) s.objects += Object("00TRAP", 4 * M + i, 9 * M);
       }},
      {"triggers", [](LevelSource& s) { s.objects = Rect("TRIGGER", 4 * M, 2 * M, 2 * M, 7 * M, "1"); }},
      {"starts-on-screen",
       [](LevelSource& s) { s.objects = Object("START_LOCATION", 15 * M, 9 * M); },  // by the east edge
       "the camera shows at most x 96 to 896"},
      {"reachability",
       [](LevelSource& s) {
         s.properties = "<property name=\"east\" value=\"Plain\"/>";  // leads into itself
         for (int r = 6; r < 9; ++r) s.rows[r][10] = '#';             // a wall too high to climb
         s.objects = Object("START_LOCATION", 3 * M, 9 * M);
       },
       "no way on"},
      {"reachability",
       [](LevelSource& s) {
         // A stair of 1-tile steps up from the west and a 3-tile drop on its east side: a way
         // east only, while both edges lead on.
         s.properties = "<property name=\"east\" value=\"Plain\"/><property name=\"west\" value=\"Plain\"/>";
         s.rows[8][8] = '#';
         for (int r = 7; r < 9; ++r) s.rows[r][9] = '#';
         for (int r = 6; r < 9; ++r) s.rows[r][10] = '#';
         s.objects = Object("START_LOCATION", 13 * M, 9 * M);
       },
       "from the start the player cannot get to the west edge"},
      {"story-first-level", [](LevelSource& s) { s.file = "level1"; }},
      {"story-first-level",
       [](LevelSource& s) {
         s.file = "level1";
         s.objects = Object("START_LOCATION", 3 * M, 9 * M) + Object("00TRAP", 8 * M, 9 * M);
       },
       "opening scene"},
      {"story-boss-arena",
       [](LevelSource& s) {
         s.file = "LevelBoss";
         s.rows = PlainRows(40, 12, 9);
       }},
      {"story-boss-arena",
       [](LevelSource& s) {
         s.file = "LevelBoss";
         s.rows = PlainRows(40, 12, 9);
         for (int r = 0; r < 9; ++r) s.rows[r][22] = s.rows[r][39] = '#';  // the left wall too close
       },
       "inside the arena's walls"},
      {"story-lake",
       [](LevelSource& s) {
         s.file = "Forest1";
         s.rows = PlainRows(72, 16, 9);
         s.objects = Robot(20, 9);
       }},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.rule);
    fs::remove_all(dir_ / "data" / "klevel");
    LevelSource s;
    s.rows = PlainRows();
    c.edit(s);
    std::vector<Finding> findings;
    try {
      AddLevel(dir_, s);
      findings = CheckAdded(dir_, s.file);
    } catch (const ToolError& e) {
      ADD_FAILURE() << e.Text();
      continue;
    }
    bool found = false;
    for (const Finding* f : Errors(findings))
      found = found || (f->rule == c.rule && f->what.find(c.says) != std::string::npos);
    EXPECT_TRUE(found) << List(findings);
  }
}

// Two stairs up from the west, each with a 3-tile drop on its east side too far from the
// next to jump back, and both edges leading on: from the start in the east the way west is
// blocked by both drops. Only the
// drops marked one-way are excused, so the way back is refused until both are marked.
TEST_F(Check, OneWayAreasExcuseOnlyTheDropsTheyCover) {
  const std::string firstDrop = Rect("ONE_WAY", 7 * M, 6 * M, 3 * M, 3 * M, "");
  const std::string secondDrop = Rect("ONE_WAY", 13 * M, 6 * M, 2 * M, 3 * M, "");
  const std::string elsewhere = Rect("ONE_WAY", 16 * M, 2 * M, 2 * M, 3 * M, "");
  const struct {
    std::string areas;
    bool refused;
  } cases[] = {
      {"", true},
      {secondDrop, true},
      {elsewhere + secondDrop, true},
      {firstDrop + secondDrop, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.areas);
    fs::remove_all(dir_ / "data" / "klevel");
    LevelSource s;
    s.rows = PlainRows(20);
    s.properties = "<property name=\"east\" value=\"Plain\"/><property name=\"west\" value=\"Plain\"/>";
    for (int stair : {4, 10}) {
      for (int step = 0; step < 3; ++step) {
        for (int r = 8 - step; r < 9; ++r) s.rows[r][stair + step] = '#';
      }
    }
    s.objects = Object("START_LOCATION", 14 * M, 9 * M) + k.areas;
    AddLevel(dir_, s);
    const std::vector<Finding> findings = CheckAdded(dir_, "Plain");
    std::string refusals;
    for (const Finding* f : Errors(findings)) refusals += f->rule == "reachability" ? f->what + "\n" : "";
    if (k.refused) {
      EXPECT_NE(
          refusals.find("from the start the player cannot get to the west edge; a drop on the way cannot be "
                        "climbed back up"),
          std::string::npos)
          << List(findings);
    } else {
      EXPECT_TRUE(Errors(findings).empty()) << List(findings);
    }
  }
}

// A one-way area is a rectangle, and its corner records go in pairs.
TEST_F(Check, OneWayRecordsPairUp) {
  LevelSource s;
  s.rows = PlainRows();
  s.objects = Object("RECORD", 2 * M, 2 * M,
                     "<properties><property name=\"kind\" value=\"ONE_WAY\"/></properties><point/>", "S4");
  AddLevel(dir_, s);
  std::string faults;
  const std::vector<Finding> findings = CheckAdded(dir_, "Plain");
  for (const Finding* f : Errors(findings))
    faults += f->rule == "one-way-areas" ? f->where + ": " + f->what + "\n" : "";
  EXPECT_EQ(faults, "one-way area 4's top-left corner at (128, 128): one-way area 4 has no end corner\n");
}

// Two levels joined east to west: the floors must meet, and the arrival must be clear.
TEST_F(Check, JunctionsAreComparedWithTheNeighbour) {
  LevelSource west;
  west.file = "West";
  west.rows = PlainRows(20, 12, 9);
  west.properties = "<property name=\"east\" value=\"East\"/>";
  LevelSource east;
  east.file = "East";
  east.rows = PlainRows(20, 12, 8);
  east.objects = Robot(5, 8);
  AddLevel(dir_, west);
  AddLevel(dir_, east);
  auto westFindings = CheckAdded(dir_, "West");
  ASSERT_EQ(Errors(westFindings).size(), 1u) << List(westFindings);
  EXPECT_EQ(Errors(westFindings)[0]->rule, "junction-floors");
  EXPECT_NE(Errors(westFindings)[0]->what.find("row 9 here but row 8 in East.ckl"), std::string::npos);
  auto eastFindings = CheckAdded(dir_, "East");
  ASSERT_EQ(Errors(eastFindings).size(), 1u) << List(eastFindings);
  EXPECT_EQ(Errors(eastFindings)[0]->rule, "arrival-corridors");
  EXPECT_NE(Errors(eastFindings)[0]->where.find("\"ROBOT\""), std::string::npos);
}

// A shaft open at the bottom drops the player into the level below at the same x: that
// level must be open there down to a landing.
TEST_F(Check, SouthShaftMustOpenOntoALanding) {
  LevelSource upper;
  upper.file = "Upper";
  upper.rows = PlainRows();
  for (int r = 9; r < 12; ++r) upper.rows[r].replace(7, 2, "..");
  upper.properties = "<property name=\"south\" value=\"Lower\"/>";
  for (bool blocked : {false, true}) {
    SCOPED_TRACE(blocked ? "blocked" : "open");
    LevelSource lower;
    lower.file = "Lower";
    lower.rows = PlainRows();
    if (blocked) lower.rows[3][8] = '#';
    AddLevel(dir_, upper);
    AddLevel(dir_, lower);
    const auto findings = CheckAdded(dir_, "Upper");
    bool shaft = false;
    for (const Finding* f : Errors(findings)) shaft = shaft || f->rule == "south-shafts";
    EXPECT_EQ(shaft, blocked) << List(findings);
  }
}

// Where he comes in, the camera the level gives him must show him and the floor he stands
// on, by half a tile at least. A city row's camera comes in at y 160 and shows the street on
// row 9; it creeps down only slowly, so a floor on row 10 shows a sliver and one on row 11
// stays out of the picture (the level of the guide's example, the start by the west edge);
// another row's camera follows him.
TEST_F(Check, TheCameraAtEachWayInShowsTheFloor) {
  const std::string fromTheWest = "west";  // a level to the west leads here
  const std::string grassland = "<property name=\"setup\" value=\"Grassland\"/>";
  const struct {
    int floor;
    std::string properties;
    bool start;
    const char* refused;  // the start of the message, or null
  } cases[] = {
      {11, "", true,
       "the player stands at x 260 with his feet at y 704 (on row 11), but the camera comes in at y 160 and "
       "a "
       "second later shows y 175 to 655 (rows 2 to 10), so the picture leaves out his feet and the floor "
       "under him"},
      // A sliver of the street (15 pixels) is not the floor in view.
      {10, "", true,
       "the player stands at x 260 with his feet at y 640 (on row 10), but the camera comes in at y 160 and "
       "a "
       "second later shows y 175 to 655 (rows 2 to 10), so the picture leaves out the floor under him"},
      {9, "", true, nullptr},
      {11, grassland, true, nullptr},
      // Here the camera's bottom limit keeps it above his feet.
      {13, grassland, true, "the player stands at x 260 with his feet at y 832 (on row 13)"},
      {11, fromTheWest, false, "the player stands at x 164 with his feet at y 704 (on row 11)"},
      {9, fromTheWest, false, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.floor);
    SCOPED_TRACE(k.properties);
    fs::remove_all(dir_ / "data" / "klevel");
    LevelSource s;
    s.rows = PlainRows(60, 14, k.floor);
    if (k.properties == fromTheWest) {
      LevelSource west;
      west.file = "West";
      west.rows = s.rows;
      west.properties = "<property name=\"east\" value=\"Plain\"/>";
      AddLevel(dir_, west);
    } else {
      s.properties = k.properties;
    }
    if (k.start) s.objects = Object("START_LOCATION", 3 * M, k.floor * M);
    AddLevel(dir_, s);
    const auto findings = CheckAdded(dir_, "Plain");
    std::string refusal;
    for (const Finding* f : Errors(findings))
      refusal += f->rule == std::string("floor-in-view") ? f->where + ": " + f->what : "";
    if (!k.refused) {
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_NE(refusal.find(std::string(k.start ? "the start: " : "the west arrival: ") + k.refused),
                std::string::npos)
          << refusal;
    }
  }
}

// Dropping in keeps his x: a shaft by either edge of the level above brings him in with
// his body past what the camera shows.
TEST_F(Check, ADropInMustComeInOnScreen) {
  const struct {
    int column;
    bool refused;
  } cases[] = {{1, true}, {2, false}, {13, false}, {14, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.column);
    fs::remove_all(dir_ / "data" / "klevel");
    LevelSource upper;
    upper.file = "Upper";
    upper.rows = PlainRows();
    for (int r = 9; r < 12; ++r) upper.rows[r][k.column] = '.';
    upper.properties = "<property name=\"south\" value=\"Lower\"/>";
    LevelSource lower;
    lower.file = "Lower";
    lower.rows = PlainRows();
    AddLevel(dir_, upper);
    AddLevel(dir_, lower);
    const auto findings = CheckAdded(dir_, "Lower");
    std::string offScreen;
    for (const Finding* f : Errors(findings))
      offScreen += f->rule == "arrivals-on-screen" ? f->where + ": " + f->what : "";
    EXPECT_EQ(offScreen.empty(), !k.refused) << List(findings);
    if (k.column == 1) {
      EXPECT_EQ(offScreen,
                "the drop in at column 1: the player's body comes in at x 73 to 119, y 172 to 288, but "
                "the camera shows at most x 96 to 896, y 96 to 640");
    }
  }
}

TEST_F(Check, FindingsNameFileWhereAndRule) {
  LevelSource s;
  s.rows = PlainRows();
  s.objects = Object("5VIL", 6 * M, 9 * M);
  const std::string path = AddLevel(dir_, s);
  const auto findings = CheckAdded(dir_, "Plain");
  auto errors = Errors(findings);
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(
      FormatFinding(path, *errors[0]),
      path +
          ": error: placement 0 \"5VIL\" at (320, 448): the game knows no entity \"5VIL\" "
          "(STONEBLOCK, ROBOT, TREE, nnVIL, nnTRAP, EYEBABY) and would stop on a message box [entity-names]");
}

}  // namespace
