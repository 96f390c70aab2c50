// SPDX-License-Identifier: GPL-3.0-or-later
#include "TmxWriter.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "EntityKinds.h"
#include "MapUnits.h"
#include "OneWay.h"
#include "SheetInfo.h"
#include "TileTypeNames.h"
#include "TmxNames.h"
#include "TmxReader.h"
#include "ToolError.h"
#include "engine/Notice.h"

namespace {

// Builds a Tiled map as XML text from a level held in memory. WriteTmx first gives each sheet a
// grid with its own run of tile ids, and the layers, tilesets and type areas all work from those
// grids. What a tile id cannot say, such as a collision type that differs from the picture's, goes
// out as objects. Placements follow as objects too, paired into rectangles where two records
// describe one area. Where a plain object would not give back the exact record, the record's own
// coordinates are written with it.
struct SheetGrid {
  int columns = 0, rows = 0;
  unsigned firstGid = 0;
  // Row by row from the top left, so column 2, row 3 of a 4-column sheet is at index 9. An empty
  // entry means that no type is known; the code below then takes SOLID.
  std::vector<std::optional<TILETYPE>> defaults;  // per local id
};

// Columns and rows count from 1. A cell with 0 in either has no picture but may still carry a
// collision type, so it must not be used to index a grid.
bool Drawn(const LevelCell& c) { return c.column > 0 && c.row > 0; }

// Whole map pixels are printed without a decimal point; other positions get one decimal.
std::string MapNumber(int world) {
  double v = WorldToMap(world);
  return (world % kWorldPerMapPixel == 0) ? FormatText("%d", world / kWorldPerMapPixel)
                                          : FormatText("%.1f", v);
}

void AddProperty(pugi::xml_node node, const char* name, const std::string& value) {
  // One "properties" element is shared by all properties of a node, so it is made on the first
  // call and found again on later ones.
  pugi::xml_node props = node.child("properties");
  if (!props) props = node.append_child("properties");
  pugi::xml_node p = props.append_child("property");
  p.append_attribute("name") = name;
  p.append_attribute("value") = value.c_str();
}

std::string NeighbourProperty(const std::string& file) {
  const std::string ext = kLevelExtension;
  // A name that is nothing but the extension is kept whole, as is one with another ending or none.
  if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0) {
    return file.substr(0, file.size() - ext.size());
  }
  return file;
}

// Returns one grid per sheet, in the order of f.sheets, because cells refer to their sheet by that
// index. Cells of every layer are scanned first, so that a sheet whose size is unknown still gets
// a grid that holds each cell in use.
std::vector<SheetGrid> BuildGrids(const LevelFile& f, const std::vector<SheetInfo>& infos,
                                  const std::string& levelPath) {
  std::vector<SheetGrid> grids(f.sheets.size());
  std::vector<int> maxCol(f.sheets.size(), 1), maxRow(f.sheets.size(), 1);
  for (int layer = 0; layer < kLevelLayers; ++layer) {
    for (const auto& c : f.layers[layer]) {
      if (!c || !Drawn(*c)) continue;
      maxCol[c->sheet] = std::max(maxCol[c->sheet], c->column);
      maxRow[c->sheet] = std::max(maxRow[c->sheet], c->row);
    }
  }
  // In a Tiled layer 0 means an empty cell, so the ids start at 1. A first sheet of 4 by 3 cells
  // takes 1 to 12, and the next sheet starts at 13.
  unsigned next = 1;
  for (size_t i = 0; i < grids.size(); ++i) {
    SheetGrid& g = grids[i];
    const SheetInfo& info = infos[i];
    g.columns = info.columns > 0 ? info.columns : maxCol[i];
    // Rows may grow past the picture, since further rows only add ids at the end of the sheet's
    // run. Columns may not: an id is counted row by row, so a column too many would land on the
    // first cell of the next row.
    g.rows = std::max(info.rows, maxRow[i]);
    if (maxCol[i] > g.columns) {
      throw ToolError{
          levelPath, "sheet " + f.sheets[i],
          FormatText("a cell uses column %d, but the sheet has %d columns", maxCol[i], g.columns)};
    }
    g.firstGid = next;
    next += static_cast<unsigned>(g.columns * g.rows);
    g.defaults.assign(static_cast<size_t>(g.columns * g.rows), std::nullopt);
    for (int r = 1; r <= g.rows; ++r) {
      for (int c = 1; c <= g.columns; ++c) {
        // A type map that is absent or has an error leaves the entries empty, to be filled from
        // the collision layer below.
        if (info.typesFound && info.typesError.empty())
          g.defaults[(r - 1) * g.columns + (c - 1)] = info.TypeOf(c, r);
      }
    }
  }
  // Without a type map, a cell's first use on the collision layer stands for its type.
  for (const auto& c : f.layers[kCollisionLayer]) {
    if (!c || !Drawn(*c)) continue;
    auto& d = grids[c->sheet].defaults[(c->row - 1) * grids[c->sheet].columns + (c->column - 1)];
    // Only empty entries are filled, so a type map wins over use, and the first use wins over
    // later ones. Later cells with another type get a type area from WriteTypeAreas.
    if (!d) d = c->type;
  }
  return grids;
}

