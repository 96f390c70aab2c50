// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/GameRandom.h"

// The recorded playthroughs and pictures were made with the GNU C library's rand(); the game's
// own generator must give them the same numbers, seed for seed, so that they still hold.
#ifdef __GLIBC__
TEST(GameRandom, GivesTheCLibrarysSequenceForEverySeed) {
  for (unsigned seed : {0u, 1u, 7u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
    std::srand(seed);
    SeedGameRandom(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(GameRandom(), std::rand()) << "seed " << seed << ", draw " << i;
  }
}
#endif
