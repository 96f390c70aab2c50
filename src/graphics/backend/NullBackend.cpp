// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing that goes nowhere: long headless runs execute every drawing operation (which is
// where animations, rain and fades advance) without the cost of a software renderer.

#include "graphics/RenderBackend.h"

namespace {

class NullBackend : public RenderBackend {
 public:
  bool IsNull() const override { return true; }
  bool WantsQuads() const override { return false; }
  unsigned CreateTexture(int, int, const uint8_t*) override { return ++lastTexture_; }
  void DeleteTexture(unsigned) override {}
  void BindTexture(unsigned) override {}
  void SetColor(float, float, float, float) override {}
  void SetClearColor(float, float, float, float) override {}
  void Clear() override {}
  void SetViewport(int, int, int, int, int, int) override {}
  void SetProjection(int, int) override {}
  void DrawQuad(const ImageQuad&) override {}
  void DrawBox(float, float, float, float) override {}
  bool ReadPixels(int, int, int, int, uint8_t*) override { return false; }
  unsigned BuildGlyphLists(const WinGlyph*, int) override { return 1; }
  void DeleteGlyphLists(unsigned, int) override {}
  void DrawGlyphText(unsigned, float, float, int, int, const char*) override {}

 private:
  unsigned lastTexture_ = 0;
};

// Draws nothing, but pictures made meanwhile go to the real back end, where they stay.
class DrawlessBackend final : public NullBackend {
 public:
  explicit DrawlessBackend(RenderBackend* pictures) : pictures_(pictures) {}
  unsigned CreateTexture(int w, int h, const uint8_t* rgba) override {
    return pictures_->CreateTexture(w, h, rgba);
  }
  void DeleteTexture(unsigned tex) override { pictures_->DeleteTexture(tex); }
  unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) override {
    return pictures_->BuildGlyphLists(glyphs, count);
  }
  void DeleteGlyphLists(unsigned base, int count) override { pictures_->DeleteGlyphLists(base, count); }

 private:
  RenderBackend* pictures_;
};

}  // namespace

RenderBackend* CreateNullBackend() { return new NullBackend(); }
RenderBackend* CreateDrawlessBackend(RenderBackend* pictures) { return new DrawlessBackend(pictures); }
