// SPDX-License-Identifier: GPL-3.0-or-later
#include "TmxReader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>

#include "EntityKinds.h"
#include "MapUnits.h"
#include "OneWay.h"
#include "SheetInfo.h"
#include "TileTypeNames.h"
#include "TmxNames.h"
#include "ToolError.h"
#include "engine/Notice.h"

namespace {

// Tiled keeps a tile's flip and rotation flags in the top four bits of its number; CellOfGid
// refuses a tile with any of them set, so what is left is a plain number.
constexpr unsigned kFlipBits = 0xF0000000u;
constexpr int kMaxCellIndex = 99;

// One tile sheet as the map numbers it: the map's tile firstGid is the sheet's local tile 0, and
// `sheet` is the index in the level's own sheet list. `types` holds only tiles that state a type;
// one without an entry counts as SOLID.
struct Tileset {
  unsigned firstGid = 0;
  int columns = 0, count = 0;
  int sheet = 0;
  std::map<int, TILETYPE> types;  // local id -> type
};

// The working state of one ReadTmx call, handed from step to step. Later steps rely on what
// earlier ones put here: the layers need the tilesets, and the type areas need the map's size.
struct Source {
  std::string path;
  ConvertOptions options;
  LevelFile level;
  std::vector<Tileset> tilesets;
  // One slot for each map cell, row by row. An empty slot leaves the tile's own type in force.
  std::vector<std::optional<TILETYPE>> typeOverride;
  int treeHeight = -1;  // read on first need
  // Gives each ONE_WAY area its number, from 1 up, which ties its start and end records together
  // by name.
  int oneWayAreas = 0;

  // Throws, so code after a failed check may rely on the condition; nothing of a half-read level
  // is returned.
  [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
    throw ToolError{path, where, what};
  }
};

// Takes the first property of that name. `found` tells a missing property from an empty one, since
// both return an empty string.
std::string Property(pugi::xml_node node, const char* name, bool* found = nullptr) {
  for (pugi::xml_node p : node.child("properties").children("property")) {
    if (std::string(p.attribute("name").as_string()) == name) {
      if (found) *found = true;
      pugi::xml_attribute v = p.attribute("value");
      // Tiled writes a string of several lines as the element's text instead of a value attribute.
      return v ? v.as_string() : p.text().as_string();
    }
  }
  if (found) *found = false;
  return "";
}

// The whole string must be the number: "-5" passes, while "+5", " 5", "12a" and a number too large
// for an int fail. After a failure such as "12a", *v may already hold 12.
bool ParseWholeInt(const std::string& s, int* v) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *v);
  return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// The level file is a stream of words: every name in it must be one word the game reads back.
void OneWord(const Source& s, const std::string& where, const std::string& what, const std::string& word) {
  if (word.empty() || word.size() > static_cast<size_t>(kMaxWordLength) ||
      word.find_first_of(" \t\r\n\v\f") != std::string::npos) {
    s.Fail(where, what + " must be one word of at most 255 characters");
  }
}

// A level may be named with or without its extension: "lake" becomes "lake.ckl" and "lake.ckl"
// stays as it is. An empty value means no neighbour.
std::string NeighbourFile(const std::string& value) {
  if (value.empty() || value == kNoNeighbour) return kNoNeighbour;
  const std::string ext = kLevelExtension;
  if (value.size() > ext.size() && value.compare(value.size() - ext.size(), ext.size(), ext) == 0)
    return value;
  return value + ext;
}

// The sheet's name inside data/tiles/: what follows the last "data/tiles/" in the image
// path, or the file name alone.
std::string SheetName(const std::string& imageSource) {
  // "../data/tiles/city/road.png" gives "city/road.png", so folders below the tiles folder are
  // kept; "art/road.png" gives just "road.png".
  size_t at = imageSource.rfind(kTilesFolder);
  if (at != std::string::npos) return imageSource.substr(at + std::string(kTilesFolder).size());
  size_t slash = imageSource.find_last_of('/');
  return slash == std::string::npos ? imageSource : imageSource.substr(slash + 1);
}

