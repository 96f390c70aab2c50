// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/PlannedBackend.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <utility>

#include "graphics/Quad.h"

namespace {

bool OnOpenGLES() {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return v && std::strncmp(v, "OpenGL ES", 9) == 0;
}

// The software rasteriser samples textures in its fast path only in the frame buffer's own
// byte order, blue first; OpenGL takes texels that way, OpenGL ES only with an extension.
bool TakesBgra(bool es) {
  if (!es) return true;
  const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return ext && std::strstr(ext, "GL_EXT_texture_format_BGRA8888");
}

}  // namespace

PlannedBackend::PlannedBackend() : es_(OnOpenGLES()), bgra_(TakesBgra(es_)) {}

std::string ShownGlyphs(const char* text) {
  std::string shown;
  for (const char* p = text; *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c >= 32 && c <= 127) shown += static_cast<char>(c);
  }
  return shown;
}

bool PlannedBackend::EndFrame() {
  const bool drawnAnyway = drewEarly_ || redraw_;
  // Planning is most of the cost of a frame that shows nothing new. Its calls stay unplanned
  // in case the frame buffer is read.
  const bool sameClear = clearOwed_ && std::memcmp(owedColor_, lastClear_, sizeof lastClear_) == 0;
  const size_t shown = FirstShown(calls_);
  if (!drawnAnyway && sameClear && ShowsAsLastDrawn(shown)) {
    skipped_ = true;
    return false;
  }
  Replay();
  const bool covered = plan_.Finish();
  const bool same = SameAsLastDrawn(covered) && !drawnAnyway;
  // Either way these calls now give the picture shown; the plan holds them, so they go.
  std::memcpy(lastClear_, owedColor_, sizeof lastClear_);
  lastShown_ = shown;
  lastCalls_.swap(calls_);
  planned_ = calls_.size();
  if (same) {
    skipped_ = true;
    return false;
  }
  Send(covered);
  // Finished before the swap, so that a fast run never queues frames (and the buffers they
  // hold) ahead of the rasteriser.
  glFinish();
  last_.swap(now_);
  redraw_ = false;
  return true;
}

size_t PlannedBackend::FirstShown(const std::vector<Call>& calls) const {
  size_t first = calls.size();
  while (first > 0) {
    const Call& c = calls[--first];
    if (c.kind == Call::Kind::Quad && c.projW == kScreenW && c.projH == kScreenH &&
        plan_.HidesScreen(c.texture, c.color, c.q)) {
      break;
    }
  }
  // Window-font text is drawn in the window's own frame and may reach past the picture.
  for (size_t i = 0; i < first; ++i) {
    if (calls[i].kind == Call::Kind::Text) return 0;
  }
  return first;
}

// Calls that differ only where a later picture paints over them change nothing shown: the
// rain of a level behind the title menu, say.
bool PlannedBackend::ShowsAsLastDrawn(size_t first) const {
  return calls_.size() - first == lastCalls_.size() - lastShown_ &&
         std::equal(calls_.begin() + static_cast<std::ptrdiff_t>(first), calls_.end(),
                    lastCalls_.begin() + static_cast<std::ptrdiff_t>(lastShown_));
}

void PlannedBackend::Record(Call c) {
  c.texture = bound_;
  std::memcpy(c.color, color_, sizeof c.color);
  c.projW = projW_;
  c.projH = projH_;
  calls_.push_back(std::move(c));
}

void PlannedBackend::Replay() {
  for (; planned_ < calls_.size(); ++planned_) {
    const Call& c = calls_[planned_];
    plan_.Bind(c.texture);
    plan_.SetColor(c.color);
    switch (c.kind) {
      case Call::Kind::Quad: plan_.Quad(c.q); break;
      case Call::Kind::Box: plan_.Box(c.q.tx, c.q.ty, c.q.v[0].x, c.q.v[0].y); break;
      case Call::Kind::Text: plan_.Text(c.text); break;
    }
  }
}

