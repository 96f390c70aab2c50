// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A speaker of the message window: a portrait sheet of 64 x 64 cells, a typing voice and one
// animation per expression.

#include "graphics/Sprite.h"

class GameEngine;
class GImage;
class GSound;

enum EXPRESSION { IDLE = 0, HAPPY = 1, SAD = 2, ANGRY = 3, SCARED = 4 };

class FaceSet {
 public:
  Sprite* sprite = nullptr;  // owned
  GImage* image = nullptr;   // not owned: images live in their cache
  GSound* voice = nullptr;   // played for every typed letter; null types silently
  AnimationData aIdle{};
  AnimationData aAngry{};
  AnimationData aHappy{};
  AnimationData aSad{};
  AnimationData aScared{};

  FaceSet(GameEngine* gEngine, GImage* sImage);
  ~FaceSet();
  FaceSet(const FaceSet&) = delete;
  FaceSet& operator=(const FaceSet&) = delete;

  void SetExpression(EXPRESSION ex);
  // The animation of an expression; null for a value that is none.
  AnimationData* Expression(EXPRESSION ex);
};
