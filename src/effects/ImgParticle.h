// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A particle that shows a whole picture, tinted by its colour and scaled by its size.

#include "effects/ColorParticle.h"

class GImage;
class Sprite;

class ImgParticle : public ColorParticle {
 public:
  Sprite* sprite = nullptr;  // owned

  ImgParticle(GameEngine* sEngine, GImage* im, int sMaxAge, float sx, float sy, float ssize, int sr, int sg,
              int sb);
  ~ImgParticle() override;

  void Draw(float ScrollX, float ScrollY) override;
};
