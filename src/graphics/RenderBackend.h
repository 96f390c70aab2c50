// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the engine's drawing operations need from a graphics API. The OpenGL back end draws;
// the null back end of --no-render runs accepts everything and draws nothing, so that all
// drawing code (which also advances animations and timers) still runs.

#include <cstdint>
#include <vector>

struct QuadVertex {
  float x, y;  // in the quad's own frame, before the rotation
  float s, t;  // texture coordinates
  bool operator==(const QuadVertex&) const = default;
};

// One textured quad: translated to (tx, ty), rotated by rotationDeg, corners in v.
struct ImageQuad {
  float tx = 0, ty = 0;
  float rotationDeg = 0;
  QuadVertex v[4] = {};
  bool operator==(const ImageQuad&) const = default;
};

// An 8 x 12 monochrome glyph: one byte per row, the highest bit is the leftmost pixel.
struct WinGlyph {
  uint8_t rows[12];
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual bool IsNull() const = 0;
  // False for a back end that throws image quads away unseen, so that none is built for it.
  virtual bool WantsQuads() const { return true; }

  // The drawing savings (fewer state changes, no blending where it changes nothing, one queued
  // frame at most) are on by default; off, every quad is drawn on its own with blending, which
  // must give the very same picture.
  virtual void SetSavings(bool) {}
  // Hands the frame's queued drawing over before the buffer swap. Returns false when the
  // frame showed nothing new and was not drawn: the window keeps its picture, so there is
  // nothing to swap.
  virtual bool EndFrame() { return true; }
  // The window lost its picture (exposed, resized) or the frame is to be read: the next
  // frame is drawn whatever it holds.
  virtual void Redraw() {}

  // Uploads a w x h RGBA picture (rows top first) and returns its texture name (never 0).
  virtual unsigned CreateTexture(int w, int h, const uint8_t* rgba) = 0;
  virtual void DeleteTexture(unsigned tex) = 0;
  virtual void BindTexture(unsigned tex) = 0;

  virtual void SetColor(float r, float g, float b, float a) = 0;
  virtual void SetClearColor(float r, float g, float b, float a) = 0;
  virtual void Clear() = 0;

  // The picture's place in a window of windowW x windowH pixels (origin bottom-left); the
  // rest of the window is cleared black.
  virtual void SetViewport(int x, int y, int w, int h, int windowW, int windowH) = 0;
  // The projection over w x h pixels, origin top-left, y down.
  virtual void SetProjection(int w, int h) = 0;

  virtual void DrawQuad(const ImageQuad& q) = 0;
  // An untextured rectangle centred on (cx, cy).
  virtual void DrawBox(float cx, float cy, float w, float h) = 0;

  // Reads a rectangle of the frame buffer in window coordinates (origin bottom-left) as RGBA,
  // rows bottom first. Returns false when there is no frame buffer.
  virtual bool ReadPixels(int x, int y, int w, int h, uint8_t* out) = 0;

  // Raster text: builds one display list per glyph and returns the first list name.
  virtual unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) = 0;
  virtual void DeleteGlyphLists(unsigned base, int count) = 0;
  // Draws text at raster position (x, y) in the given w x h projection; codes outside
  // 32..127 draw nothing.
  virtual void DrawGlyphText(unsigned base, float x, float y, int w, int h, const char* text) = 0;
};

// The back ends. The OpenGL ones need a current context: the fixed-pipeline one a desktop
// OpenGL context (BOGRIN_GL_SAVINGS=0 in the environment starts it with the savings off), the
// shader one OpenGL 2.1, OpenGL ES 2 or WebGL.
RenderBackend* CreateGLBackend();
RenderBackend* CreateShaderBackend();
RenderBackend* CreateNullBackend();
// Draws nothing, like the null back end, while pictures and glyphs made through it are made
// by `pictures` (frames run unseen inside a real one).
RenderBackend* CreateDrawlessBackend(RenderBackend* pictures);
