// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/PlannedBackend.h"

#include <GL/gl.h>

std::string ShownGlyphs(const char* text) {
  std::string shown;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c >= 32 && c <= 127) shown += static_cast<char>(c);
  }
  return shown;
}

bool PlannedBackend::EndFrame() {
  if (!redraw_ && record_.SameAsKept()) {
    skipped_ = true;
    return false;
  }
  Flush();
  SendOwedClear(false);
  FinishFrame();
  record_.Keep();
  redraw_ = false;
  return true;
}

void PlannedBackend::Flush() {
  if (plan_.Empty()) return;
  SendOwedClear(plan_.Finish());
  DrawPieces(plan_);
  plan_.Drop();
}

void PlannedBackend::SendOwedClear(bool covered) {
  if (!clearOwed_) return;
  clearOwed_ = false;
  ClearWindow(owedColor_, covered);
}

void PlannedBackend::ClearWindow(const float* color, bool covered) {
  if (!Letterboxed()) {
    if (covered) return;
    glClearColor(color[0], color[1], color[2], color[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  if (covered) return;
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx_, vy_, vw_, vh_);
  glClearColor(color[0], color[1], color[2], color[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
}

unsigned PlannedBackend::CreateTexture(int w, int h, const uint8_t* rgba) {
  Flush();
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  plan_.AddTexture(tex, w, h, rgba);
  BindTexture(tex);
  // A texture name can come back with other texels.
  redraw_ = true;
  return tex;
}

void PlannedBackend::DeleteTexture(unsigned tex) {
  Flush();
  GLuint t = tex;
  glDeleteTextures(1, &t);
  plan_.RemoveTexture(tex);
  if (bound_ == tex) bound_ = 0;
  redraw_ = true;
}

void PlannedBackend::BindTexture(unsigned tex) {
  bound_ = tex;
  plan_.Bind(tex);
}

void PlannedBackend::SetColor(float r, float g, float b, float a) {
  color_[0] = r;
  color_[1] = g;
  color_[2] = b;
  color_[3] = a;
  plan_.SetColor(color_);
}

void PlannedBackend::SetClearColor(float r, float g, float b, float a) {
  clear_[0] = r;
  clear_[1] = g;
  clear_[2] = b;
  clear_[3] = a;
}

void PlannedBackend::Clear() {
  if (skipped_) {
    plan_.Drop();
    skipped_ = false;
  }
  Flush();
  // Owed until the first drawing goes out, which may cover it all.
  clearOwed_ = true;
  std::memcpy(owedColor_, clear_, sizeof owedColor_);
  record_.Begin();
  record_.Add(clear_);
}

void PlannedBackend::SetViewport(int x, int y, int w, int h, int windowW, int windowH) {
  Flush();
  vx_ = x;
  vy_ = y;
  vw_ = w;
  vh_ = h;
  winW_ = windowW;
  winH_ = windowH;
  ApplyViewport();
  redraw_ = true;
}

void PlannedBackend::SetProjection(int w, int h) {
  Flush();
  plan_.SetProjection(w, h);
  ApplyProjection(w, h);
  record_.Add(w);
  record_.Add(h);
}

void PlannedBackend::DrawQuad(const ImageQuad& q) {
  record_.Add(bound_);
  record_.Add(color_);
  record_.Add(q);
  plan_.Quad(q);
}

void PlannedBackend::DrawBox(float cx, float cy, float w, float h) {
  const float box[4] = {cx, cy, w, h};
  record_.Add(color_);
  record_.Add(box);
  plan_.Box(cx, cy, w, h);
}

void PlannedBackend::DrawNow() {
  skipped_ = false;
  Flush();
  SendOwedClear(false);
}

bool PlannedBackend::ReadPixels(int x, int y, int w, int h, uint8_t* out) {
  // A frame that ended unseen is drawn now, so that what is read is that frame.
  DrawNow();
  glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
  return glGetError() == GL_NO_ERROR;
}

void PlannedBackend::DrawGlyphText(unsigned base, float x, float y, int w, int h, const char* text) {
  if (!base) return;
  PlannedText t{base, x, y, w, h, ShownGlyphs(text)};
  const float at[2] = {x, y};
  const int in[3] = {static_cast<int>(base), w, h};
  record_.Add(color_);
  record_.Add(at);
  record_.Add(in);
  record_.AddBytes(t.shown.data(), t.shown.size() + 1);
  plan_.Text(std::move(t));
}
