// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two OpenGL back ends share: the frame is planned (FramePlan) and goes out at the end
// of the frame, or sooner when something needs the frame buffer. A frame that would draw the
// very pieces the last frame drawn drew is not drawn again: the window still shows it; one that
// makes the very calls of that frame, or differs only under an opaque picture of the whole
// screen, is not even planned. The clear is left out when opaque drawing covers the whole
// screen.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/RenderBackend.h"
#include "graphics/backend/FramePlan.h"

class PlannedBackend : public RenderBackend {
 public:
  PlannedBackend();
  bool IsNull() const override { return false; }
  bool EndFrame() override;
  void Redraw() override { redraw_ = true; }

  unsigned CreateTexture(int w, int h, const uint8_t* rgba) override;
  void DeleteTexture(unsigned tex) override;
  void BindTexture(unsigned tex) override;
  void SetColor(float r, float g, float b, float a) override;
  void SetClearColor(float r, float g, float b, float a) override;
  void Clear() override;
  void SetViewport(int x, int y, int w, int h, int windowW, int windowH) override;
  void SetProjection(int w, int h) override;
  void DrawQuad(const ImageQuad& q) override;
  void DrawBox(float cx, float cy, float w, float h) override;
  bool ReadPixels(int x, int y, int w, int h, uint8_t* out) override;
  void DrawGlyphText(unsigned base, float x, float y, int w, int h, const char* text) override;

 protected:
  // The graphics API's side of it.
  virtual void DrawPieces(const FramePlan& plan) = 0;
  virtual void ApplyProjection(int w, int h) = 0;

  // Sends the plan, and the clear it owes once drawing goes out.
  void Flush();
  // Sends everything, the clear included, and the frame kept unseen when that is the last.
  void DrawNow();
  // The clear colour over the picture's place, and black around it when it is letterboxed;
  // with `covered` the picture's place is left as it is, as drawing covers it all.
  void ClearWindow(const float* color, bool covered);
  bool Letterboxed() const { return vx_ != 0 || vy_ != 0 || vw_ != winW_ || vh_ != winH_; }
  // The texels of the bound texture, read nearest.
  void UploadTexels(int w, int h, const uint8_t* rgba);

  FramePlan plan_;
  unsigned bound_ = 0;  // the texture the game asked for
  float color_[4] = {1, 1, 1, 1};
  float clear_[4] = {0, 0, 0, 0.5f};
  int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0, winW_ = 0, winH_ = 0;
  int projW_ = 0, projH_ = 0;
  const bool es_;    // OpenGL ES (or WebGL): no alpha test, no fixed pipeline
  const bool bgra_;  // texels go up blue first

 private:
  // One drawing call of the frame, as the game made it.
  struct Call {
    enum class Kind { Quad, Box, Text } kind;
    unsigned texture;
    float color[4];
    ImageQuad q;  // a box: its centre in tx, ty and its size in v[0].x, v[0].y
    PlannedText text;
    int projW = 0, projH = 0;
    bool operator==(const Call&) const = default;
  };

  void Record(Call c);
  // Plans the calls not planned yet.
  void Replay();
  // The owed clear, then the plan's pieces; the plan is empty after.
  void Send(bool covered);
  void SendOwedClear(bool covered);
  bool SameAsLastDrawn(bool covered);
  // Where the calls that show begin: at the last one that paints the whole screen opaque, or
  // at the first.
  size_t FirstShown(const std::vector<Call>& calls) const;
  // The calls from first show what the last frame drawn showed.
  bool ShowsAsLastDrawn(size_t first) const;

  // What this frame and the last one drawn show, byte for byte.
  std::vector<uint8_t> now_, last_;
  // The calls since the frame's clear, and those of the last frame drawn after its clear.
  std::vector<Call> calls_, lastCalls_;
  size_t lastShown_ = 0;  // FirstShown of lastCalls_
  size_t planned_ = 0;    // calls_ before this are in the plan
  float lastClear_[4] = {};
  // Some of this frame went out before its end, so it is drawn whatever it shows.
  bool drewEarly_ = false;
  bool clearOwed_ = false;
  float owedColor_[4] = {};
  bool redraw_ = true;
  // The last frame ended unseen; its plan is kept in case the frame buffer is read.
  bool skipped_ = false;
};

// Rows of a window-font glyph below its baseline: the raster position is the baseline, as
// with a system font.
constexpr float kGlyphDescent = 2;

// Codes that have a glyph, 32 to 127; anything else draws nothing.
std::string ShownGlyphs(const char* text);
