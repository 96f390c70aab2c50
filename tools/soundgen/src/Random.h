// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small seeded generator: the same seed gives the same sounds on every machine.

#include <cstdint>

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
  double Signed() { return Unit() * 2.0 - 1.0; }                                            // [-1, 1)

  // A value that depends only on (seed, index): noise that can repeat exactly.
  static double Hash(uint64_t seed, uint64_t index) {
    Random r(seed * 0x100000001B3ull + index);
    return r.Signed();
  }

 private:
  uint64_t state_;
};
