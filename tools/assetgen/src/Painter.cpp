// SPDX-License-Identifier: GPL-3.0-or-later
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Draws shapes, dithers, noise and copies of pixels on a Canvas. Drawing goes through Plot, which
// adds the origin and drops what falls outside the clip; only Outline writes to the canvas
// directly, looping over the clip itself. The clip is in absolute canvas pixels and does not move
// with the origin, so a caller sets both for each cell. Outline, Copy and Shift read from a copy
// of the canvas, since they would otherwise pick up pixels they have just written.
constexpr int kBayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// A small fixed generator, so noise is the same on every machine.
uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  // The low bits of such a generator repeat after short periods, so they are dropped.
  return state >> 8;
}

}  // namespace

// A transparent c is written like any other colour, which is how Shift erases.
void Painter::Plot(int x, int y, Rgba c) {
  const int px = x + ox_, py = y + oy_;
  if (clip_.Contains(px, py)) canvas_.Set(px, py, c);
}

void Painter::Fill(Rect r, Rgba c) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) Plot(x, y, c);
}

void Painter::Frame(Rect r, Rgba c) {
  // Without this an empty rectangle would still get marks: with h 0 the bottom edge would land on
  // r.y - 1.
  if (r.w <= 0 || r.h <= 0) return;
  for (int x = r.x; x < r.x + r.w; ++x) Plot(x, r.y, c), Plot(x, r.y + r.h - 1, c);
  for (int y = r.y; y < r.y + r.h; ++y) Plot(r.x, y, c), Plot(r.x + r.w - 1, y, c);
}

void Painter::Line(Point a, Point b, Rgba c, int width) {
  // Width 3 covers -1 to 1; width 2 covers 0 and 1, with the extra pixel to the right and below.
  const int lo = -(width - 1) / 2;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    for (int y = lo; y < lo + width; ++y)
      for (int x = lo; x < lo + width; ++x) Plot(a.x + x, a.y + y, c);
    if (a.x == b.x && a.y == b.y) break;
    // Taken before either step, so both tests see the same error and x and y can move together:
    // (0, 0) to (2, 1) goes through (1, 1).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, a.x += sx;
    if (e2 <= dx) err += dx, a.y += sy;
  }
}

void Painter::Ellipse(Rect box, Rgba c) {
  const double rx = box.w / 2.0, ry = box.h / 2.0;
  for (int y = 0; y < box.h; ++y)
    for (int x = 0; x < box.w; ++x) {
      // Measured from pixel centres, with 1 as the rim. In a 4 x 4 box a corner pixel has 0.75 on
      // both axes, 1.125 in sum, and stays out.
      const double nx = (x + 0.5 - rx) / rx, ny = (y + 0.5 - ry) / ry;
      if (nx * nx + ny * ny <= 1.0) Plot(box.x + x, box.y + y, c);
    }
}

void Painter::Polygon(const std::vector<Point>& points, Rgba c) {
  if (points.size() < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (const Point& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  std::vector<double> crossings;
  for (int y = top; y <= bottom; ++y) {
    const double cy = y + 0.5;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const Point a = points[i], b = points[(i + 1) % points.size()];
      // One end must lie above the row's centre and the other below, so level edges, which would
      // divide by zero, are never taken.
      if ((a.y <= cy && b.y > cy) || (b.y <= cy && a.y > cy))
        crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / double(b.y - a.y));
    }
    // Sorted, the crossings pair up as the start and end of filled spans; areas the outline covers
    // twice stay open.
    std::sort(crossings.begin(), crossings.end());
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      for (int x = int(std::ceil(crossings[i] - 0.5)); x + 0.5 <= crossings[i + 1]; ++x) Plot(x, y, c);
  }
  // Edges too, so thin shapes and vertices are never lost to the centre rule.
  for (size_t i = 0; i < points.size(); ++i) Line(points[i], points[(i + 1) % points.size()], c);
}

