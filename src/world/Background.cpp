// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Background.h"

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"

namespace {
// Draws a row of picture copies at positions worked out from the camera. Update cuts the camera to
// whole pixels and aims one shared sprite at each copy in turn, taking its place from ScreenX and
// ScreenY. Both can divide the camera by scrollSpeed, so a larger value moves the layer more
// slowly.
constexpr int kCopies = 9;
constexpr int kInitialFrameW = 1024;
constexpr int kInitialFrameH = 768;
constexpr float kVerticalParallax = 35;
}  // namespace

Background::Background(int sStartX, int sStartY, GameEngine* sEngine, GImage* simage, float sspeed,
                       float sTransLevel)
    : gEngine(sEngine),
      imageL(kCopies, simage),
      StartX(sStartX),
      StartY(sStartY),
      // A divisor of 0 or less would throw the layer to infinity.
      scrollSpeed(sspeed > 0 ? sspeed : 1),
      transLevel(sTransLevel) {
  sprite = new Sprite(sEngine, simage, 0, 0, kInitialFrameW, kInitialFrameH, 0, 0);
}

Background::~Background() { delete sprite; }

void Background::Update(KLevel*, float ScrollX, float ScrollY) {
  const int sx = static_cast<int>(ScrollX);
  const int sy = static_cast<int>(ScrollY);
  int d = 0;
  for (GImage* image : imageL) {
    sprite->LoadImageA(image, 0, 0, 0, 0);
    sprite->x = static_cast<float>(ScreenX(d, sx));
    sprite->y = static_cast<float>(ScreenY(sy));
    if (gEngine) gEngine->SetColor(1, 1, 1, transLevel);
    sprite->Update();
    if (gEngine) gEngine->ResetColor();
    // Copies stand two picture widths apart: a width of 512 gives offsets 0, 1024, 2048.
    d += 2 * (image ? image->oW : 0);
  }
}

int Background::ScreenX(int d, int sx) const { return StartX + d - static_cast<int>(sx / scrollSpeed); }

int Background::ScreenY(int sy) const {
  if (!ScrollYon) return StartY - sy;
  // At speed 2 the divisor is 70, so a camera at 700 lifts the layer by 10 pixels.
  return StartY - static_cast<int>(sy / (kVerticalParallax * scrollSpeed));
}
