// SPDX-License-Identifier: GPL-3.0-or-later
// Window-font text. There is no system font to turn into display lists here, so the lists
// are built from the game's own 8 x 12 face.

#include <cstdarg>

#include "engine/GameEngine.h"
#include "graphics/RenderBackend.h"
#include "graphics/TextLayout.h"
#include "graphics/WinFontGlyphs.h"

namespace {
// Extra pixels between wrapped lines, below the cell height.
constexpr int kWinLineGap = 5;
}  // namespace

void GameEngine::LoadWinFont(const char* /*name*/, int /*size*/, int /*thickness*/) {
  if (!gfx) return;
  gfx->DeleteGlyphLists(fontbase, kWinFontGlyphCount);
  fontbase = gfx->BuildGlyphLists(WinFontGlyphs().data(), kWinFontGlyphCount);
}

void GameEngine::DrawWinText(float x, float y, const char* fmt, ...) {
  if (!fmt || !gfx) return;
  va_list ap;
  va_start(ap, fmt);
  std::string text = FormatTextLine(fmt, ap);
  va_end(ap);
  gfx->DrawGlyphText(fontbase, x + ShakeX, y + ShakeY, w, h, text.c_str());
}

void GameEngine::DrawWinTextBox(float x, float y, int sw, int /*sh: the text is not cut at the bottom*/,
                                const char* fmt, ...) {
  if (!fmt || !gfx) return;
  va_list ap;
  va_start(ap, fmt);
  std::string text = FormatTextLine(fmt, ap);
  va_end(ap);
  const int perLine = fontW > 0 ? sw / fontW : 0;
  int n = 0;
  for (const std::string& line : WrapFixedText(text, perLine)) {
    DrawWinText(x, y + static_cast<float>((fontH + kWinLineGap) * n), "%s", line.c_str());
    ++n;
  }
}
