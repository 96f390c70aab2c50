#include "World.h"

#include <algorithm>
#include <filesystem>

#include "TmxReader.h"
#include "engine/Notice.h"
#include "world/LevelFileReader.h"

namespace {

struct NameSetUp {
  const char* name;  // null: every other name
  bool cameraRow9;   // the camera is set to y 160 on load, framing the ground on row 9
  const char* what;
};

// What the game sets up by the level's name, tested in this order.
constexpr NameSetUp kSetUps[] = {
    {"Flatland", false, "clear colour 239, 187, 138; grassland backdrop"},
    {"Zone0x0", false, "clear colour 87, 108, 127; water-temple backdrop"},
    {"DeadWoods_0x0", false, "black, no backdrop"},
    {"Forest1", false, "night sky, forest and trees (world-fixed); the west exit fades; trigger 1 starts the lake scene"},
    {"LevelBoss", false, "night sky, city and buildings (world-fixed); the fires; the boss arrives; the boots if missing"},
    {"Level2", true, "night sky, city and buildings (world-fixed); the east exit fades; camera y 160 on load"},
    {"LevelBroken", true, "night sky, city and buildings (world-fixed); the boots if missing; the fires; camera y 160 on load"},
    {nullptr, true, "night sky, city and buildings (world-fixed); camera y 160 on load"},
};

const NameSetUp& SetUpOf(const std::string& name) {
  for (const NameSetUp& s : kSetUps) {
    if (!s.name || name == s.name) return s;
  }
  return kSetUps[std::size(kSetUps) - 1];
}

}  // namespace

std::string LevelFolder(const std::string& dataDir) { return dataDir + "/klevel/"; }

bool HasDefaultFraming(const std::string& name) { return SetUpOf(name).cameraRow9; }

const char* NameSetUpText(const std::string& name) { return SetUpOf(name).what; }

World::World(std::string dataDir) : dataDir_(std::move(dataDir)), treeHeight_(TreePictureHeight(dataDir_)) {}

bool World::Exists(const std::string& file) const {
  if (cache_.count(file) && cache_.at(file)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(LevelFolder(dataDir_) + file, ec);
}

const LevelFile* World::Level(const std::string& file) {
  auto it = cache_.find(file);
  if (it != cache_.end()) return it->second.get();
  std::unique_ptr<LevelFile> level;
  if (file.find('/') == std::string::npos && Exists(file)) {
    auto f = std::make_unique<LevelFile>();
    if (LevelFileReader::Read(LevelFolder(dataDir_) + file, f.get())) level = std::move(f);
  }
  return (cache_[file] = std::move(level)).get();
}

void World::Provide(const std::string& file, const LevelFile& level) {
  cache_[file] = std::make_unique<LevelFile>(level);
}

std::vector<std::string> World::Files() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(LevelFolder(dataDir_), ec)) {
    if (e.path().extension() == ".ckl") out.push_back(e.path().filename().string());
  }
  for (const auto& [file, level] : cache_) {
    if (level && std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
  }
  std::sort(out.begin(), out.end());
  return out;
}
