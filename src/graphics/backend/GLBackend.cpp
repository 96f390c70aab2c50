// SPDX-License-Identifier: GPL-3.0-or-later
// OpenGL 1.x's fixed pipeline: immediate mode, the matrix stack, textures on, depth test off,
// and blending (source alpha, one minus source alpha) wherever it can change a pixel. With
// the savings on the frame is planned (FramePlan): consecutive quads that share a texture and
// state go into one glBegin/glEnd with their positions worked out there; quads in plain white
// take the texels as they are (no multiply by the colour) and every quad is one colour, so
// nothing is shaded across it. With the savings off every quad goes out at once on
// its own, through the matrices, with blending: the reference the plan must match.

#include <GL/gl.h>

#include <cstdlib>
#include <cstring>

#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/PictureIO.h"
#include "graphics/backend/PlannedBackend.h"

namespace {

constexpr float kDepth = -1;

bool SavingsFromEnvironment() {
  const char* v = std::getenv("BOGRIN_GL_SAVINGS");
  return !(v && std::strcmp(v, "0") == 0);
}

void DrawQuadPlain(const ImageQuad& q) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(q.tx, q.ty, 0);
  glRotatef(q.rotationDeg, 0, 0, 1);
  glBegin(GL_QUADS);
  for (const QuadVertex& v : q.v) {
    glTexCoord2f(v.s, v.t);
    glVertex3f(v.x, v.y, kDepth);
  }
  glEnd();
}

void DrawBoxPlain(float cx, float cy, float w, float h) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(cx, cy, 0);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  glVertex3f(-0.5f * w, -0.5f * h, kDepth);
  glVertex3f(+0.5f * w, -0.5f * h, kDepth);
  glVertex3f(+0.5f * w, +0.5f * h, kDepth);
  glVertex3f(-0.5f * w, +0.5f * h, kDepth);
  glEnd();
  glEnable(GL_TEXTURE_2D);
}

void DrawText(const PlannedText& t) {
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, t.w, t.h, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_TEXTURE_2D);
  glRasterPos2f(t.x, t.y);
  glPushAttrib(GL_LIST_BIT);
  glListBase(t.base - 32);
  glCallLists(static_cast<GLsizei>(t.shown.size()), GL_UNSIGNED_BYTE, t.shown.data());
  glPopAttrib();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glEnable(GL_TEXTURE_2D);
}

class GLBackend final : public PlannedBackend {
 public:
  GLBackend() : savings_(SavingsFromEnvironment()) {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(savings_ ? GL_FLAT : GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest > 0) SetLargestTexture(largest);
  }