// What the frame shows: the clear, the viewport, the projection and the pieces that go out, hidden ones left
// out, so that changes under a full-screen picture do not count.
bool PlannedBackend::SameAsLastDrawn(bool covered) {
  now_.clear();
  auto add = [this](const void* p, size_t n) {
    const size_t at = now_.size();
    now_.resize(at + n);
    std::memcpy(now_.data() + at, p, n);
  };
  const int view[8] = {vx_, vy_, vw_, vh_, winW_, winH_, projW_, projH_};
  const bool clear[2] = {clearOwed_, covered};
  add(view, sizeof view);
  add(clear, sizeof clear);
  add(owedColor_, sizeof owedColor_);
  for (const PlanPiece& p : plan_.Pieces()) {
    add(&p, sizeof p);
    if (p.kind == PlanPiece::Kind::Text) {
      const std::string& shown = plan_.TextOf(p).shown;
      add(shown.c_str(), shown.size() + 1);
    }
  }
  return !last_.empty() && now_ == last_;
}

void PlannedBackend::Flush() {
  Replay();
  if (plan_.Empty()) return;
  Send(plan_.Finish());
  drewEarly_ = true;
}

void PlannedBackend::Send(bool covered) {
  SendOwedClear(covered);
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
  UploadTexels(w, h, rgba);
  plan_.AddTexture(tex, w, h, rgba);
  BindTexture(tex);
  // A texture name can come back with other texels.
  redraw_ = true;
  return tex;
}

void PlannedBackend::UploadTexels(int w, int h, const uint8_t* rgba) {
  if (bgra_) {
    std::vector<uint8_t> texels(rgba, rgba + static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < texels.size(); i += 4) std::swap(texels[i], texels[i + 2]);
    // OpenGL ES wants the internal format to be the one given.
    const GLint inside = es_ ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, inside, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
  } else {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void PlannedBackend::DeleteTexture(unsigned tex) {
  Flush();
  GLuint t = tex;
  glDeleteTextures(1, &t);
  plan_.RemoveTexture(tex);
  if (bound_ == tex) bound_ = 0;
  redraw_ = true;
}

void PlannedBackend::BindTexture(unsigned tex) { bound_ = tex; }

void PlannedBackend::SetColor(float r, float g, float b, float a) {
  color_[0] = r;
  color_[1] = g;
  color_[2] = b;
  color_[3] = a;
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
    planned_ = calls_.size();
    skipped_ = false;
  }
  Flush();
  calls_.clear();
  planned_ = 0;
  // Owed until the first drawing goes out, which may cover it all.
  clearOwed_ = true;
  std::memcpy(owedColor_, clear_, sizeof owedColor_);
  drewEarly_ = false;
}

void PlannedBackend::SetViewport(int x, int y, int w, int h, int windowW, int windowH) {
  Flush();
  vx_ = x;
  vy_ = y;
  vw_ = w;
  vh_ = h;
  winW_ = windowW;
  winH_ = windowH;
  glViewport(vx_, vy_, vw_, vh_);
  redraw_ = true;
}

void PlannedBackend::SetProjection(int w, int h) {
  // The same projection again changes nothing, and sending the plan early would have the
  // frame drawn whatever it shows.
  if (w == projW_ && h == projH_) return;
  projW_ = w;
  projH_ = h;
  Flush();
  plan_.SetProjection(w, h);
  ApplyProjection(w, h);
}

void PlannedBackend::DrawQuad(const ImageQuad& q) { Record({Call::Kind::Quad, 0, {}, q, {}}); }

void PlannedBackend::DrawBox(float cx, float cy, float w, float h) {
  ImageQuad q;
  q.tx = cx;
  q.ty = cy;
  q.v[0].x = w;
  q.v[0].y = h;
  Record({Call::Kind::Box, 0, {}, q, {}});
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
  Record({Call::Kind::Text, 0, {}, {}, {base, x, y, w, h, ShownGlyphs(text)}});
}
