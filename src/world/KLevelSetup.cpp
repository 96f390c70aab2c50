// The set-up each level gets by its name at the end of loading.

#include "world/KLevel.h"

namespace {
constexpr int kFade = 1;
constexpr int kWest = 0;
constexpr int kEast = 1;
}  // namespace

void KLevel::CreateSpecifics() {
  // TODO: backgrounds, clear colours, decorations, trigger actions and scenes per level.
  // The armed exits come first: a level build clears them.
  if (name == "Forest1") {
    SetExitTransition(kFade, kWest);
  } else if (name == "Level2") {
    SetExitTransition(kFade, kEast);
  }
}
