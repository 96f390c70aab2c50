// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/Rain.h"

#include "effects/ImgParticleSystem.h"
#include "graphics/GImage.h"

namespace {
constexpr const char* kRainPicture = "data/rain.png";
constexpr int kDrops = 500;
constexpr int kDropSize = 1;
constexpr int kDropAge = 200;
constexpr float kFallSpeed = 12.0f;
constexpr int kFallSpeedRange = 400;  // hundredths: 12 to 16 pixels per frame
// Drops start along a strip wider than the view, above it.
constexpr int kSpawnX = -100, kSpawnXRange = 740;
constexpr int kSpawnY = -100;
constexpr int kWhite = 255;
}  // namespace

ImgParticleSystem* CreateRain(GameEngine* gEngine) {
  GImage* drop = GImage::CreateNew(kRainPicture);
  auto* rain = new ImgParticleSystem(gEngine, drop, 0, 0, kDrops, kDropSize, kDropAge);
  rain->SetVelocity(0.0f, 0, kFallSpeed, kFallSpeedRange);
  rain->SetPosition(kSpawnX, kSpawnXRange, kSpawnY, 0);
  rain->SetColor(kWhite, 0, kWhite, 0, kWhite, 0);
  // A roof keeps it out: a cave or a sewer stays dry below it.
  rain->roofsShelter = 1;
  rain->Start(0);
  return rain;
}
