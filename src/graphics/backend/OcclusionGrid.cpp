// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/OcclusionGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// A cell index of a coordinate, rounded down or up and held to 0..limit.
int CellIndex(float v, int cell, bool up, int limit) {
  double c = static_cast<double>(v) / cell;
  c = up ? std::ceil(c) : std::floor(c);
  return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(limit)));
}

}  // namespace

// The cells [c0, c1) x [r0, r1) a rectangle touches, or with `inside` those it holds whole.
OcclusionGrid::Cells OcclusionGrid::CellsOf(const ScreenRect& r, bool inside) const {
  return {CellIndex(r.x0, kCell, inside, cols_), CellIndex(r.x1, kCell, !inside, cols_),
          CellIndex(r.y0, kCell, inside, rows_), CellIndex(r.y1, kCell, !inside, rows_)};
}

OcclusionGrid::OcclusionGrid(int w, int h)
    : cols_((w + kCell - 1) / kCell),
      rows_((h + kCell - 1) / kCell),
      covered_(static_cast<size_t>(cols_) * rows_) {}

void OcclusionGrid::Reset() { std::fill(covered_.begin(), covered_.end(), 0); }

bool OcclusionGrid::Hidden(const ScreenRect& r) const {
  if (IsEmpty(r)) return true;  // nothing would be drawn
  const auto [c0, c1, r0, r1] = CellsOf(r, false);
  for (int y = r0; y < r1; ++y) {
    const unsigned char* row = &covered_[static_cast<size_t>(y) * cols_];
    for (int x = c0; x < c1; ++x) {
      if (!row[x]) return false;
    }
  }
  return true;
}

ScreenRect OcclusionGrid::Shown(const ScreenRect& r) const {
  if (IsEmpty(r)) return {0, 0, 0, 0};
  const auto [c0, c1, r0, r1] = CellsOf(r, false);
  int left = c1, right = c0, top = r1, bottom = r0;
  for (int y = r0; y < r1; ++y) {
    const unsigned char* row = &covered_[static_cast<size_t>(y) * cols_];
    for (int x = c0; x < c1; ++x) {
      if (row[x]) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (left >= right) return {0, 0, 0, 0};
  auto at = [](int cell) { return static_cast<float>(cell * kCell); };
  return {std::max(r.x0, at(left)), std::max(r.y0, at(top)), std::min(r.x1, at(right)),
          std::min(r.y1, at(bottom))};
}

void OcclusionGrid::Cover(const ScreenRect& r) {
  if (IsEmpty(r)) return;
  const auto [c0, c1, r0, r1] = CellsOf(r, true);
  if (c0 >= c1) return;
  for (int y = r0; y < r1; ++y) {
    std::fill(covered_.begin() + static_cast<long>(y) * cols_ + c0,
              covered_.begin() + static_cast<long>(y) * cols_ + c1, 1);
  }
}
