// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How one row of an animated tile sheet runs: it cycles through columns 0 to `frames`,
// stepping every `delay` + 1 sprite updates.

struct AnimatedTileData {
  AnimatedTileData(int sLayer, int sFrames, int sDelay) : layer(sLayer), frames(sFrames), delay(sDelay) {}

  int layer;  // kept as written; tiles do not use it
  int frames;
  int delay;
};
