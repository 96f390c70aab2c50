// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/OcclusionGrid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A cell index of a coordinate, rounded down or up and held to 0..limit. Held to the grid
// first, the coordinate is not negative, so whole-number arithmetic rounds it: floor and ceil
// are library calls, and this runs for every piece of every frame.
int CellIndex(float v, int cell, bool up, int limit) {
  if (!(v > 0)) return 0;  // NaN too
  const float end = static_cast<float>(limit * cell);
  const float held = v < end ? v : end;
  int whole = static_cast<int>(held);  // rounded down
  if (!up) return whole / cell;
  whole += static_cast<float>(whole) < held;
  return (whole + cell - 1) / cell;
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
  if (c0 >= c1) return true;
  for (int y = r0; y < r1; ++y) {
    const unsigned char* row = &covered_[static_cast<size_t>(y) * cols_];
    if (std::memchr(row + c0, 0, static_cast<size_t>(c1 - c0))) return false;
  }
  return true;
}

ScreenRect OcclusionGrid::Shown(const ScreenRect& r) const {
  if (IsEmpty(r)) return {0, 0, 0, 0};
  const auto [c0, c1, r0, r1] = CellsOf(r, false);
  int left = c1, right = c0, top = r1, bottom = r0;
  if (c0 >= c1) return {0, 0, 0, 0};
  // Most of a big picture's rows are covered whole, so each row is searched, not walked.
  for (int y = r0; y < r1; ++y) {
    const unsigned char* row = &covered_[static_cast<size_t>(y) * cols_];
    const void* open = std::memchr(row + c0, 0, static_cast<size_t>(c1 - c0));
    if (!open) continue;
    int last = c1 - 1;
    while (row[last]) --last;
    left = std::min(left, static_cast<int>(static_cast<const unsigned char*>(open) - row));
    right = std::max(right, last + 1);
    top = std::min(top, y);
    bottom = y + 1;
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
