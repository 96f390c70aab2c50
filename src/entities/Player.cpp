#include "entities/Player.h"

namespace {
constexpr int kDrawnSize = 192;
}

Player::Player(GameEngine* sEngine, float sx, float sy) {
  gEngine = sEngine;
  Init();
  x = sx;
  y = sy;
  w = h = kDrawnSize;
  CopyBoxValuesToData();
}
