// SPDX-License-Identifier: GPL-3.0-or-later
#include "Level.h"

#include <algorithm>
#include <cmath>

// Both helpers work in place on a whole buffer; one shared scale factor keeps the balance between
// interleaved channels.
void NormalisePeak(std::vector<float>& samples, double peakDb) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  if (peak <= 0) return;
  const float scale = static_cast<float>(std::pow(10.0, peakDb / 20) / peak);
  for (float& s : samples) s *= scale;
}

// Half the frames is the cap, so the two ramps never overlap: 5 frames with count 10 get gains 0,
// 0.5, 1, 0.5, 0.
void FadeEdges(std::vector<float>& samples, size_t count, size_t stride) {
  const size_t frames = samples.size() / stride;
  count = std::min(count, frames / 2);
  for (size_t i = 0; i < count; ++i) {
    const float ramp = static_cast<float>(i) / static_cast<float>(count);
    for (size_t c = 0; c < stride; ++c) {
      samples[i * stride + c] *= ramp;
      samples[(frames - 1 - i) * stride + c] *= ramp;
    }
  }
}
