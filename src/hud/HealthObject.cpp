// SPDX-License-Identifier: GPL-3.0-or-later
#include "hud/HealthObject.h"

// Builds a health-bar fruit by copying its kind's row from a constant table, starting at full
// health. The constructor also takes the shared ImageSheet pointer, so the sheet has to be set
// before fruits are made.
GImage* HealthObject::ImageSheet = nullptr;

namespace {

struct FruitValues {
  int maxHP, imageLayer, growFrameNum, dieFrameNum, offX, offY;
};

// By HEALTH_OBJECT_TYPE, up to CHICKEN.
constexpr FruitValues kFruit[] = {
    {1, 0, 11, 2, 13, 11},  // APPLE
    {2, 1, 5, 0, 13, 10},   // PEAR
    {3, 2, 0, 0, 0, 0},     // BANANA
    {4, 3, 0, 0, 0, 0},     // PINEAPPLE
    {5, 4, 0, 0, 0, 0},     // WATERMELON
    {10, 5, 0, 0, 0, 0},    // CHICKEN
};
constexpr FruitValues kNothingValues = {HealthObject::kNothing, 0, 0, 0, 0, 0};

const FruitValues& ValuesOf(HEALTH_OBJECT_TYPE ht) {
  int i = static_cast<int>(ht);
  // Rows are indexed by enum value and must keep its order. REEDBIRD (6) lies past the six rows,
  // so its MaxHP becomes -1.
  if (i < 0 || i >= static_cast<int>(sizeof kFruit / sizeof kFruit[0])) return kNothingValues;
  return kFruit[i];
}

}  // namespace

HealthObject::HealthObject(HEALTH_OBJECT_TYPE ht) {
  const FruitValues& v = ValuesOf(ht);
  MaxHP = HP = v.maxHP;
  imageLayer = v.imageLayer;
  growFrameNum = v.growFrameNum;
  dieFrameNum = v.dieFrameNum;
  offX = v.offX;
  offY = v.offY;
  framew = frameh = kCellSize;
  image = ImageSheet;
}
