// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window font's own face: 96 monospaced 8 x 12 glyphs for the codes 32 to 127, kept as
// readable pictures in WinFontGlyphs.cpp. Rows are top first; the bottom two rows lie below
// the baseline.

#include <array>

#include "graphics/RenderBackend.h"

constexpr int kWinFontFirstCode = 32;
constexpr int kWinFontGlyphCount = 96;
constexpr int kWinFontCellW = 8;
constexpr int kWinFontCellH = 12;

// The glyphs as bitmaps, the highest bit of a row byte leftmost.
const std::array<WinGlyph, kWinFontGlyphCount>& WinFontGlyphs();
