// SPDX-License-Identifier: GPL-3.0-or-later
#include "World.h"

#include <algorithm>
#include <filesystem>

#include "SceneFacts.h"
#include "TmxReader.h"
#include "engine/Notice.h"
#include "entities/Entity.h"
#include "world/LevelFileReader.h"
#include "world/LevelSetupTable.h"

namespace {

// Every value but LEFT, RIGHT and UP comes out as "south", so a caller must sort out kNoFadeExit
// first, as SetUpText does.
const char* SideName(int direction) {
  switch (direction) {
    case LEFT: return "west";
    case RIGHT: return "east";
    case UP: return "north";
    default: return "south";
  }
}

// "data/background/forestback1.png" is the backdrop "forestback1".
std::string PictureName(const char* path) {
  std::string s = path;
  // Without a slash the search gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  s = s.substr(s.find_last_of('/') + 1);
  return s.substr(0, s.rfind('.'));
}

}  // namespace

std::string LevelFolder(const std::string& dataDir) { return dataDir + "/klevel/"; }

bool HasDefaultFraming(const LevelFile& f) { return LevelSetupFor(f).cityCamera; }

// The set-up row can only tighten the limit: a row value at or below the level's own bottom is
// ignored, since y grows downwards.
int MaxCameraY(const LevelFile& f) {
  const int own = kTile * f.h - kViewH - kHiddenBottom;
  const int row = LevelSetupFor(f).cameraBottom;
  return row != kNoCameraBottom && row < own ? row : own;
}

std::string SetUpText(const LevelSetup& s) {
  std::vector<std::string> parts;
  parts.push_back(s.clear ? FormatText("clear colour %d, %d, %d", s.clear->r, s.clear->g, s.clear->b)
                          : "black");
  std::string layers;
  for (const BackgroundLayer& l : s.layers) {
    // A layer without an image is left out of the list, so a row made only of such layers reads
    // "no backdrop".
    if (!l.image) continue;
    layers += (layers.empty() ? "" : ", ") + PictureName(l.image) + (l.worldFixed ? " (world-fixed)" : "");
  }
  parts.push_back(layers.empty() ? "no backdrop" : "backdrops " + layers);
  if (s.fadeExit != kNoFadeExit) parts.push_back(std::string("the ") + SideName(s.fadeExit) + " exit fades");
  if (s.lakeTrigger) parts.push_back("trigger 1 starts the lake scene");
  if (s.westAfterLake)
    parts.push_back(std::string("after the lake scene the west exit leads to ") + s.westAfterLake);
  if (s.fires) parts.push_back("the fires");
  if (s.bossArrival) parts.push_back("the boss arrives");
  if (s.bootsIfMissing) parts.push_back("the boots if missing");
  if (s.cityCamera) parts.push_back(FormatText("camera y %d on load", kDefaultCameraY));
  if (!s.rain) parts.push_back("no rain");
  if (s.cameraBottom != kNoCameraBottom) parts.push_back(FormatText("camera y at most %d", s.cameraBottom));
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

// The tree height is read through the member dataDir_, because the parameter has been moved from
// by then. This relies on dataDir_ being declared before treeHeight_ in the class.
World::World(std::string dataDir) : dataDir_(std::move(dataDir)), treeHeight_(TreePictureHeight(dataDir_)) {}

// A level handed in through Provide exists even without a file. A null cache entry does not settle
// the question: the disk is asked, so a file that is there but could not be read still exists.
bool World::Exists(const std::string& file) const {
  if (cache_.count(file) && cache_.at(file)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(LevelFolder(dataDir_) + file, ec);
}

// The cache owns the level, so the pointer holds only until Provide replaces the same file.
const LevelFile* World::Level(const std::string& file) {
  auto it = cache_.find(file);
  if (it != cache_.end()) return it->second.get();
  std::unique_ptr<LevelFile> level;
  // A name with a slash is never read from disk, which keeps reading to the level folder itself.
  if (file.find('/') == std::string::npos && Exists(file)) {
    auto f = std::make_unique<LevelFile>();
    if (LevelFileReader::Read(LevelFolder(dataDir_) + file, f.get())) level = std::move(f);
  }
  // A failure is stored as null too, so a missing or broken file is tried once and not read again.
  return (cache_[file] = std::move(level)).get();
}

void World::Provide(const std::string& file, const LevelFile& level) {
  cache_[file] = std::make_unique<LevelFile>(level);
}

std::vector<std::string> World::Files() const {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& e : std::filesystem::directory_iterator(LevelFolder(dataDir_), ec)) {
    if (e.path().extension() == ".ckl") out.push_back(e.path().filename().string());
  }
  // Provided levels may have no file on disk, so they are added here; those already listed are not
  // repeated, and null entries are skipped.
  for (const auto& [file, level] : cache_) {
    if (level && std::find(out.begin(), out.end(), file) == out.end()) out.push_back(file);
  }
  std::sort(out.begin(), out.end());
  return out;
}
