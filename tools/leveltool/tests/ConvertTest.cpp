// SPDX-License-Identifier: GPL-3.0-or-later
#include <pugixml.hpp>

#include "Check.h"
#include "Convert.h"
#include "LevelToolFixture.h"
#include "TmxReader.h"
#include "ToolError.h"

namespace {

const std::string kData = Fixture("data");

class Convert : public ScratchDir {};

// Tiled sources to level files: the token order, the neighbours (".ckl" added), both
// sheets, type areas (invisible water and an invisible wall), and every record: entities
// stood on their floor row, the trap's own x, the tree's picture height, the start, the
// trigger's two corners, a one-way area's two corners and a record given outright.
TEST_F(Convert, FixtureMapsGiveKnownLevelFiles) {
  for (const char* name : {"demo", "things"}) {
    SCOPED_TRACE(name);
    ConvertFile(Fixture(std::string(name) + ".tmx"), Path("out.ckl"), kData);
    EXPECT_EQ(ReadText(Path("out.ckl")), ReadText(Fixture(std::string(name) + ".ckl")));
  }
}

// A level file through Tiled and back is the same file: the converter's own files, and a
// hand-made one with records off the grid, an end corner before its start, unpaired
// trigger records, a one-way pair numbered otherwise than the reader would number it, a kind
// the game ignores and a name it does not know.
TEST_F(Convert, LevelFileRoundTripIsByteExact) {
  for (const char* name : {"demo", "things", "odd"}) {
    SCOPED_TRACE(name);
    ConvertFile(Fixture(std::string(name) + ".ckl"), Path("level.tmx"), kData);
    ConvertFile(Path("level.tmx"), Path("back.ckl"), kData);
    EXPECT_EQ(ReadText(Path("back.ckl")), ReadText(Fixture(std::string(name) + ".ckl")));
  }
}

// An object made from a template is the object the template holds, with what the object
// says itself in place of the template's: its position, and here a record given outright.
TEST_F(Convert, TemplatesGiveTheirObjects) {
  const std::string demo = ReadText(Fixture("demo.tmx"));
  const std::string placed = "<object id=\"1\" type=\"STONEBLOCK\" x=\"32\" y=\"64\"><point/></object>";
  ASSERT_NE(demo.find(placed), std::string::npos);
  const std::string head =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<template>\n <object type=\"STONEBLOCK\">";
  WriteText(Path("templates/block.tx"), head + "<point/></object>\n</template>\n");
  WriteText(Path("templates/raised.tx"),
            head +
                "<properties><property name=\"record_x\" type=\"int\" value=\"0\"/>"
                "<property name=\"record_y\" type=\"int\" value=\"128\"/></properties>"
                "<point/></object>\n</template>\n");
  const std::string ownY =
      "<properties><property name=\"record_y\" type=\"int\" value=\"64\"/></properties></object>";
  const struct {
    const char* tx;
    std::string inner;   // the instance's own children, or "/>"
    const char* record;  // the placement the level file gets
  } cases[] = {
      {"block.tx", "/>", "0 0 0\n"},  // as the plain object: stood where it is placed
      {"raised.tx", "/>", "0 0 128\n"},
      {"raised.tx", ">" + ownY, "0 0 64\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tx + c.inner);
    std::string text = demo;
    text.replace(
        text.find(placed), placed.size(),
        std::string("<object id=\"1\" template=\"templates/") + c.tx + "\" x=\"32\" y=\"64\"" + c.inner);
    WriteText(Path("map.tmx"), text);
    ConvertFile(Path("map.tmx"), Path("map.ckl"), kData);
    const std::string level = ReadText(Path("map.ckl"));
    EXPECT_EQ(level.substr(level.rfind("\n1\n") + 3), c.record) << level;
  }
}

// A level file turned into a map beside "tilesets/" names the shared tileset of a sheet when it
// is the one the map would embed, and still comes back the same file; a tileset whose tile
// types differ is passed over.
TEST_F(Convert, MapsUseTheSharedTilesetsBesideThem) {
  const std::string level = Fixture("things.ckl");
  ConvertFile(level, Path("embedded.tmx"), kData);
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(Path("embedded.tmx").c_str()));
  pugi::xml_document tsx;
  pugi::xml_node ts = tsx.append_copy(doc.child("map").find_child_by_attribute("tileset", "name", "Street"));
  ASSERT_TRUE(ts);
  ts.remove_attribute("firstgid");
  ts.child("image").attribute("source") = "Street.png";
  fs::create_directories(dir_ / "tilesets");
  ASSERT_TRUE(tsx.save_file(Path("tilesets/Street.tsx").c_str()));
  for (bool same : {true, false}) {
    SCOPED_TRACE(same);
    if (!same) {
      ts.find_child_by_attribute("tile", "id", "0").child("properties").child("property").attribute("value") =
          "WATER";
      ASSERT_TRUE(tsx.save_file(Path("tilesets/Street.tsx").c_str()));
    }
    ConvertFile(level, Path("map.tmx"), kData);
    EXPECT_EQ(ReadText(Path("map.tmx")).find("source=\"tilesets/Street.tsx\"") != std::string::npos, same);
    ConvertFile(Path("map.tmx"), Path("back.ckl"), kData);
    EXPECT_EQ(ReadText(Path("back.ckl")), ReadText(level));
  }
}

// Sources the converter refuses, each naming what is wrong.
TEST_F(Convert, BrokenSourcesAreRefusedWithTheirFault) {
  const std::string demo = ReadText(Fixture("demo.tmx"));
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"tilewidth=\"32\" tileheight=\"32\" infinite", "tilewidth=\"64\" tileheight=\"64\" infinite",
       "must be 32 x 32"},
      {"<property name=\"name\" value=\"Demo\"/>", "", "no \"name\" property"},
      {"name=\"2 back\"", "name=\"back\"", "begins with its game layer"},
      {"name=\"2 back\"", "name=\"1 again\"", "second tile layer"},
      {"<data encoding=\"csv\">\n0,0,0,\n1,1,1", "<data encoding=\"csv\">\n0,0,0,\n1,1,9",
       "belongs to no tileset"},
      {"<data encoding=\"csv\">\n0,0,0,\n1,1,1", "<data encoding=\"csv\">\n0,0,0,\n1,1,2147483649",
       "tiles only as they are [tiles-as-drawn]"},
      {"<data encoding=\"csv\">\n0,0,0,\n1,1,1", "<data encoding=\"csv\">\n0,0,0,\n1,1", "holds 5 cells"},
      {"type=\"STONEBLOCK\"", "type=\"TRIGGER\" name=\"one\"", "TRIGGER's name is its number"},
      {"type=\"STONEBLOCK\"", "", "has no type"},
      {"type=\"STONEBLOCK\"", "type=\"TREE\"", "--data"},
      {"<map version", "<mop version", "cannot be read as XML"},
      {"value=\"Demo\"/>", "value=\"#Demo\"/>", "must not begin with '#'"},
      {"value=\"Demo\"/>", "value=\"Demo\"/><property name=\"east\" value=\"Level 2\"/>", "must be one word"},
      {"City_Street.png", "City Street.png", "must be one word"},
      {"type=\"STONEBLOCK\"", "type=\"TRIGGER_RECORD\" name=\"S-1\"", "a letter and a number"},
      {"type=\"STONEBLOCK\"", "template=\"gone.tx\"", "its template \"gone.tx\" cannot be read"},
      {"type=\"STONEBLOCK\"", "template=\"/dev/zero\"", "cannot be read"},  // never read on and on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::string text = demo;
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), std::string(c.from).size(), c.to);
    WriteText(Path("broken.tmx"), text);
    try {
      ConvertFile(Path("broken.tmx"), Path("broken.ckl"), c.message == std::string("--data") ? "" : kData);
      ADD_FAILURE() << "converted";
    } catch (const ToolError& e) {
      EXPECT_NE(e.Text().find(c.message), std::string::npos) << e.Text();
      EXPECT_NE(e.Text().find("broken.tmx"), std::string::npos) << e.Text();
    }
  }
}

}  // namespace