void ReadMapHeader(Source& s, pugi::xml_node map) {
  if (!map) s.Fail("", "the file is not a Tiled map (no <map> element)");
  if (std::string(map.attribute("orientation").as_string()) != "orthogonal")
    s.Fail("", "the map must be orthogonal");
  if (map.attribute("infinite").as_int() != 0) s.Fail("", "the map must not be infinite");
  if (map.attribute("tilewidth").as_int() != kMapCell || map.attribute("tileheight").as_int() != kMapCell) {
    s.Fail("",
           FormatText("the map's tiles must be %d x %d (one sheet cell per game tile)", kMapCell, kMapCell));
  }
  LevelFile& f = s.level;
  f.w = map.attribute("width").as_int();
  f.h = map.attribute("height").as_int();
  // Later steps divide by the width and size their arrays from both numbers, so the range is
  // settled here, before a layer is read.
  if (f.w < 1 || f.w > 128 || f.h < 1 || f.h > 80) {
    s.Fail("", FormatText("the map is %d x %d tiles; a level is 1 to 128 wide and 1 to 80 high", f.w, f.h));
  }
  bool found = false;
  f.name = Property(map, kPropName, &found);
  if (!found || f.name.empty()) s.Fail("", "the map has no \"name\" property (the level's name)");
  OneWord(s, "the \"name\" property", "the level name", f.name);
  if (f.name[0] == '#')
    s.Fail("the \"name\" property", "the level name must not begin with '#', which ends it");
  const std::pair<const char*, std::string*> sides[] = {
      {kPropNorth, &f.north}, {kPropSouth, &f.south}, {kPropEast, &f.east}, {kPropWest, &f.west}};
  for (const auto& [prop, field] : sides) {
    *field = NeighbourFile(Property(map, prop));
    OneWord(s, std::string("the \"") + prop + "\" property", "a neighbour's name", *field);
  }
}

// A sheet redrawn after the map was made may have changed its cells' types.
void WarnOfStaleTypes(Source& s, const Tileset& t, const std::string& sheet, const std::string& where) {
  // The comparison is optional: it needs both a place to put warnings and a data folder, and it
  // never stops the conversion.
  if (!s.options.warnings || s.options.dataDir.empty()) return;
  const SheetInfo info = LoadSheetInfo(s.options.dataDir, sheet);
  if (!info.typesFound || !info.typesError.empty()) return;
  for (int id = 0; id < t.count; ++id) {
    // Tile ids count from 0 along the rows, while the type map counts from 1: on a sheet 8 columns
    // wide, id 10 is column 3, row 2.
    const int column = id % t.columns + 1, row = id / t.columns + 1;
    // Outside the map TypeOf answers SOLID, which would raise false warnings for tiles the type
    // map does not cover.
    if (column > info.columns || row > info.rows) continue;
    auto it = t.types.find(id);
    const TILETYPE mine = it == t.types.end() ? SOLID : it->second;
    if (mine != info.TypeOf(column, row)) {
      s.options.warnings->push_back(s.path + ": warning: " + where +
                                    FormatText(", tile %d: its type is %s, but the sheet's type map says %s",
                                               id, TileTypeName(mine),
                                               TileTypeName(info.TypeOf(column, row))));
    }
  }
}

