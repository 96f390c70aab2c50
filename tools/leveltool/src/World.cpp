#include "World.h"

#include <algorithm>
#include <filesystem>

#include "TmxReader.h"
#include "engine/Notice.h"
#include "world/LevelFileReader.h"

namespace {
constexpr const char* kOwnFramingNames[] = {"Flatland", "Zone0x0", "DeadWoods_0x0", "Forest1", "LevelBoss"};
}

std::string LevelFolder(const std::string& dataDir) { return dataDir + "/klevel/"; }

bool HasDefaultFraming(const std::string& name) {
  return std::none_of(std::begin(kOwnFramingNames), std::end(kOwnFramingNames),
                      [&](const char* n) { return name == n; });
}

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
