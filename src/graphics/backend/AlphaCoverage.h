// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the alpha of a texture's cells asks of the renderer. A cell whose texels are all opaque
// needs no blending, one whose texels are only fully opaque or fully clear needs only the alpha
// test, and one that is wholly clear can be left out: each draws the same pixels as blending.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

enum class CellAlpha { Clear, Opaque, Cutout, Translucent };

class AlphaCoverage {
 public:
  AlphaCoverage(int w, int h, const uint8_t* rgba);

  // The cell of texels [x0, x1) x [y0, y1). Cells reaching outside the texture (which repeats)
  // count as translucent.
  CellAlpha Classify(int x0, int y0, int x1, int y1);

 private:
  CellAlpha Scan(int x0, int y0, int x1, int y1) const;

  int w_, h_;
  std::vector<uint8_t> kinds_;  // clear, opaque or translucent, two bits a texel
  // Sprites draw the same few cells again and again.
  std::unordered_map<uint64_t, CellAlpha> known_;
};