// Needs a drawn cell. For a 4-column sheet starting at id 13, column 2, row 3 gives 13 + 2 * 4 + 1
// = 22.
unsigned GidOf(const std::vector<SheetGrid>& grids, const LevelCell& c) {
  const SheetGrid& g = grids[c.sheet];
  return g.firstGid + static_cast<unsigned>((c.row - 1) * g.columns + (c.column - 1));
}

// The shared tileset of a sheet beside the map ("tilesets/<sheet>.tsx", its picture next to
// it), when it is the tileset this map would embed: same sheet, size and tile types.
std::string SharedTileset(const std::string& sheet, const SheetGrid& g, const std::string& outPath) {
  namespace fs = std::filesystem;
  const std::string relative =
      std::string(kTilesetsFolder) + sheet.substr(0, sheet.find_last_of('.')) + ".tsx";
  pugi::xml_document doc;
  // An empty result means that there is no usable shared tileset, and WriteTileset then embeds
  // one.
  if (!LoadSideFile(doc, fs::path(outPath).parent_path() / relative)) return "";
  pugi::xml_node ts = doc.child("tileset");
  // The column count matters as much as the tile count: with other columns the same id would point
  // at another cell of the picture.
  if (std::string(ts.child("image").attribute("source").as_string()) != sheet ||
      ts.attribute("columns").as_int() != g.columns ||
      ts.attribute("tilecount").as_int() != g.columns * g.rows) {
    return "";
  }
  // Tiles that the file does not list count as SOLID, the same fallback that is used for empty
  // defaults, so the two can be compared entry by entry.
  std::vector<TILETYPE> types(g.defaults.size(), SOLID);
  for (pugi::xml_node tile : ts.children("tile")) {
    const size_t id = tile.attribute("id").as_uint();
    pugi::xml_node type = tile.child("properties").find_child_by_attribute("property", "name", kPropTileType);
    const auto named = TileTypeFromName(type.attribute("value").as_string());
    if (id >= types.size() || !named) return "";
    types[id] = *named;
  }
  for (size_t id = 0; id < types.size(); ++id) {
    // One differing type rejects the whole tileset. WriteTypeAreas marks only cells that differ
    // from the grid's defaults, so a tileset with other types would change cells that have no
    // area.
    if (types[id] != g.defaults[id].value_or(SOLID)) return "";
  }
  return relative;
}

