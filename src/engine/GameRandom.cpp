// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/GameRandom.h"

#include <cstdint>

namespace {

// An additive feedback generator over 31 words, each new word the sum of the words 31 and 3
// back, its top 31 bits given out; seeded by the minimal standard generator.
constexpr int kWords = 31;
constexpr int kSeparation = 3;
constexpr int kWarmUp = 10 * kWords;
constexpr int64_t kModulus = 2147483647, kMultiplier = 16807, kQuotient = 127773, kRemainder = 2836;

uint32_t gWords[kWords];
int gFront = kSeparation;
int gRear = 0;

uint32_t Next() {
  gWords[gFront] += gWords[gRear];
  const uint32_t out = gWords[gFront] >> 1;
  gFront = (gFront + 1) % kWords;
  gRear = (gRear + 1) % kWords;
  return out;
}

struct Seeded {
  Seeded() { SeedGameRandom(1); }
} gSeededAtStart;

}  // namespace

void SeedGameRandom(unsigned seed) {
  int32_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
  gWords[0] = static_cast<uint32_t>(word);
  for (int i = 1; i < kWords; ++i) {
    // The multiplication modulo 2^31 - 1 without overflow.
    const int64_t hi = word / kQuotient, lo = word % kQuotient;
    int64_t next = kMultiplier * lo - kRemainder * hi;
    if (next < 0) next += kModulus;
    word = static_cast<int32_t>(next);
    gWords[i] = static_cast<uint32_t>(word);
  }
  gFront = kSeparation;
  gRear = 0;
  for (int i = 0; i < kWarmUp; ++i) Next();
}

int GameRandom() { return static_cast<int>(Next()); }