// Reads a tileset written in the map or in a file of its own, then adds one sheet to the level and
// one entry to s.tilesets. Both grow together, so a tileset's sheet index is the sheet list's size
// before the push.
void ReadTileset(Source& s, pugi::xml_node ts, const std::filesystem::path& base) {
  Tileset t;
  // Read from the map's own element even when the rest comes from a side file, because the
  // numbering belongs to the map and one file can serve many maps.
  t.firstGid = ts.attribute("firstgid").as_uint();
  std::string where = FormatText("tileset %zu", s.tilesets.size() + 1);
  pugi::xml_document external;
  pugi::xml_node body = ts;
  std::filesystem::path imageBase = base;
  if (ts.attribute("source")) {
    std::filesystem::path tsx = base / ts.attribute("source").as_string();
    where += " (" + tsx.filename().string() + ")";
    if (!LoadSideFile(external, tsx)) s.Fail(where, "the tileset file cannot be read");
    body = external.child("tileset");
    imageBase = tsx.parent_path();
  }
  if (body.attribute("name")) where += " \"" + std::string(body.attribute("name").as_string()) + "\"";
  if (body.attribute("tilewidth").as_int() != kMapCell || body.attribute("tileheight").as_int() != kMapCell) {
    s.Fail(where, FormatText("the tiles must be %d x %d, the sheet's cells", kMapCell, kMapCell));
  }
  pugi::xml_node image = body.child("image");
  if (!image) s.Fail(where, "the tileset has no image (one tileset per tile sheet)");
  std::string source = image.attribute("source").as_string();
  std::string sheet = SheetName(source);
  OneWord(s, where, "the sheet's file name", sheet);
  t.columns = body.attribute("columns").as_int();
  // Without a column or tile count, both are worked out from the picture's size in whole cells; a
  // leftover strip narrower than a cell is dropped by the division.
  if (t.columns <= 0) t.columns = image.attribute("width").as_int() / kMapCell;
  t.count = body.attribute("tilecount").as_int();
  if (t.count <= 0 && t.columns > 0) t.count = t.columns * (image.attribute("height").as_int() / kMapCell);
  if (t.columns <= 0 || t.count <= 0) s.Fail(where, "the tileset gives no columns or tile count");
  for (pugi::xml_node tile : body.children("tile")) {
    bool found = false;
    std::string name = Property(tile, kPropTileType, &found);
    if (!found) continue;
    auto type = TileTypeFromName(name);
    if (!type) {
      s.Fail(where + FormatText(", tile %d", tile.attribute("id").as_int()),
             "the \"type\" property \"" + name.substr(0, 40) + "\" is not a tile type name");
    }
    t.types[tile.attribute("id").as_int()] = *type;
  }
  if (s.level.sheets.size() >= static_cast<size_t>(kMaxSheets))
    s.Fail(where, "a level has at most 40 tile sheets");
  WarnOfStaleTypes(s, t, sheet, where);
  t.sheet = static_cast<int>(s.level.sheets.size());
  s.level.sheets.push_back(sheet);
  s.tilesets.push_back(std::move(t));
}

// "1" and "1 collision" give 1; "10", "1collision" and "4 far" give -1, as the digit must stand
// alone or be followed by a space.
int LayerIndex(const std::string& name) {
  if (name.empty() || name[0] < '0' || name[0] > '3' || (name.size() > 1 && name[1] != ' ')) return -1;
  return name[0] - '0';
}

// Turns a map tile number into a sheet cell with its type. Number 0 is Tiled's empty cell and
// gives no cell at all.
std::optional<LevelCell> CellOfGid(Source& s, unsigned gid, const std::string& where) {
  if (gid == 0) return std::nullopt;
  if (gid & kFlipBits) {
    throw ToolError{s.path, where, "the tile is flipped or turned; the game draws tiles only as they are",
                    "tiles-as-drawn"};
  }
  const Tileset* t = nullptr;
  // The owner is the tileset with the largest firstGid not above the number, whatever order they
  // are listed in. With tilesets starting at 1 and 101, tile 105 belongs to the second, as its
  // local tile 4.
  for (const Tileset& ts : s.tilesets) {
    if (ts.firstGid <= gid && (!t || ts.firstGid > t->firstGid)) t = &ts;
  }
  // Numbers can have gaps between tilesets, so the tile must also lie within its owner's count.
  if (!t || gid - t->firstGid >= static_cast<unsigned>(t->count)) {
    s.Fail(where, FormatText("tile %u belongs to no tileset", gid));
  }
  int local = static_cast<int>(gid - t->firstGid);
  LevelCell cell;
  cell.sheet = t->sheet;
  // Level cells count columns and rows from 1; 0 is left for a cell without a picture.
  cell.column = local % t->columns + 1;
  cell.row = local / t->columns + 1;
  if (cell.column > kMaxCellIndex || cell.row > kMaxCellIndex) {
    s.Fail(where, "the sheet cell is beyond column or row 99, which a level file cannot name");
  }
  auto type = t->types.find(local);
  cell.type = type == t->types.end() ? SOLID : type->second;
  return cell;
}

