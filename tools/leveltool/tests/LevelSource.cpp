// SPDX-License-Identifier: GPL-3.0-or-later
#include "LevelSource.h"

#include "Convert.h"
#include "LevelToolFixture.h"

namespace {

// The numbers follow the firstgid values AddLevel writes. Street starts at 1, so '=' is 2, its
// tile id 1 (THROUGH_TOP), and '^' is 3, its tile id 2 (SPIKE_TOP). Lake starts at 5, so '~' is
// its tile id 0. Any other character, '.' included, gives 0, an empty cell.
int GidOf(char c) {
  switch (c) {
    case '#': return 1;
    case '=': return 2;
    case '^': return 3;
    case '~': return 5;
    default: return 0;
  }
}

std::string EmptyLayer(size_t cells) {
  std::string s;
  for (size_t i = 0; i < cells; ++i) s += i ? ",0" : "0";
  return s;
}

}  // namespace

std::vector<std::string> PlainRows(int w, int h, int floor) {
  std::vector<std::string> rows;
  for (int r = 0; r < h; ++r) rows.push_back(std::string(w, r >= floor ? '#' : '.'));
  return rows;
}

// The arguments go into the XML unescaped, so they must hold no quotes, and only inner may hold
// markup. An empty name leaves the attribute out.
std::string Object(const std::string& type, int x, int y, const std::string& inner, const std::string& name) {
  // Ids count on through the whole process. Rect counts from 10000, so the two do not meet within
  // a map until 9999 objects have been made here.
  static int id = 1;
  return "<object id=\"" + std::to_string(id++) + "\" type=\"" + type + "\"" +
         (name.empty() ? "" : " name=\"" + name + "\"") + " x=\"" + std::to_string(x) + "\" y=\"" +
         std::to_string(y) + "\">" + inner + "</object>\n";
}

std::string Rect(const std::string& type, int x, int y, int w, int h, const std::string& name) {
  static int id = 10000;
  return "<object id=\"" + std::to_string(id++) + "\" type=\"" + type + "\" name=\"" + name + "\" x=\"" +
         std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\"/>\n";
}

// Needs at least one row, and rows of equal width: the first row sets the width, and the collision
// list must come to w * h cells.
std::string AddLevel(const std::string& root, const LevelSource& s) {
  const int h = static_cast<int>(s.rows.size()), w = static_cast<int>(s.rows[0].size());
  std::string collision;
  for (const std::string& row : s.rows) {
    // A comma goes before each cell but the first, also across row ends.
    for (char c : row) collision += (collision.empty() ? "" : ",") + std::to_string(GidOf(c));
  }
  const std::string empty = EmptyLayer(static_cast<size_t>(w) * h);
  std::string layers;
  const char* names[] = {"3 far", "2 back", "1 collision", "0 front"};
  for (const char* n : names) {
    layers += std::string("<layer name=\"") + n + "\" width=\"" + std::to_string(w) + "\" height=\"" +
              std::to_string(h) + "\"><data encoding=\"csv\">" +
              (std::string(n) == "1 collision" ? collision : empty) + "</data></layer>\n";
  }
  // The extra tilesets follow Street (gids 1 to 4) and Lake (5 and 6), so theirs must start at 7
  // or later.
  const std::string tmx =
      "<?xml version=\"1.0\"?>\n<map orientation=\"orthogonal\" width=\"" + std::to_string(w) +
      "\" height=\"" + std::to_string(h) +
      "\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\">\n<properties><property name=\"name\" value=\"" +
      (s.name.empty() ? s.file : s.name) + "\"/>" + s.properties +
      "</properties>\n"
      "<tileset firstgid=\"1\" name=\"Street\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"4\" "
      "columns=\"2\">"
      "<image source=\"data/tiles/Street.png\" width=\"64\" height=\"64\"/>"
      "<tile id=\"1\"><properties><property name=\"type\" value=\"THROUGH_TOP\"/></properties></tile>"
      "<tile id=\"2\"><properties><property name=\"type\" "
      "value=\"SPIKE_TOP\"/></properties></tile></tileset>\n"
      "<tileset firstgid=\"5\" name=\"Lake\" tilewidth=\"32\" tileheight=\"32\" tilecount=\"2\" "
      "columns=\"2\">"
      "<image source=\"data/tiles/Lake.pnga\" width=\"64\" height=\"32\"/>"
      "<tile id=\"0\"><properties><property name=\"type\" value=\"WATER\"/></properties></tile></tileset>\n" +
      s.tilesets + layers + "<objectgroup name=\"objects\">\n" + s.objects + "</objectgroup>\n</map>\n";
  const std::string data = root + "/data";
  fs::create_directories(data + "/klevel");
  // Only the first level added under a root copies the fixture data. Files already there are kept,
  // so a test may put its own in place beforehand.
  if (!fs::exists(data + "/tiles")) {
    fs::copy(Fixture("data"), data, fs::copy_options::recursive | fs::copy_options::skip_existing);
  }
  const std::string source = root + "/src/" + s.file + ".tmx", level = data + "/klevel/" + s.file + ".ckl";
  WriteText(source, tmx);
  ConvertFile(source, level, data);
  return level;
}

// The World is made anew for each call, so levels added since the last check are on disk before it
// is built.
std::vector<Finding> CheckAdded(const std::string& root, const std::string& file) {
  const std::string path = root + "/data/klevel/" + file + ".ckl";
  World world(root + "/data");
  return CheckLevel(path, LoadLevel(path, world.DataDir()), world);
}