void WriteTileset(pugi::xml_node map, const std::string& sheet, const SheetInfo& info, const SheetGrid& g,
                  const std::string& outPath) {
  pugi::xml_node ts = map.append_child("tileset");
  // The first id belongs to the map and not to the tileset, so it is written for a shared tileset
  // as well.
  ts.append_attribute("firstgid") = g.firstGid;
  if (const std::string shared = SharedTileset(sheet, g, outPath); !shared.empty()) {
    ts.append_attribute("source") = shared.c_str();
    return;
  }
  std::string stem = sheet.substr(0, sheet.find_last_of('.'));
  ts.append_attribute("name") = stem.c_str();
  ts.append_attribute("tilewidth") = kMapCell;
  ts.append_attribute("tileheight") = kMapCell;
  ts.append_attribute("tilecount") = g.columns * g.rows;
  ts.append_attribute("columns") = g.columns;
  pugi::xml_node image = ts.append_child("image");
  std::string source = std::string(kTilesFolder) + sheet;
  if (!info.imagePath.empty() && info.imageFound) {
    namespace fs = std::filesystem;
    fs::path outDir = fs::absolute(fs::path(outPath)).parent_path();
    source = fs::relative(fs::absolute(info.imagePath), outDir).generic_string();
    // The sheet's name is what follows "data/tiles/"; keep it findable.
    const size_t at = source.rfind(kTilesFolder);
    // The relative path can lose the folder: for a map written into the tiles folder itself it is
    // just the sheet's name. The absolute path is used then.
    if (at == std::string::npos || source.substr(at + std::string(kTilesFolder).size()) != sheet) {
      source = fs::absolute(info.imagePath).lexically_normal().generic_string();
    }
  }
  image.append_attribute("source") = source.c_str();
  // Without a known picture size, the size is worked out from the grid.
  image.append_attribute("width") = info.imageW > 0 ? info.imageW : g.columns * kMapCell;
  image.append_attribute("height") = info.imageH > 0 ? info.imageH : g.rows * kMapCell;
  for (size_t id = 0; id < g.defaults.size(); ++id) {
    pugi::xml_node tile = ts.append_child("tile");
    tile.append_attribute("id") = static_cast<unsigned>(id);
    // This must use the same fallback as WriteTypeAreas and SharedTileset; otherwise a cell could
    // differ from its tile's type without getting an area.
    AddProperty(tile, kPropTileType, TileTypeName(g.defaults[id].value_or(SOLID)));
  }
}

void WriteLayer(pugi::xml_node map, int id, int layer, const LevelFile& f,
                const std::vector<SheetGrid>& grids) {
  pugi::xml_node l = map.append_child("layer");
  l.append_attribute("id") = id;
  l.append_attribute("name") = kLayerNames[layer];
  l.append_attribute("width") = f.w;
  l.append_attribute("height") = f.h;
  std::ostringstream csv;
  csv << '\n';
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      const auto& c = f.Cell(layer, x, y);
      // A cell without a picture becomes 0 here. On the collision layer its type is kept by
      // WriteTypeAreas instead.
      csv << ((c && Drawn(*c)) ? GidOf(grids, *c) : 0u);
      // A comma follows each value but the very last, also at the end of a row: a 2 by 2 layer
      // reads "1,2," and then "3,4".
      if (x + 1 < f.w || y + 1 < f.h) csv << ',';
    }
    csv << '\n';
  }
  pugi::xml_node data = l.append_child("data");
  data.append_attribute("encoding") = "csv";
  data.text() = csv.str().c_str();
}

// Adds objects to the current group, which must be set before the first Add. The id counter runs
// on when the group changes, so ids stay unique across the map's object groups. Positions and
// sizes come in world units and are converted here.
struct Objects {
  pugi::xml_node group;
  int nextId = 1;

  pugi::xml_node Add(const std::string& type, const std::string& name, int x, int y) {
    pugi::xml_node o = group.append_child("object");
    o.append_attribute("id") = nextId++;
    if (!name.empty()) o.append_attribute("name") = name.c_str();
    o.append_attribute("type") = type.c_str();
    o.append_attribute("x") = MapNumber(x).c_str();
    o.append_attribute("y") = MapNumber(y).c_str();
    return o;
  }
  pugi::xml_node AddPoint(const std::string& type, const std::string& name, int x, int y) {
    pugi::xml_node o = Add(type, name, x, y);
    // The empty "point" element is what makes Tiled treat the object as a point and not as a
    // rectangle of no size.
    o.append_child("point");
    return o;
  }
  pugi::xml_node AddRect(const std::string& type, const std::string& name, int x, int y, int w, int h) {
    pugi::xml_node o = Add(type, name, x, y);
    o.append_attribute("width") = MapNumber(w).c_str();
    o.append_attribute("height") = MapNumber(h).c_str();
    return o;
  }
};