void ReadLayer(Source& s, pugi::xml_node layer, bool* seen) {
  std::string name = layer.attribute("name").as_string();
  int index = LayerIndex(name);
  std::string where = "layer \"" + name + "\"";
  if (index < 0)
    s.Fail(where, "a tile layer's name begins with its game layer: 0, 1, 2 or 3 (\"1 collision\")");
  if (seen[index]) s.Fail(where, FormatText("a second tile layer for game layer %d", index));
  seen[index] = true;
  pugi::xml_node data = layer.child("data");
  if (std::string(data.attribute("encoding").as_string()) != "csv" || data.attribute("compression")) {
    s.Fail(where, "the layer must be stored as CSV (Map Properties, Tile Layer Format: CSV)");
  }
  const LevelFile& f = s.level;
  std::string text = data.text().as_string();
  // With the commas turned to blanks, the stream splits the numbers at commas and line ends alike.
  std::replace(text.begin(), text.end(), ',', ' ');
  std::istringstream in(text);
  auto& cells = s.level.layers[index];
  cells.assign(static_cast<size_t>(f.w) * f.h, std::nullopt);
  std::string word;
  size_t i = 0;
  while (in >> word) {
    // Tested before the cell is stored, so a layer with too many numbers cannot write past the
    // end; one with too few is caught after the loop.
    if (i >= cells.size()) s.Fail(where, FormatText("the layer holds more than %d x %d cells", f.w, f.h));
    int x = static_cast<int>(i % f.w), y = static_cast<int>(i / f.w);
    std::string cellWhere = FormatText("layer %d, column %d, row %d", index, x, y);
    // Unsigned, because a tile with the topmost flag set does not fit a signed int; it must parse
    // so that CellOfGid can name the real trouble.
    unsigned gid = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), gid);
    if (ec != std::errc() || end != word.data() + word.size())
      s.Fail(cellWhere, "the cell is not a tile number");
    cells[i++] = CellOfGid(s, gid, cellWhere);
  }
  if (i != cells.size()) s.Fail(where, FormatText("the layer holds %zu cells, not %d x %d", i, f.w, f.h));
}

std::string ObjectWhere(pugi::xml_node o) {
  std::string w = FormatText("object %d", o.attribute("id").as_int());
  if (*o.attribute("name").as_string()) w += " \"" + std::string(o.attribute("name").as_string()) + "\"";
  return w;
}

// Tiled has used both attribute names for an object's type, so either is accepted, with "type"
// first.
std::string ObjectType(pugi::xml_node o) {
  return o.attribute("type") ? o.attribute("type").as_string() : o.attribute("class").as_string();
}

// Only marks the cells in typeOverride; BuildCollisionTypes applies the marks once the layers are
// read, so areas and layers may come in either order in the map.
void ApplyTypeArea(Source& s, pugi::xml_node o) {
  std::string where = ObjectWhere(o);
  auto type = TileTypeFromName(o.attribute("name").as_string());
  if (!type) s.Fail(where, "a TILETYPE area's name must be a tile type name (SOLID, WATER, ...)");
  const double x0 = o.attribute("x").as_double(), y0 = o.attribute("y").as_double();
  const double x1 = x0 + o.attribute("width").as_double(), y1 = y0 + o.attribute("height").as_double();
  const LevelFile& f = s.level;
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      const double cx = x * kMapCell + kMapCell / 2.0, cy = y * kMapCell + kMapCell / 2.0;
      // A cell belongs to the area that holds its centre, with the right and bottom edges left
      // out. An area from 0 to 1.5 cells takes cell 0 but not cell 1, and two areas that share an
      // edge never claim the same cell.
      if (cx < x0 || cx >= x1 || cy < y0 || cy >= y1) continue;
      auto& slot = s.typeOverride[static_cast<size_t>(y) * f.w + x];
      // Overlapping areas are allowed as long as they agree on the type.
      if (slot && *slot != *type) {
        s.Fail(where, FormatText("column %d, row %d already has the type %s from another area", x, y,
                                 TileTypeName(*slot)));
      }
      slot = *type;
    }
  }
}

// Records with the same kind and name share one definition, so a level with fifty equal trees uses
// one; a new pair is appended and its index returned.
int DefinitionIndex(LevelFile& f, const std::string& kind, const std::string& name) {
  for (size_t i = 0; i < f.definitions.size(); ++i) {
    if (f.definitions[i].kind == kind && f.definitions[i].name == name) return static_cast<int>(i);
  }
  LevelDefinition d;
  d.kind = kind;
  d.name = name;
  if (kind == kKindTrigger) {
    // "S12" becomes the start of trigger 12. A first letter other than S counts as not a start,
    // and a name without a number leaves triggerNum at its default.
    d.triggerStart = !name.empty() && name[0] == 'S';
    if (name.size() > 1) ParseWholeInt(name.substr(1), &d.triggerNum);
  }
  f.definitions.push_back(std::move(d));
  return static_cast<int>(f.definitions.size() - 1);
}

