// SPDX-License-Identifier: GPL-3.0-or-later
// soundgen SOURCE OUTPUT: renders one sound source into its data file.

#include <cstdio>
#include <exception>

#include "Generate.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: soundgen SOURCE.sfx OUTPUT.wav | SOURCE.score OUTPUT.ogg\n");
    return 2;
  }
  try {
    Generate(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "soundgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
