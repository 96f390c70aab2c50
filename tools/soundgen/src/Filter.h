// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// State-variable filter (trapezoidal form): stable while its cutoff moves.

#include <algorithm>
#include <cmath>

#include "Voice.h"

class Filter {
 public:
  void Set(double cutoffHz, double q) {
    const double nyquistSafe = kSampleRate * 0.45;
    const double g = std::tan(M_PI * std::clamp(cutoffHz, 10.0, nyquistSafe) / kSampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
  // Returns the low-pass output; High() gives the high-pass of the same step.
  double Low(double in) {
    const double v3 = in - ic2_;
    const double v1 = a1_ * ic1_ + a2_ * v3;
    const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    high_ = in - k_ * v1 - v2;
    return v2;
  }
  double High(double in) {
    Low(in);
    return high_;
  }

 private:
  double k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0, high_ = 0;
};
