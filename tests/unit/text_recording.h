// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A recording back end for the text tests: every quad with the colour it was drawn in, turned
// back into the glyph's screen place and sheet cell, and every window-font text call.

#include <string>
#include <vector>

#include "graphics/GImage.h"
#include "support/RecordingBackend.h"

struct DrawnGlyph {
  int x, y;    // top-left on screen
  int cx, cy;  // sheet cell, picture pixels
  float r, g, b;
};

struct WinTextCall {
  float x, y;
  int w, h;
  std::string text;
};

class TextRecorder : public RecordingBackend {
 public:
  struct ColouredQuad {
    ImageQuad q;
    float r, g, b;
  };
  std::vector<ColouredQuad> drawn;
  std::vector<WinTextCall> winTexts;
  std::vector<WinGlyph> builtGlyphs;

  void DrawQuad(const ImageQuad& q) override { drawn.push_back({q, color[0], color[1], color[2]}); }
  unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) override {
    builtGlyphs.assign(glyphs, glyphs + count);
    return 1000;
  }
  void DrawGlyphText(unsigned, float x, float y, int w, int h, const char* text) override {
    winTexts.push_back({x, y, w, h, text});
  }

  // Upright, unmirrored quads only: v[2] is the top-left corner with the cell's top-left.
  std::vector<DrawnGlyph> Glyphs(const GImage* sheet) const {
    std::vector<DrawnGlyph> out;
    for (const ColouredQuad& d : drawn) {
      const QuadVertex& tl = d.q.v[2];
      out.push_back({static_cast<int>(d.q.tx - tl.x), static_cast<int>(d.q.ty - tl.y),
                     static_cast<int>(tl.s * sheet->w + 0.5f), static_cast<int>(tl.t * sheet->h + 0.5f), d.r,
                     d.g, d.b});
    }
    return out;
  }
};
