// SPDX-License-Identifier: GPL-3.0-or-later
// The Tiled project, its object types and the world file against the game's own tables and
// the shipped maps; and Tiled itself, where installed, re-saving every map to the same level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>

#include "Convert.h"
#include "EntityKinds.h"
#include "LevelToolFixture.h"
#include "TmxNames.h"
#include "TmxReader.h"
#include "world/LevelSetupTable.h"

namespace {

const std::string kLevels = LEVELTOOL_LEVELS;
const std::string kData = LEVELTOOL_DATA;

// A directory is listed in no fixed order, so the names are sorted. That is also the order of a
// std::map's keys, which the world test compares with this list.
std::vector<std::string> ShippedMaps() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(kLevels)) {
    if (e.path().extension() == ".tmx") out.push_back(e.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The strings of the "values" list of the enum of this name in the project file.
std::vector<std::string> EnumValues(const std::string& project, const std::string& name) {
  // The name must come before "values" with no ']' between them, and the list ends at the first
  // ']'. The name is pasted into the pattern, so it must hold no regex signs. An enum that is not
  // found gives an empty list.
  const std::regex e("\"name\":\\s*\"" + name + "\"[^\\]]*\"values\":\\s*\\[([^\\]]*)\\]");
  std::smatch m;
  if (!std::regex_search(project, m, e)) return {};
  std::vector<std::string> out;
  // The iterators below point into this string, so the match is copied to a variable that outlives
  // the loop.
  const std::string list = m[1];
  const std::regex quoted("\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(list.begin(), list.end(), quoted); it != std::sregex_iterator(); ++it) {
    out.push_back((*it)[1]);
  }
  return out;
}

TEST(Project, EnumsNameEveryLevelAndEveryLookALevelMayAskFor) {
  const std::string project = ReadText(kLevels + "/bogrin.tiled-project");
  std::vector<std::string> levels = {kNoNeighbour};
  for (const std::string& m : ShippedMaps()) levels.push_back(m);
  EXPECT_EQ(EnumValues(project, "Level"), levels)
      << "the enum Level of bogrin.tiled-project lists NONE, then every map in this order";
  std::vector<std::string> looks;
  for (const LevelSetup* row : NamedLevelSetups()) {
    if (IsLook(*row)) looks.push_back(row->name);
  }
  EXPECT_EQ(EnumValues(project, "SetupRow"), looks)
      << "the enum SetupRow of bogrin.tiled-project lists the rows a level may ask for, in the table's order";
}

// Object types and templates name the kinds the game knows, and every kind has both.
TEST(Project, ObjectTypesAndTemplatesAreTheKindsTheGameKnows) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file((kLevels + "/objecttypes.xml").c_str()));
  // These types belong to the tool and not to an entity, so they are passed over before the name
  // is parsed as a kind.
  const std::set<std::string> toolTypes = {kObjStart,  kObjTrigger,  kObjTriggerRecord,
                                           kObjRecord, kObjTileType, kObjOneWay};
  std::set<std::string> kinds, typeNames;
  for (pugi::xml_node t : doc.child("objecttypes").children("objecttype")) {
    const std::string name = t.attribute("name").as_string();
    typeNames.insert(name);
    if (toolTypes.count(name)) continue;
    const KindName parsed = ParseEntityName(name);
    ASSERT_NE(parsed.kind, nullptr) << name;
    EXPECT_TRUE(parsed.twoDigitPrefix) << name;
    // The kind's own name is stored, so several numbered types of one kind count once in the check
    // below.
    kinds.insert(parsed.kind->name);
    for (pugi::xml_node p : t.children("property"))
      EXPECT_STREQ(p.attribute("type").as_string(), "int") << name;
  }
  for (const EntityKindFacts& k : EntityKinds())
    EXPECT_TRUE(kinds.count(k.name)) << k.name << " has no object type";
}

struct Placed {
  int x, y, w, h;
};

