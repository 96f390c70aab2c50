#include "LevelInfo.h"

#include "Placed.h"
#include "SceneFacts.h"
#include "engine/Notice.h"

namespace {

struct NameSetup {
  const char* name;  // null: every other name
  const char* setUp;
};

// What the game sets up by the level's name, tested in this order.
constexpr NameSetup kSetUps[] = {
    {"Flatland", "clear colour 239, 187, 138; grassland backdrop"},
    {"Zone0x0", "clear colour 87, 108, 127; water-temple backdrop"},
    {"DeadWoods_0x0", "black, no backdrop"},
    {"Forest1", "night sky, forest and trees (world-fixed); the west exit fades; trigger 1 starts the lake scene"},
    {"LevelBoss", "night sky, city and buildings (world-fixed); the fires; the boss arrives; the boots if missing"},
    {"Level2", "night sky, city and buildings (world-fixed); the east exit fades; camera y 160 on load"},
    {"LevelBroken", "night sky, city and buildings (world-fixed); the boots if missing; the fires; camera y 160 on load"},
    {nullptr, "night sky, city and buildings (world-fixed); camera y 160 on load"},
};

}  // namespace

std::string DescribeLevel(const std::string& path, const LevelFile& f, World& world) {
  const char* setUp = "";
  for (const NameSetup& s : kSetUps) {
    if (!s.name || f.name == s.name) {
      setUp = s.setUp;
      break;
    }
  }
  int entities = 0;
  for (const Placed& p : ListPlaced(f, world.TreeHeight())) entities += (p.Known() && !p.start) ? 1 : 0;
  std::string out = FormatText("%s (%s): %d x %d tiles, %zu tile sheets\n", f.name.c_str(), path.c_str(), f.w, f.h,
                               f.sheets.size());
  out += FormatText("neighbours: north %s, south %s, east %s, west %s\n", f.north.c_str(), f.south.c_str(), f.east.c_str(),
                    f.west.c_str());
  out += std::string("set-up by its name: ") + setUp + "\n";
  out += FormatText("camera limits: x %d to %d, y %d to %d; visible world x %d to %d, y %d to %d\n", kHiddenLeft,
                    kTile * f.w - kViewW - kHiddenRight, kHiddenTop, kTile * f.h - kViewH - kHiddenBottom, kHiddenLeft,
                    kTile * f.w - kHiddenRight, kHiddenTop, kTile * f.h - kHiddenBottom);
  out += FormatText("entities placed: %d of the 128 slots (the player takes one more)\n", entities);
  return out;
}
