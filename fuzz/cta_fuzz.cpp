// SPDX-License-Identifier: GPL-3.0-or-later
// The animated tile description reader.

#include <cstdint>

#include "FuzzSupport.h"
#include "world/AnimatedTileSet.h"

// Reads the input back through a scratch file as a tile set and visits each row's data.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  AnimatedTileSet* set = AnimatedTileSet::Read(FuzzFile(data, size, "f.cta"));
  for (int row = 0; row < kAnimatedRows; ++row) {
    // A row may hold no data.
    if (AnimatedTileData* d = set->tileData[row].get()) (void)d->frames;
  }
  AnimatedTileSet::FreeAll();
  return 0;
}
