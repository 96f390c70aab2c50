// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame cap: a frame may start once (now - last frame start) x 65 exceeds 1000, that is
// 16 ms after the last one (62.5 frames a second). One frame per clock reading at most.

#include <cstdint>

constexpr uint32_t kFrameLimit = 65;

inline bool FrameDue(uint32_t now, uint32_t lastStart) { return (now - lastStart) * kFrameLimit > 1000u; }

// Whole milliseconds until FrameDue holds (0 when it holds now).
inline uint32_t MsUntilFrameDue(uint32_t now, uint32_t lastStart) {
  if (FrameDue(now, lastStart)) return 0;
  return 1000u / kFrameLimit + 1 - (now - lastStart);
}
