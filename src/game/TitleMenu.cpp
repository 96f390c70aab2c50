// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/TitleMenu.h"

#include "engine/Controls.h"
#include "engine/GameEngine.h"
#include "graphics/Sprite.h"
#include "platform/Platform.h"
#include "story/StoryState.h"

namespace {

// The menu pictures are drawn one picture pixel per screen pixel.
constexpr float kMenuScale = 0.5f;

// One press moves the pointer one entry; holding does not repeat.
BOOL upDel = 0;
BOOL downDel = 0;

void DrawWhole(GameEngine* gEngine, GImage* image, int x, int y) {
  Sprite s(gEngine, image, static_cast<float>(x), static_cast<float>(y), 0, 0, 0, 0);
  s.scale = kMenuScale;
  s.Update();
}

}  // namespace

void HandleMenuKeys(GameEngine* gEngine) {
  if (HKActivateUp() && !upDel) {
    upDel = 1;
    Data::menuPos -= 1;
  }
  if (HKActivateDown() && !downDel) {
    downDel = 1;
    Data::menuPos += 1;
  }
  if (!HKActivateUp()) upDel = 0;
  if (!HKActivateDown()) downDel = 0;

  // Confirming before the clamp: a move past either end confirmed in the same frame starts.
  if (HKActivateActKey1()) {
    Data::menuOn = 0;
    if (Data::menuPos == kMenuFullScreen) platform::SetFullscreen(true);
    if (Data::menuPos == kMenuQuit) {
      Data::menuOn = 1;
      if (gEngine) gEngine->RequestQuit();
    }
  }
  if (Data::menuPos < 0) Data::menuPos = 0;
  if (Data::menuPos > Data::kMenuEntries - 1) Data::menuPos = Data::kMenuEntries - 1;
}

void DrawMenu(GameEngine* gEngine) {
  DrawWhole(gEngine, Data::menuScreen, 0, 0);
  DrawWhole(gEngine, Data::menuPointer, kMenuPointerX, kMenuPointerTopY + kMenuEntrySpacing * Data::menuPos);
}
