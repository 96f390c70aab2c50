// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing back end that remembers what it was asked to draw, for rules tests without a display.

#include <vector>

#include "graphics/RenderBackend.h"

// Stands in for a real renderer by appending quads, boxes and texture binds to lists in call
// order, while the remaining drawing and state calls do nothing. SetColor keeps just the latest
// colour, and DrawBox copies its alpha into the box, so a later colour change leaves recorded
// boxes as they were.
class RecordingBackend : public RenderBackend {
 public:
  struct Box {
    float cx, cy, w, h;
    float alpha;  // of the colour it was drawn in
  };
  std::vector<ImageQuad> quads;
  std::vector<Box> boxes;
  std::vector<unsigned> binds;
  float color[4] = {1, 1, 1, 1};
  unsigned lastTexture = 0;

  bool IsNull() const override { return true; }
  // Numbers count up from 1 and are not reused after a delete, so binds can be matched to one
  // texture.
  unsigned CreateTexture(int, int, const uint8_t*) override { return ++lastTexture; }
  void DeleteTexture(unsigned) override {}
  void BindTexture(unsigned tex) override { binds.push_back(tex); }
  void SetColor(float r, float g, float b, float a) override {
    color[0] = r;
    color[1] = g;
    color[2] = b;
    color[3] = a;
  }
  void SetClearColor(float, float, float, float) override {}
  void Clear() override {}
  void SetViewport(int, int, int, int, int, int) override {}
  void SetProjection(int, int) override {}
  void DrawQuad(const ImageQuad& q) override { quads.push_back(q); }
  void DrawBox(float cx, float cy, float w, float h) override { boxes.push_back({cx, cy, w, h, color[3]}); }
  // False because there are no pixels to hand back; the buffer is left untouched.
  bool ReadPixels(int, int, int, int, uint8_t*) override { return false; }
  unsigned BuildGlyphLists(const WinGlyph*, int) override { return 1; }
  void DeleteGlyphLists(unsigned, int) override {}
  void DrawGlyphText(unsigned, float, float, int, int, const char*) override {}
};
