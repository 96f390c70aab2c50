// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/StoryScreen.h"

#include "engine/GameEngine.h"
#include "graphics/Quad.h"
#include "graphics/Sprite.h"
#include "story/StoryState.h"

void DrawStoryScreen(GameEngine* gEngine) {
  const int screen = Data::showScreen;
  if (screen == Data::kBlackScreen) {
    gEngine->SetColor(0, 0, 0, 1);
    gEngine->DrawBox(0, 0, kScreenW, kScreenH);
    gEngine->ResetColor();
    return;
  }
  // Anything else outside the pictures (7, above 8, or none) shows nothing.
  if (screen < 0 || screen >= Data::kStoryPictures) return;
  Sprite picture(gEngine, Data::opening[screen], 0, 0, 0, 0, 0, 0);
  picture.Update();
}
