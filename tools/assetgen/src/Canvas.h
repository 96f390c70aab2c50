// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An RGBA picture in memory. Alpha 0 means "nothing here"; such pixels are written out as
// magenta with alpha 0, which the game's loader treats as transparent either way.

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
  bool Empty() const { return a == 0; }
};

inline constexpr Rgba kTransparent{255, 0, 255, 0};

class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, kTransparent) {}

  int W() const { return w_; }
  int H() const { return h_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  Rgba Get(int x, int y) const { return Inside(x, y) ? px_[Index(x, y)] : kTransparent; }
  void Set(int x, int y, Rgba c) {
    if (Inside(x, y)) px_[Index(x, y)] = c;
  }
  const std::vector<Rgba>& Pixels() const { return px_; }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * w_ + x; }
  int w_ = 0, h_ = 0;
  std::vector<Rgba> px_;
};
