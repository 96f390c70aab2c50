// SPDX-License-Identifier: GPL-3.0-or-later
#include "hud/HUD.h"

#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "hud/HealthManager.h"

namespace {

// Loads the HUD pictures and draws the player's health icon and the boss bar. InitHUD fills the
// picture pointers that HealthObject and HealthManager share, and so comes before the bars that
// use them. DrawHUD then sets the icon's place and frame from the player's HP on each call, and
// FreeHUD clears what InitHUD set.
constexpr const char* kHealthPicture = "data/hud/health.png";
// The health bars' fruit and the boss bar's plate.
constexpr const char* kFruitPicture = "data/hud/fruit.png";
constexpr const char* kVinePicture = "data/hud/vine.png";
constexpr int kIconCell = 64;
constexpr int kIconX = 0;
constexpr int kIconY = 352;  // the 128-pixel icon ends at the screen's bottom
// Only a starting position: DrawHUD overwrites it before each Update.
constexpr float kHiddenPos = -50;

GImage* healthSheet = nullptr;

void DrawBossHealth() {
  if (EMan::bossHealth) EMan::bossHealth->Draw(EMan::bossHealthX, EMan::bossHealthY);
}

}  // namespace

Sprite* hudSprite = nullptr;

int HudFrameFor(int hp) {
  // Clamped before the subtraction, which could overflow for extreme values.
  const int full = kHudFrames - 1;
  // With six frames full is 5, so 3 hit points give frame 2.
  if (hp >= full) return 0;
  if (hp <= 0) return full;
  return full - hp;
}

void InitHUD(GameEngine* gEngine) {
  healthSheet = GImage::CreateOptional(kHealthPicture);
  HealthObject::ImageSheet = GImage::CreateOptional(kFruitPicture);
  HealthManager::bitVine = GImage::CreateOptional(kVinePicture);
  // Frees the icon of an earlier InitHUD, so a repeated call does not leak it.
  delete hudSprite;
  hudSprite = new Sprite(gEngine, healthSheet, kHiddenPos, kHiddenPos, kIconCell, kIconCell, 0, 0);
  hudSprite->SetAnimationOff();
}

void DrawHUD(GameEngine*) {
  Player* player = EMan::GetPlayer();
  if (player && hudSprite) {
    hudSprite->x = static_cast<float>(kIconX);
    hudSprite->y = static_cast<float>(kIconY);
    hudSprite->CurLayer = 0;
    hudSprite->CurFrame = HudFrameFor(player->HP);
    hudSprite->Update();
  }
  // Outside the player check, so a registered boss bar is drawn even without a player.
  DrawBossHealth();
}

void FreeHUD() {
  delete hudSprite;
  hudSprite = nullptr;
  healthSheet = nullptr;
  HealthObject::ImageSheet = nullptr;
  HealthManager::bitVine = nullptr;
}