// Each record goes through here, so the limit on definitions is tested in one place. Placements
// refer to definitions by index, so these must not be reordered afterwards.
void Place(Source& s, const std::string& where, const std::string& kind, const std::string& name, Point at) {
  const int index = DefinitionIndex(s.level, kind, name);
  if (index >= kMaxDefinitions) s.Fail(where, "a level has at most 128 different definitions");
  s.level.placements.push_back({index, at.x, at.y});
}

// A record given outright (both properties) stands; otherwise the tool computes it.
bool RecordOverride(Source& s, pugi::xml_node o, Point* at) {
  bool hasX = false, hasY = false;
  std::string x = Property(o, kPropRecordX, &hasX), y = Property(o, kPropRecordY, &hasY);
  if (!hasX && !hasY) return false;
  if (!hasX || !hasY || !ParseWholeInt(x, &at->x) || !ParseWholeInt(y, &at->y)) {
    s.Fail(ObjectWhere(o), "record_x and record_y go together, as whole numbers");
  }
  // Both the larger and the smaller coordinate are tested, which holds x and y within the reach on
  // either side of 0.
  if (std::max(at->x, at->y) > kMaxRecordReach || std::min(at->x, at->y) < -kMaxRecordReach) {
    s.Fail(ObjectWhere(o), FormatText("record_x and record_y lie within %d of 0", kMaxRecordReach));
  }
  return true;
}

int TreeHeight(Source& s, const std::string& where) {
  // The picture is read once for a map. A failed read gives 0, which differs from the -1 of "not
  // read yet" and ends in the error below.
  if (s.treeHeight < 0) s.treeHeight = TreePictureHeight(s.options.dataDir);
  if (s.treeHeight <= 0) {
    s.Fail(where, "a TREE's record depends on the tree picture's height: give the data folder (--data)");
  }
  return s.treeHeight;
}

void ReadObject(Source& s, pugi::xml_node o) {
  const std::string type = ObjectType(o);
  const std::string name = o.attribute("name").as_string();
  const std::string where = ObjectWhere(o);
  const int x = MapToWorld(o.attribute("x").as_double());
  const int y = MapToWorld(o.attribute("y").as_double());
  const int w = MapToWorld(o.attribute("width").as_double());
  const int h = MapToWorld(o.attribute("height").as_double());
  Point record{x, y};
  if (type == kObjTileType) return;  // applied with the layers
  if (type == kObjTrigger) {
    int number = 0;
    if (!ParseWholeInt(name, &number) || number < 0) s.Fail(where, "a TRIGGER's name is its number");
    if (w <= 0 || h <= 0) s.Fail(where, "a TRIGGER is a rectangle");
    Place(s, where, kKindTrigger, FormatText("S%d", number), {x, y});
    // The end record is the top-left corner of the last tile: an area 3 tiles wide puts it 2 tiles
    // right of the start. CheckLake adds the tile back.
    Place(s, where, kKindTrigger, FormatText("E%d", number), {x + w - kTile, y + h - kTile});
    return;
  }
  if (type == kObjOneWay) {
    if (w <= 0 || h <= 0) s.Fail(where, "a ONE_WAY area is a rectangle");
    const int number = ++s.oneWayAreas;
    Place(s, where, kKindOneWay, OneWayStartName(number), {x, y});
    // Unlike a trigger's, this end record is the area's outer corner, with no tile taken off.
    Place(s, where, kKindOneWay, OneWayEndName(number), {x + w, y + h});
    return;
  }
  if (type == kObjTriggerRecord) {
    // Must come before the substr below, since it refuses an empty name. A single letter without a
    // number is accepted.
    OneWord(s, where, "a TRIGGER_RECORD's name (the record's name, \"S1\", \"E1\")", name);
    int number = 0;
    const std::string digits = name.substr(1);
    if (!digits.empty() &&
        (digits.find_first_not_of("0123456789") != std::string::npos || !ParseWholeInt(digits, &number))) {
      s.Fail(where, "a trigger record's name is a letter and a number");
    }
    Place(s, where, kKindTrigger, name, record);
    return;
  }
  if (type == kObjRecord) {
    bool found = false;
    std::string kind = Property(o, kPropKind, &found);
    if (!found) s.Fail(where, "a RECORD needs a \"kind\" property");
    OneWord(s, where, "a RECORD's kind", kind);
    OneWord(s, where, "a RECORD's name", name);
    // The object's point is the record as it stands; no picture size or grid line is applied.
    Place(s, where, kind, name, record);
    return;
  }
  if (type.empty())
    s.Fail(where, "the object has no type: an entity name, TRIGGER, START_LOCATION, TILETYPE or ONE_WAY");
  OneWord(s, where, "an entity name", type);
  // Entities and the start stand with their picture's bottom-left corner at the object's
  // point (or the bottom-left of its rectangle; a tile object's point is already there).
  const int feet = o.attribute("gid") ? y : y + h;
  const bool start = type == kObjStart;
  if (!RecordOverride(s, o, &record)) {
    KindName parsed = ParseEntityName(type);
    const EntityKind& kind = start ? kPlayerKind : parsed.kind ? *parsed.kind : kUnknownKind;
    // A kind with height 0 takes its height from the tree picture, so the data folder is needed
    // only by maps that hold such an object without a record of its own.
    const int treeHeight = (&kind != &kPlayerKind && kind.height == 0) ? TreeHeight(s, where) : 0;
    // The feet go to the nearest grid line for every kind, but x only for kinds that ask for it;
    // the others keep the x they were drawn at.
    const int spriteX = kind.snapX ? NearestGridLine(x, kTile) : x;
    record = RecordForStand(kind, spriteX, NearestGridLine(feet, kTile), treeHeight);
  }
  if (start) {
    Place(s, where, kKindTesting, kStartLocation, record);
  } else {
    Place(s, where, kKindEntity, type, record);
  }
}