// Cells whose collision type is not their picture's own become TILETYPE areas, merged into
// rectangles so an invisible wall is one object.
void WriteTypeAreas(Objects& objs, const LevelFile& f, const std::vector<SheetGrid>& grids) {
  // Holds a type only for cells that need an area; an empty entry means that the layer's tile id
  // already says enough.
  std::vector<std::optional<TILETYPE>> over(static_cast<size_t>(f.w) * f.h);
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      const auto& c = f.Cell(kCollisionLayer, x, y);
      if (!c) continue;
      if (!Drawn(*c)) {
        // An undrawn NONSOLID cell gets neither a tile id nor an area.
        if (c->type != NONSOLID) over[y * f.w + x] = c->type;
        continue;
      }
      const SheetGrid& g = grids[c->sheet];
      if (g.defaults[(c->row - 1) * g.columns + (c->column - 1)].value_or(SOLID) != c->type)
        over[y * f.w + x] = c->type;
    }
  }
  std::vector<bool> used(over.size());
  for (int y = 0; y < f.h; ++y) {
    for (int x = 0; x < f.w; ++x) {
      size_t i = static_cast<size_t>(y) * f.w + x;
      // The scan goes row by row, so the first free cell found is the top left corner of a new
      // rectangle.
      if (!over[i] || used[i]) continue;
      TILETYPE t = *over[i];
      // The width is fixed before the height. With three equal cells in one row and two below
      // them, the result is a 3 by 1 area and then a 2 by 1 area, because the second row does not
      // fill the full width.
      int w = 1;
      while (x + w < f.w && over[i + w] == t && !used[i + w]) ++w;
      int h = 1;
      for (;; ++h) {
        if (y + h >= f.h) break;
        bool same = true;
        for (int k = 0; k < w && same; ++k) {
          size_t j = static_cast<size_t>(y + h) * f.w + x + k;
          same = over[j] == t && !used[j];
        }
        if (!same) break;
      }
      for (int dy = 0; dy < h; ++dy) {
        for (int dx = 0; dx < w; ++dx) used[static_cast<size_t>(y + dy) * f.w + x + dx] = true;
      }
      objs.AddRect(kObjTileType, TileTypeName(t), x * kTile, y * kTile, w * kTile, h * kTile);
    }
  }
}

// Stores the record's exact position in whole world units, next to the object's own position.
void AddRecordOverride(pugi::xml_node o, Point record) {
  AddProperty(o, kPropRecordX, FormatText("%d", record.x));
  AddProperty(o, kPropRecordY, FormatText("%d", record.y));
}

// Far out, the object's corner might pass the limit of map positions: the record is then
// written outright.
bool FarOut(Point p) {
  const double near = kFarthestWorld / 2;
  // Widening before taking the absolute value keeps the lowest int from overflowing.
  return std::llabs(static_cast<long long>(p.x)) > near || std::llabs(static_cast<long long>(p.y)) > near;
}

