// SPDX-License-Identifier: GPL-3.0-or-later
#include "cutscenes/FaceSet.h"

#include <initializer_list>

namespace {
constexpr int kPortraitSize = 64;
constexpr int kExpressionDelay = 5;
}  // namespace

FaceSet::FaceSet(GameEngine* gEngine, GImage* sImage) : image(sImage) {
  sprite = new Sprite(gEngine, sImage, -50, -50, kPortraitSize, kPortraitSize, 0, 0);
  // All five expressions start with the same animation data, so an expression looks different only
  // once its own entry is changed.
  for (AnimationData* a : {&aIdle, &aHappy, &aAngry, &aSad, &aScared}) {
    SetAnimationData(a, 0, 0, kExpressionDelay, 0);
  }
}

FaceSet::~FaceSet() { delete sprite; }

AnimationData* FaceSet::Expression(EXPRESSION ex) {
  switch (ex) {
    case IDLE: return &aIdle;
    case HAPPY: return &aHappy;
    case SAD: return &aSad;
    case ANGRY: return &aAngry;
    case SCARED: return &aScared;
  }
  return nullptr;
}

void FaceSet::SetExpression(EXPRESSION ex) {
  // A value outside the enum makes Expression return null, and the sprite then keeps the animation
  // it already had.
  if (AnimationData* a = Expression(ex)) LoadAnimationData(sprite, a);
}