namespace {

// Records at the ends of the range a level file may hold go through Tiled unchanged and are
// reported as off the map, without overflowing on the way.
TEST_F(Convert, RecordsAtTheNumberLimitsSurviveAndAreReported) {
  std::string text = ReadText(Fixture("demo.ckl"));
  text.replace(text.rfind("1\n0 0 0\n"), 8, "3\n0 100000000 100000000\n0 -100000000 -100000000\n0 -70 -1\n");
  WriteText(Path("data/klevel/Demo.ckl"), text);
  ConvertFile(Path("data/klevel/Demo.ckl"), Path("Demo.tmx"), "");
  ConvertFile(Path("Demo.tmx"), Path("back.ckl"), "");
  EXPECT_EQ(ReadText(Path("back.ckl")), text);
  World world(Path("data"));
  int offMap = 0;
  for (const Finding& f :
       CheckLevel(Path("data/klevel/Demo.ckl"), LoadLevel(Path("data/klevel/Demo.ckl"), ""), world)) {
    offMap += f.rule == "entity-places" && f.what.find("outside the map") != std::string::npos;
  }
  EXPECT_EQ(offMap, 2);
}

}  // namespace

namespace {

// A tile whose type in the map differs from its sheet's type map is converted as the map
// says, with a warning naming the tileset and the tile.
TEST(ConvertTypes, TypesThatDifferFromTheSheetAreWarnedOf) {
  std::vector<std::string> warnings;
  ReadTmx(Fixture("things.tmx"), ConvertOptions{Fixture("data"), &warnings});
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(
      warnings[0].find("tileset 2 \"Lake\", tile 0: its type is SOLID, but the sheet's type map says WATER"),
      std::string::npos);
}

}  // namespace