// Places an object by its feet: x is the sprite's left edge and y the line under the drawn
// picture. The player is recognised by address, so callers must pass kPlayerKind itself and not a
// copy.
void WriteStanding(Objects& objs, const std::string& type, const EntityKind& kind, Point record,
                   int treeHeight) {
  // A kind with height 0 needs the tree picture's height to find its feet. When that is unknown,
  // the point goes to the record's own position and the record is written out.
  if ((&kind != &kPlayerKind && kind.height == 0 && treeHeight <= 0) || FarOut(record)) {
    AddRecordOverride(objs.AddPoint(type, "", record.x, record.y), record);
    return;
  }
  Point sprite = SpriteOfRecord(kind, record);
  int feet = sprite.y + DrawnHeight(kind, treeHeight);
  pugi::xml_node o = objs.AddPoint(type, "", sprite.x, feet);
  // Works the record out again from the object, with the feet moved to the nearest grid line. If
  // this gives the same record, the object alone is enough; a record off the grid, for example,
  // needs the override.
  Point canonical = RecordForStand(kind, sprite.x, NearestGridLine(feet, kTile), treeHeight);
  if (canonical.x != record.x || canonical.y != record.y) AddRecordOverride(o, record);
}

// A one-way area as the reader writes it: its start record, then its end, named with the
// number the reader gives the next area.
bool OneWayRect(const LevelFile& f, size_t i, int number) {
  if (i + 1 >= f.placements.size()) return false;
  const LevelPlacement &p = f.placements[i], &end = f.placements[i + 1];
  const LevelDefinition &d = f.definitions[p.definition], &e = f.definitions[end.definition];
  if (d.kind != kKindOneWay || e.kind != kKindOneWay) return false;
  // The names must carry exactly the expected number, and the end must lie right of and below the
  // start, so that the rectangle has a real size. Otherwise WritePlacements writes the records as
  // plain points, which keep their names.
  return d.name == OneWayStartName(number) && e.name == OneWayEndName(number) && !FarOut({p.x, p.y}) &&
         !FarOut({end.x, end.y}) && end.x > p.x && end.y > p.y;
}

// The set-up row a map names by its property is the first record, at the origin.
const LevelDefinition* SetupRecord(const LevelFile& f) {
  if (f.placements.empty()) return nullptr;
  const LevelPlacement& p = f.placements[0];
  const LevelDefinition& d = f.definitions[p.definition];
  return d.kind == kKindSetup && p.x == 0 && p.y == 0 ? &d : nullptr;
}

void WritePlacements(Objects& objs, const LevelFile& f, int treeHeight) {
  int oneWayAreas = 0;
  // WriteTmx writes the set-up record as a map property using the same SetupRecord test, so the
  // record is neither lost nor written twice.
  for (size_t i = SetupRecord(f) ? 1 : 0; i < f.placements.size(); ++i) {
    const LevelPlacement& p = f.placements[i];
    const LevelDefinition& d = f.definitions[p.definition];
    const Point at{p.x, p.y};
    if (d.kind == kKindEntity) {
      KindName parsed = ParseEntityName(d.name);
      // An entity name that cannot be parsed still keeps its full name as the object's type; only
      // its measurements come from kUnknownKind.
      WriteStanding(objs, d.name, parsed.kind ? *parsed.kind : kUnknownKind, at, treeHeight);
    } else if (d.kind == kKindTesting && d.name == kStartLocation) {
      WriteStanding(objs, kObjStart, kPlayerKind, at, treeHeight);
    } else if (d.kind == kKindTrigger) {
      const LevelPlacement* end = i + 1 < f.placements.size() ? &f.placements[i + 1] : nullptr;
      const LevelDefinition* e = end ? &f.definitions[end->definition] : nullptr;
      // Start and end must be neighbours in the list, as one rectangle stands for both. The end
      // record marks the corner of the last tile, so one tile is added: a start at 0 and an end at
      // 2 * kTile give a width of 3 * kTile, and equal positions give one tile.
      const bool rect = !FarOut(at) && end && !FarOut({end->x, end->y}) &&
                        d.name == FormatText("S%d", d.triggerNum) && e && e->kind == kKindTrigger &&
                        e->name == FormatText("E%d", d.triggerNum) && end->x + kTile > p.x &&
                        end->y + kTile > p.y;
      if (rect) {
        objs.AddRect(kObjTrigger, FormatText("%d", d.triggerNum), p.x, p.y, end->x - p.x + kTile,
                     end->y - p.y + kTile);
        // The end record is already part of the rectangle, so it is skipped.
        ++i;
      } else {
        objs.AddPoint(kObjTriggerRecord, d.name, p.x, p.y);
      }
    } else if (OneWayRect(f, i, oneWayAreas + 1)) {
      // Counts only areas written as rectangles. A pair that fails the test does not use up a
      // number, so the next pair is tested against the same one.
      ++oneWayAreas;
      const LevelPlacement& end = f.placements[i + 1];
      // Unlike a trigger's, this end position is the far corner itself, so no tile is added.
      objs.AddRect(kObjOneWay, "", p.x, p.y, end.x - p.x, end.y - p.y);
      ++i;
    } else {
      // Any other record becomes a point that carries its kind and name.
      AddProperty(objs.AddPoint(kObjRecord, d.name, p.x, p.y), kPropKind, d.kind);
    }
  }
}

}  // namespace