void Painter::Gradient(Rect r, Rgba from, Rgba to, bool horizontal) {
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      const double t = horizontal ? (x + 0.5) / r.w : (y + 0.5) / r.h;
      const int px = r.x + x + ox_, py = r.y + y + oy_;
      // The pattern is fixed to canvas pixels, so adjoining gradients line up. The added 4 keeps
      // the index from going negative left of or above the canvas.
      const int threshold = kBayer4[((py % 4) + 4) % 4][((px % 4) + 4) % 4];
      // Halfway, t * 16 is 8 and beats thresholds 0 to 7, so half of the pixels take the second
      // colour.
      Plot(r.x + x, r.y + y, t * 16.0 > threshold + 0.5 ? to : from);
    }
}

void Painter::Noise(Rect r, Rgba c, int percent, uint32_t seed, const Rgba* only) {
  uint32_t state = seed;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      // Draws a number for each pixel, even one that `only` or the clip rejects, so the pattern
      // does not shift with what is underneath.
      const bool hit = int(NextRandom(state) % 100) < percent;
      if (hit && (!only || Get(x, y) == *only)) Plot(x, y, c);
    }
}

void Painter::Outline(Rgba c, Rgba shadow) {
  const Canvas before = canvas_;
  // Pixels beyond the clip count as empty, so art in a neighbouring cell causes no outline here.
  auto solid = [&](int x, int y) { return clip_.Contains(x, y) && !before.Get(x, y).Empty(); };
  for (int y = clip_.y; y < clip_.y + clip_.h; ++y)
    for (int x = clip_.x; x < clip_.x + clip_.w; ++x) {
      if (!before.Get(x, y).Empty()) continue;
      const bool lit = solid(x + 1, y) || solid(x, y + 1);
      const bool shaded = solid(x - 1, y) || solid(x, y - 1);
      // In a gap with solid pixels on both sides, c wins over the shadow.
      if (lit || shaded) canvas_.Set(x, y, lit ? c : shadow);
    }
}

void Painter::Recolour(Rect r, Rgba from, Rgba to) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (Get(x, y) == from) Plot(x, y, to);
}

void Painter::Copy(Rect src, Point dst, bool flipX, bool flipY) {
  const Canvas before = canvas_;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      const Rgba p = before.Get(src.x + x, src.y + y);
      if (p.Empty()) continue;
      const int tx = flipX ? src.w - 1 - x : x, ty = flipY ? src.h - 1 - y : y;
      // Unlike src, dst is relative to the origin.
      Plot(dst.x + tx, dst.y + ty, p);
    }
}

void Painter::Shift(Rect r, Point by) {
  const Canvas before = canvas_;
  // Leaves the vacated part transparent. Pixels moved out of r are still drawn, as far as the clip
  // allows.
  Fill(r, kTransparent);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const Rgba p = before.Get(x + ox_, y + oy_);
      if (!p.Empty()) Plot(x + by.x, y + by.y, p);
    }
}

void Painter::Stamp(const Canvas& image, Rect src, Point at, bool flipX, bool flipY, int scale,
                    const std::vector<std::pair<Rgba, Rgba>>& swaps, int turns) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      Rgba p = image.Get(src.x + x, src.y + y);
      if (p.Empty()) continue;
      for (const auto& [from, to] : swaps)
        if (p == from) {
          p = to;
          // Stops at the first match, so a pair of swaps A to B and B to A exchanges the colours
          // instead of undoing itself.
          break;
        }
      int tx = flipX ? src.w - 1 - x : x, ty = flipY ? src.h - 1 - y : y;
      int w = src.w, h = src.h;
      // Each quarter turn takes (x, y) to (h - 1 - y, x) and swaps the sides: in a 3 x 2 image the
      // top left pixel goes to (1, 0), the top right of the 2 x 3 result.
      for (int t = 0; t < turns; ++t) {
        const int turned = h - 1 - ty;
        ty = tx, tx = turned;
        std::swap(w, h);
      }
      for (int sy = 0; sy < scale; ++sy)
        for (int sx = 0; sx < scale; ++sx) Plot(at.x + tx * scale + sx, at.y + ty * scale + sy, p);
    }
}
