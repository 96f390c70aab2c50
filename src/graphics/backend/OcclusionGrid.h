// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which parts of the screen later opaque drawing covers for certain, in cells of a few pixels.
// Drawing is checked back to front: a quad whose every cell is already covered would be
// painted over completely, so leaving it out changes no pixel.

#include <vector>

struct ScreenRect {
  float x0, y0, x1, y1;  // projection units, x1 and y1 exclusive
};

// True when the rectangle holds no point; also when a bound is NaN.
inline bool IsEmpty(const ScreenRect& r) { return !(r.x0 < r.x1 && r.y0 < r.y1); }

class OcclusionGrid {
 public:
  OcclusionGrid(int w, int h);
  void Reset();
  // True when every cell the rectangle touches on screen is covered (or it touches none).
  bool Hidden(const ScreenRect& r) const;
  // The part of the rectangle that is not certainly covered: the bounds of its uncovered cells,
  // within the rectangle. Empty (x0 >= x1) when it is hidden.
  ScreenRect Shown(const ScreenRect& r) const;
  // Marks the cells lying wholly inside an opaque rectangle.
  void Cover(const ScreenRect& r);

 private:
  static constexpr int kCell = 4;
  struct Cells {
    int c0, c1, r0, r1;
  };
  Cells CellsOf(const ScreenRect& r, bool inside) const;

  int cols_, rows_;
  std::vector<unsigned char> covered_;
};
