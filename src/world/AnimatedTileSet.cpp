// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/AnimatedTileSet.h"

#include "engine/Notice.h"
#include "world/TokenReader.h"

// Finds the animation of a sheet row through a cache shared by the whole run and keyed by
// description path. Get searches the list and falls back on Read, which stores the set before
// parsing it, so failed files are cached too and reported once. The sets own the entries Get
// returns, so those pointers dangle after FreeAll.
std::list<AnimatedTileSet*> AnimatedTileSet::animationList;

namespace {
constexpr size_t kReplacedTail = 4;
constexpr const char* kDescriptionExt = "cta";
}  // namespace

std::string AnimatedTileSet::DescriptionPath(const std::string& imagePath) {
  if (imagePath.size() <= kReplacedTail) return "";
  return imagePath.substr(0, imagePath.size() - kReplacedTail) + kDescriptionExt;
}

AnimatedTileData* AnimatedTileSet::Get(const std::string& imagePath, int sLayer) {
  if (sLayer < 0 || sLayer >= kAnimatedRows) return nullptr;
  std::string path = DescriptionPath(imagePath);
  if (path.empty()) return nullptr;
  for (AnimatedTileSet* set : animationList) {
    if (set->filename == path) return set->tileData[sLayer].get();
  }
  return Read(path)->tileData[sLayer].get();
}

AnimatedTileSet* AnimatedTileSet::Read(const std::string& filename) {
  auto* set = new AnimatedTileSet(filename);
  animationList.push_front(set);

  std::string text, problem;
  if (!TokenReader::LoadFile(filename, &text, &problem)) {
    ShowNotice(FormatText("Could not open animated tile set \"%s\": %s", filename.c_str(), problem.c_str()));
    return set;
  }
  TokenReader in(std::move(text));
  try {
    // A text that ends early leaves its remaining rows null, and nothing past the eighth triple is
    // read.
    for (int k = 0; k < kAnimatedRows && !in.AtEnd(); ++k) {
      // A triple is stored only once it is whole.
      int layer = in.Int("a row's layer");
      int frames = in.Int("a row's frame count");
      int delay = in.Int("a row's delay");
      if (frames < 0 || delay < 0) {
        throw FormatError{FormatText("row %d has a negative frame count or delay", k + 1)};
      }
      set->tileData[k] = std::make_unique<AnimatedTileData>(layer, frames, delay);
    }
  } catch (const FormatError& e) {
    // Rows stored before the fault stay in use: an error in row 3 keeps rows 1 and 2 animated and
    // leaves 3 to 8 null.
    ShowNotice(
        FormatText("Animated tile set \"%s\" breaks the format: %s", filename.c_str(), e.what.c_str()));
  }
  return set;
}

void AnimatedTileSet::FreeAll() {
  for (AnimatedTileSet* set : animationList) delete set;
  animationList.clear();
}