// Grids must be built before anything is written, since tilesets, layers and type areas all depend
// on their ids and defaults. Returns the XML text and leaves saving it to the caller; outPath
// serves only to find shared tilesets and to form picture paths.
std::string WriteTmx(const LevelFile& f, const std::string& levelPath, const std::string& dataDir,
                     const std::string& outPath) {
  std::vector<SheetInfo> infos;
  for (const std::string& sheet : f.sheets) {
    // Without a data folder each sheet gets an empty SheetInfo, so its grid and types come from
    // the cells in use. One entry is added per sheet to keep the indexes in step with f.sheets.
    infos.push_back(dataDir.empty() ? SheetInfo{} : LoadSheetInfo(dataDir, sheet));
  }
  std::vector<SheetGrid> grids = BuildGrids(f, infos, levelPath);

  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node map = doc.append_child("map");
  map.append_attribute("version") = "1.8";
  map.append_attribute("orientation") = "orthogonal";
  map.append_attribute("renderorder") = "right-down";
  map.append_attribute("width") = f.w;
  map.append_attribute("height") = f.h;
  map.append_attribute("tilewidth") = kMapCell;
  map.append_attribute("tileheight") = kMapCell;
  map.append_attribute("infinite") = 0;
  // The attributes are placed here but get their values at the end, when all layers and objects
  // have been numbered.
  pugi::xml_attribute nextLayer = map.append_attribute("nextlayerid");
  pugi::xml_attribute nextObject = map.append_attribute("nextobjectid");
  AddProperty(map, kPropEast, NeighbourProperty(f.east));
  AddProperty(map, kPropName, f.name);
  AddProperty(map, kPropNorth, NeighbourProperty(f.north));
  if (const LevelDefinition* setup = SetupRecord(f)) AddProperty(map, kPropSetup, setup->name);
  AddProperty(map, kPropSouth, NeighbourProperty(f.south));
  AddProperty(map, kPropWest, NeighbourProperty(f.west));
  for (size_t i = 0; i < f.sheets.size(); ++i) WriteTileset(map, f.sheets[i], infos[i], grids[i], outPath);
  int layerId = 1;
  // Tiled draws layers in file order, the first at the bottom, so layer 0 is written last and lies
  // on top.
  for (int layer = kLevelLayers - 1; layer >= 0; --layer) WriteLayer(map, layerId++, layer, f, grids);

  Objects objs;
  objs.group = map.append_child("objectgroup");
  objs.group.append_attribute("id") = layerId++;
  objs.group.append_attribute("name") = kTypesLayerName;
  WriteTypeAreas(objs, f, grids);
  // Only the group is replaced; using the same Objects lets the ids go on from the type areas.
  objs.group = map.append_child("objectgroup");
  objs.group.append_attribute("id") = layerId++;
  objs.group.append_attribute("name") = kObjectsLayerName;
  WritePlacements(objs, f, TreePictureHeight(dataDir));
  nextLayer = layerId;
  nextObject = objs.nextId;

  std::ostringstream out;
  doc.save(out, " ");
  return out.str();
}
