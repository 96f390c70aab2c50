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

// A browser starts frames only on a display refresh, where the cap above takes every third
// refresh of a 144 Hz display (48 frames a second). There frames fall due on a fixed 16 ms
// schedule instead, still one per refresh at most; a schedule left far behind (a hidden tab)
// starts again from now rather than running the missed frames.
class FrameSchedule {
 public:
  static constexpr uint32_t kFrameMs = 16;
  static constexpr uint32_t kMostBehindMs = 4 * kFrameMs;

  bool Take(uint32_t now) {
    if (started_ && static_cast<int32_t>(now - due_) < 0) return false;
    due_ = started_ && now - due_ <= kMostBehindMs ? due_ + kFrameMs : now + kFrameMs;
    started_ = true;
    return true;
  }

 private:
  uint32_t due_ = 0;
  bool started_ = false;
};