  void SetSavings(bool on) override {
    DrawNow();
    SetFill(Fill::Blend);
    glBindTexture(GL_TEXTURE_2D, bound_);
    sentTexture_ = bound_;
    glColor4fv(color_);
    SetTexelsAsTheyAre(false);
    savings_ = on;
    glShadeModel(savings_ ? GL_FLAT : GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  bool EndFrame() override {
    if (savings_) return PlannedBackend::EndFrame();
    return true;
  }

  unsigned CreateTexture(int w, int h, const uint8_t* rgba) override {
    unsigned tex = PlannedBackend::CreateTexture(w, h, rgba);
    sentTexture_ = tex;
    return tex;
  }

  void DeleteTexture(unsigned tex) override {
    PlannedBackend::DeleteTexture(tex);
    if (sentTexture_ == tex) sentTexture_ = 0;
  }

  void BindTexture(unsigned tex) override {
    PlannedBackend::BindTexture(tex);
    if (!savings_) glBindTexture(GL_TEXTURE_2D, tex);
  }

  void SetColor(float r, float g, float b, float a) override {
    PlannedBackend::SetColor(r, g, b, a);
    if (!savings_) glColor4f(r, g, b, a);
  }

  void Clear() override {
    if (savings_) return PlannedBackend::Clear();
    ClearWindow(clear_, false);
  }

  void DrawQuad(const ImageQuad& q) override {
    if (savings_) return PlannedBackend::DrawQuad(q);
    DrawQuadPlain(q);
  }

  void DrawBox(float cx, float cy, float w, float h) override {
    if (savings_) return PlannedBackend::DrawBox(cx, cy, w, h);
    DrawBoxPlain(cx, cy, w, h);
  }

  unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) override {
    Flush();
    GLuint base = glGenLists(count);
    for (int i = 0; i < count; ++i) {
      // glBitmap wants the bottom row first.
      uint8_t flipped[12];
      for (int r = 0; r < 12; ++r) flipped[r] = glyphs[i].rows[11 - r];
      glNewList(base + i, GL_COMPILE);
      glBitmap(8, 12, 0, kGlyphDescent, 8, 0, flipped);
      glEndList();
    }
    return base;
  }

  void DeleteGlyphLists(unsigned base, int count) override {
    Flush();
    if (base) glDeleteLists(base, count);
  }

  void DrawGlyphText(unsigned base, float x, float y, int w, int h, const char* text) override {
    if (savings_) return PlannedBackend::DrawGlyphText(base, x, y, w, h, text);
    if (base) DrawText({base, x, y, w, h, ShownGlyphs(text)});
  }

 protected:
  void ApplyProjection(int w, int h) override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  void DrawPieces(const FramePlan& plan) override {
    for (const PlanPiece& p : plan.Pieces()) Emit(plan, p);
    EndRun();
  }

 private:
  void Emit(const FramePlan& plan, const PlanPiece& p) {
    if (p.kind == PlanPiece::Kind::Text) {
      EndRun();
      SetFill(Fill::Blend);
      glColor4fv(p.color);
      DrawText(plan.TextOf(p));
      return;
    }
    if (p.kind == PlanPiece::Kind::Matrix) return EmitThroughMatrix(p);
    bool textured = !Boxed(p.state);
    bool asTheyAre = textured && White(p.color);
    bool sameRun = p.state == fill_ && (!textured || p.texture == sentTexture_) && asTheyAre == replace_;
    if (open_ && !sameRun) EndRun();
    if (!open_) {
      SetFill(p.state);
      SetTexelsAsTheyAre(asTheyAre);
      if (textured && p.texture != sentTexture_) {
        glBindTexture(GL_TEXTURE_2D, p.texture);
        sentTexture_ = p.texture;
      }
      glBegin(GL_QUADS);
      open_ = true;
      std::memcpy(sent_, p.color, sizeof sent_);
      glColor4fv(p.color);
    } else if (std::memcmp(sent_, p.color, sizeof sent_) != 0) {
      std::memcpy(sent_, p.color, sizeof sent_);
      glColor4fv(p.color);
    }
    for (const Corner& c : p.c) {
      if (textured) glTexCoord2f(c.s, c.t);
      glVertex3f(c.x, c.y, kDepth);
    }
  }

  void EmitThroughMatrix(const PlanPiece& p) {
    EndRun();
    SetFill(p.state);
    SetTexelsAsTheyAre(false);
    if (!Boxed(p.state) && p.texture != sentTexture_) {
      glBindTexture(GL_TEXTURE_2D, p.texture);
      sentTexture_ = p.texture;
    }
    glColor4fv(p.color);
    if (Boxed(p.state)) {
      DrawBoxPlain(p.q.tx, p.q.ty, 2 * p.q.v[1].x, 2 * p.q.v[2].y);
      glDisable(GL_TEXTURE_2D);  // as the box state has it
    } else {
      DrawQuadPlain(p.q);
    }
    glLoadIdentity();
  }

  // Texels times white are the texels: replacing skips the multiply in every pixel.
  void SetTexelsAsTheyAre(bool on) {
    if (on == replace_) return;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, on ? GL_REPLACE : GL_MODULATE);
    replace_ = on;
  }

  void EndRun() {
    if (!open_) return;
    glEnd();
    open_ = false;
  }

  void SetFill(Fill fill) {
    if (fill == fill_) return;
    if (Blends(fill) != Blends(fill_)) Blends(fill) ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if ((fill == Fill::Cutout) != (fill_ == Fill::Cutout)) {
      fill == Fill::Cutout ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
    }
    if (Boxed(fill) != Boxed(fill_)) Boxed(fill) ? glDisable(GL_TEXTURE_2D) : glEnable(GL_TEXTURE_2D);
    fill_ = fill;
  }

  bool savings_;
  bool open_ = false;
  bool replace_ = false;      // the texture environment replaces instead of modulating
  Fill fill_ = Fill::Blend;   // the state the constructor set up
  unsigned sentTexture_ = 0;  // the one bound in OpenGL
  float sent_[4] = {1, 1, 1, 1};
};

}  // namespace

RenderBackend* CreateGLBackend() { return new GLBackend(); }