// The level file keeps the row as a record of its own, first and at the origin, where the
// writer finds it again.
void ReadSetupRow(Source& s, pugi::xml_node map) {
  bool found = false;
  const std::string row = Property(map, kPropSetup, &found);
  // An empty property counts as none, so the level's name goes on choosing the row.
  if (!found || row.empty()) return;
  const std::string where = "the \"setup\" property";
  OneWord(s, where, "a set-up row's name", row);
  Place(s, where, kKindSetup, row, {0, 0});
}

// An object made from a template (.tx) takes what it does not say itself from the template's
// object: its type, name, size, shape and properties. Resolved in place before anything is read.
void ApplyTemplate(Source& s, pugi::xml_node o, const std::filesystem::path& base,
                   std::map<std::string, pugi::xml_document>& templates) {
  const std::string file = o.attribute("template").as_string();
  // The normalised path is the key, so "a/../tree.tx" and "tree.tx" share one loaded file.
  const std::string path = (base / file).lexically_normal().string();
  auto it = templates.find(path);
  if (it == templates.end()) {
    it = templates.emplace(path, pugi::xml_document()).first;
    if (!LoadSideFile(it->second, path))
      s.Fail(ObjectWhere(o), "its template \"" + file + "\" cannot be read");
  }
  pugi::xml_node from = it->second.child("template").child("object");
  if (!from) s.Fail(ObjectWhere(o), "its template \"" + file + "\" holds no object");
  for (pugi::xml_attribute a : from.attributes()) {
    // What the object says itself wins; the template only fills the gaps.
    if (!o.attribute(a.name())) o.append_attribute(a.name()) = a.value();
  }
  // The object needs a properties element of its own before the template's can be added one by
  // one; a property it already has by name is kept.
  pugi::xml_node mine = o.child("properties") ? o.child("properties") : o.prepend_child("properties");
  for (pugi::xml_node p : from.child("properties").children("property")) {
    if (!mine.find_child_by_attribute("property", "name", p.attribute("name").as_string()))
      mine.append_copy(p);
  }
  for (pugi::xml_node shape : from.children()) {
    // Copies become part of the map's document, so they stay valid after the loaded templates are
    // gone.
    if (std::string(shape.name()) != "properties" && !o.child(shape.name())) o.append_copy(shape);
  }
  o.remove_attribute("template");
}

