// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing on a canvas through an origin and a clip rectangle, so a picture's drawing for one
// cell can never spill into its neighbours.

#include <cstdint>
#include <vector>

#include "Canvas.h"

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct Point {
  int x = 0, y = 0;
};

class Painter {
 public:
  explicit Painter(Canvas& canvas) : canvas_(canvas), clip_{0, 0, canvas.W(), canvas.H()} {}

  // Coordinates given to every call below are relative to the origin.
  void SetOrigin(int x, int y) { ox_ = x, oy_ = y; }
  void SetClip(Rect clip) { clip_ = clip; }
  Rect Clip() const { return clip_; }
  int OriginX() const { return ox_; }
  int OriginY() const { return oy_; }

  void Plot(int x, int y, Rgba c);
  Rgba Get(int x, int y) const { return canvas_.Get(x + ox_, y + oy_); }

  void Fill(Rect r, Rgba c);
  void Frame(Rect r, Rgba c);
  // A square brush `width` pixels across, centred on the line.
  void Line(Point a, Point b, Rgba c, int width = 1);
  void Ellipse(Rect box, Rgba c);
  void Polygon(const std::vector<Point>& points, Rgba c);
  // Ordered dither from `from` to `to`, top to bottom (or left to right).
  void Gradient(Rect r, Rgba from, Rgba to, bool horizontal);
  // Scatters c over `percent` of the pixels; with `only`, just over pixels of that colour.
  void Noise(Rect r, Rgba c, int percent, uint32_t seed, const Rgba* only);
  // One-pixel outline around everything inside the clip. Pixels right of or below the shape
  // (the side away from the light) get `shadow`.
  void Outline(Rgba c, Rgba shadow);
  void Recolour(Rect r, Rgba from, Rgba to);
  // Copies the opaque pixels of `src` (absolute canvas pixels) to dx, dy.
  void Copy(Rect src, Point dst, bool flipX, bool flipY);
  void Shift(Rect r, Point by);
  // Draws every opaque pixel of `image`, flipped, then turned by quarter turns clockwise,
  // then enlarged by a whole factor.
  void Stamp(const Canvas& image, Rect src, Point at, bool flipX, bool flipY, int scale,
             const std::vector<std::pair<Rgba, Rgba>>& swaps, int turns = 0);

 private:
  Canvas& canvas_;
  Rect clip_;
  int ox_ = 0, oy_ = 0;
};
