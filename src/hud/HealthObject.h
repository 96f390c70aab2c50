// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One fruit of a health bar: a few hit points and where its pictures are in the health sheet.
// Each fruit kind owns three sheet rows: its look by damage, its grow and its die animation.

class GImage;

enum HEALTH_OBJECT_TYPE {
  APPLE = 0,
  PEAR = 1,
  BANANA = 2,
  PINEAPPLE = 3,
  WATERMELON = 4,
  CHICKEN = 5,
  REEDBIRD = 6,  // no pictures of their own: treated as nothing
  REEDHEAD = 7,
  NO_HEALTH_OBJ = 8,
};

class HealthObject {
 public:
  static constexpr int kNothing = -1;  // MaxHP of a kind that draws nothing
  static constexpr int kRowsPerKind = 3;
  static constexpr int kCellSize = 32;  // picture pixels, every kind

  int HP = 0;
  int MaxHP = 0;
  int imageLayer = 0;
  int framew = 0, frameh = 0;  // picture pixels
  GImage* image = nullptr;
  int growFrameNum = 0;    // last frame of the grow animation
  int dieFrameNum = 0;     // last frame of the die animation
  int offX = 0, offY = 0;  // drawing point inside the cell, picture pixels

  static GImage* ImageSheet;  // the health picture; the HUD loads it

  explicit HealthObject(HEALTH_OBJECT_TYPE ht);

  bool IsNothing() const { return MaxHP == kNothing; }
  int StateRow() const { return kRowsPerKind * imageLayer; }
  int GrowRow() const { return kRowsPerKind * imageLayer + 1; }
  int DieRow() const { return kRowsPerKind * imageLayer + 2; }
  // Full shows frame 0; each point lost moves one frame on.
  int StateFrame() const { return MaxHP - HP; }
};