void ApplyTemplates(Source& s, pugi::xml_node map, const std::filesystem::path& base) {
  std::map<std::string, pugi::xml_document> templates;
  for (pugi::xml_node group : map.children("objectgroup")) {
    for (pugi::xml_node o : group.children("object")) {
      if (o.attribute("template")) ApplyTemplate(s, o, base, templates);
    }
  }
}

// Lays the TILETYPE areas over the collision layer. A cell with a tile keeps its picture and
// changes only its type; an empty one gets a cell without a picture.
void BuildCollisionTypes(Source& s) {
  LevelFile& f = s.level;
  auto& cells = f.layers[kCollisionLayer];
  for (size_t i = 0; i < cells.size(); ++i) {
    const auto& over = s.typeOverride[i];
    if (!over) continue;
    if (cells[i]) {
      cells[i]->type = *over;
    } else if (*over != NONSOLID) {
      if (f.sheets.empty()) {
        s.Fail(FormatText("column %zu, row %zu", i % f.w, i / f.w),
               "a tile without a picture still needs a tile sheet to name");
      }
      // Column and row 0 mean no picture. Sheet 0 is named only because a cell must name one,
      // hence the test for an empty sheet list above.
      cells[i] = LevelCell{0, *over, 0, 0};
    }
  }
}

}  // namespace

// A file a map names beside it (a tileset, a template): a plain file of a sensible size, so a
// device or a pipe named there cannot hang the tool.
bool LoadSideFile(pugi::xml_document& doc, const std::filesystem::path& path) {
  constexpr std::uintmax_t kMaxSideFile = 16 << 20;
  std::error_code ec;
  // The kind of file is tested first, so the size is asked only of a regular file; 16 << 20 bytes
  // is 16 MiB. An error from the file system counts as unreadable.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > kMaxSideFile ||
      ec) {
    return false;
  }
  return static_cast<bool>(doc.load_file(path.c_str()));
}

// Returns 0 both without a data folder and when the picture cannot be read, so callers must treat
// 0 as unknown.
int TreePictureHeight(const std::string& dataDir) {
  int w = 0, h = 0;
  if (dataDir.empty() || !ReadPngSize(dataDir + kTreePicture, &w, &h)) return 0;
  return h;
}

// Fills one Source step by step and returns its level; the order of the steps matters, and any
// failure leaves by a ToolError.
LevelFile ReadTmx(const std::string& path, const ConvertOptions& options) {
  Source s;
  s.path = path;
  s.options = options;
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (!parsed) s.Fail("", std::string("the file cannot be read as XML: ") + parsed.description());
  pugi::xml_node map = doc.child("map");
  ReadMapHeader(s, map);
  // Comes before any object is read, so that the set-up record is the first placement.
  ReadSetupRow(s, map);
  const std::filesystem::path base = std::filesystem::path(path).parent_path();
  // Must precede both passes over the objects, since an object's type may come from its template.
  ApplyTemplates(s, map, base);
  // All tilesets are read before the first layer, because CellOfGid looks up each number among
  // them.
  for (pugi::xml_node ts : map.children("tileset")) ReadTileset(s, ts, base);
  bool seen[kLevelLayers] = {};
  s.typeOverride.assign(static_cast<size_t>(s.level.w) * s.level.h, std::nullopt);
  for (pugi::xml_node child : map.children()) {
    std::string tag = child.name();
    if (tag == "group")
      s.Fail("group \"" + std::string(child.attribute("name").as_string()) + "\"",
             "layer groups are not used; keep every layer at the top");
    if (tag == "layer") ReadLayer(s, child, seen);
    if (tag == "objectgroup") {
      for (pugi::xml_node o : child.children("object")) {
        if (ObjectType(o) == kObjTileType) ApplyTypeArea(s, o);
      }
    }
  }
  for (int i = 0; i < kLevelLayers; ++i) {
    if (!seen[i])
      s.Fail("", FormatText("the map has no tile layer for game layer %d (named \"%s\")", i, kLayerNames[i]));
  }
  // Waits until all four layers are known to be there, since it changes the collision layer's
  // cells in place.
  BuildCollisionTypes(s);
  // A second pass over the same groups: the first took only the TILETYPE areas, and ReadObject
  // skips those.
  for (pugi::xml_node group : map.children("objectgroup")) {
    for (pugi::xml_node o : group.children("object")) ReadObject(s, o);
  }
  return s.level;
}