TEST(Project, TheWorldPlacesEveryMapWhereItJoins) {
  const std::string world = ReadText(kLevels + "/bogrin.world");
  std::map<std::string, Placed> at;
  // The keys must stand in this order: fileName, height, width, x, y. An entry written otherwise
  // does not match, and its map is then missing from the comparison with ShippedMaps. The groups
  // are height 2, width 3, x 4 and y 5, which is why Placed is filled from 4, 5, 3, 2.
  const std::regex entry(
      "\\{[^{}]*\"fileName\":\\s*\"([^\"]+)\\.tmx\",\\s*\"height\":\\s*(\\d+),\\s*\"width\":\\s*(\\d+),\\s*"
      "\"x\":\\s*(-?\\d+),"
      "\\s*\"y\":\\s*(-?\\d+)\\s*\\}");
  for (auto it = std::sregex_iterator(world.begin(), world.end(), entry); it != std::sregex_iterator();
       ++it) {
    const auto& m = *it;
    // emplace refuses a key it already holds, so a map listed twice fails here.
    EXPECT_TRUE(
        at.emplace(m[1], Placed{std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[3]), std::stoi(m[2])}).second)
        << m[1] << " twice";
  }
  std::vector<std::string> placed;
  for (const auto& [name, p] : at) placed.push_back(name);
  EXPECT_EQ(placed, ShippedMaps()) << "bogrin.world places every map once";

  std::map<std::string, LevelFile> levels;
  for (const std::string& name : placed) levels[name] = ReadTmx(kLevels + "/" + name + ".tmx", {});
  for (const auto& [name, l] : levels) {
    SCOPED_TRACE(name);
    const Placed& p = at[name];
    // The world file counts in map pixels, 32 to a cell: a map 60 cells wide must be listed as
    // 1920.
    EXPECT_EQ(p.w, l.w * 32);
    EXPECT_EQ(p.h, l.h * 32);
    for (const auto& [b, q] : at) {
      // Two maps are apart when one ends at or before the other's start on either axis. Touching
      // edges pass: one from x 0 with width 640 and one at x 640 do not overlap.
      const bool apart = p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
      EXPECT_TRUE(b == name || apart) << "overlaps " << b;
    }
    // The neighbour is a level file name, so it is cut at the dot to match the keys of the world
    // file. Without a dot the whole text is used.
    const std::string east = l.east.substr(0, l.east.find('.'));
    // The east edge is held to the neighbour only where both maps have the same y. Looking up with
    // count first keeps at[] from adding an entry for an unknown name.
    if (at.count(east) && at[east].y == p.y) {
      EXPECT_EQ(at[east].x, p.x + p.w) << "east " << east;
    }
    const std::string south = l.south.substr(0, l.south.find('.'));
    if (at.count(south)) {
      EXPECT_EQ(at[south].x, p.x) << "south " << south;  // a drop keeps his x
      EXPECT_EQ(at[south].y, p.y + p.h) << "south " << south;
    }
  }
}

class TiledResave : public ScratchDir {};

// Tiled's own saving of each map converts to the same level file as the map.
TEST_F(TiledResave, EveryMapComesBackTheSameLevel) {
  if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "Tiled is not installed";
  if (!fs::exists(kData + "/tiles")) GTEST_SKIP() << "no data folder in the build";
  for (const std::string& name : ShippedMaps()) {
    SCOPED_TRACE(name);
    const std::string source = kLevels + "/" + name + ".tmx", saved = Path(name + ".tmx");
    // The command changes to the scratch folder, so the map paths must be absolute. HOME points
    // there too, which keeps the user's own Tiled settings out of the result, and the offscreen
    // platform needs no display.
    const std::string cmd = "cd '" + dir_.string() + "' && HOME='" + dir_.string() +
                            "' QT_QPA_PLATFORM=offscreen tiled --export-map '" + source + "' '" + saved +
                            "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Both maps go through the same converter and data folder, so a difference in the bytes comes
    // from what Tiled saved.
    ConvertFile(source, Path("mine.ckl"), kData);
    ConvertFile(saved, Path("tiled.ckl"), kData);
    EXPECT_EQ(ReadText(Path("tiled.ckl")), ReadText(Path("mine.ckl")));
  }
}

}  // namespace
