// Immediate-mode OpenGL 1.x drawing: the state the game relies on is textures on, blending on
// (source alpha, one minus source alpha) and depth test off.

#include <GL/gl.h>

#include <cstring>
#include <string>

#include "graphics/RenderBackend.h"

namespace {

class GLBackend final : public RenderBackend {
 public:
  GLBackend() {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  bool IsNull() const override { return false; }

  unsigned CreateTexture(int w, int h, const uint8_t* rgba) override {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return tex;
  }

  void DeleteTexture(unsigned tex) override {
    GLuint t = tex;
    glDeleteTextures(1, &t);
  }

  void BindTexture(unsigned tex) override { glBindTexture(GL_TEXTURE_2D, tex); }

  void SetColor(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }

  void SetClearColor(float r, float g, float b, float a) override {
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
    clear_[3] = a;
    glClearColor(r, g, b, a);
  }

  void Clear() override {
    bool letterboxed = vx_ != 0 || vy_ != 0 || vw_ != winW_ || vh_ != winH_;
    if (!letterboxed) {
      glClear(GL_COLOR_BUFFER_BIT);
      return;
    }
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx_, vy_, vw_, vh_);
    glClearColor(clear_[0], clear_[1], clear_[2], clear_[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
  }

  void SetViewport(int x, int y, int w, int h, int windowW, int windowH) override {
    vx_ = x;
    vy_ = y;
    vw_ = w;
    vh_ = h;
    winW_ = windowW;
    winH_ = windowH;
    glViewport(x, y, w, h);
  }

  void SetProjection(int w, int h) override {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
  }

  void DrawQuad(const ImageQuad& q) override {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(q.tx, q.ty, 0);
    glRotatef(q.rotationDeg, 0, 0, 1);
    glBegin(GL_QUADS);
    for (const QuadVertex& v : q.v) {
      glTexCoord2f(v.s, v.t);
      glVertex3f(v.x, v.y, -1);
    }
    glEnd();
  }

  void DrawBox(float cx, float cy, float w, float h) override {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(cx, cy, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_QUADS);
    glVertex3f(-0.5f * w, -0.5f * h, -1);
    glVertex3f(+0.5f * w, -0.5f * h, -1);
    glVertex3f(+0.5f * w, +0.5f * h, -1);
    glVertex3f(-0.5f * w, +0.5f * h, -1);
    glEnd();
    glEnable(GL_TEXTURE_2D);
  }

  bool ReadPixels(int x, int y, int w, int h, uint8_t* out) override {
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return glGetError() == GL_NO_ERROR;
  }

  unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) override {
    GLuint base = glGenLists(count);
    for (int i = 0; i < count; ++i) {
      // glBitmap wants the bottom row first.
      uint8_t flipped[12];
      for (int r = 0; r < 12; ++r) flipped[r] = glyphs[i].rows[11 - r];
      glNewList(base + i, GL_COMPILE);
      glBitmap(8, 12, 0, kDescent, 8, 0, flipped);
      glEndList();
    }
    return base;
  }

  void DeleteGlyphLists(unsigned base, int count) override {
    if (base) glDeleteLists(base, count);
  }

  void DrawGlyphText(unsigned base, float x, float y, int w, int h, const char* text) override {
    if (!base) return;
    // Only codes that have a list: anything else would call some other list.
    std::string shown;
    for (const char* p = text; *p; ++p) {
      auto c = static_cast<unsigned char>(*p);
      if (c >= 32 && c <= 127) shown += static_cast<char>(c);
    }
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glRasterPos2f(x, y);
    glPushAttrib(GL_LIST_BIT);
    glListBase(base - 32);
    glCallLists(static_cast<GLsizei>(shown.size()), GL_UNSIGNED_BYTE, shown.data());
    glPopAttrib();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_TEXTURE_2D);
  }

 private:
  // Rows of a glyph below its baseline: the raster position is the baseline, as with a
  // system font.
  static constexpr float kDescent = 2;
  float clear_[4] = {0, 0, 0, 0.5f};
  int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0, winW_ = 0, winH_ = 0;
};

}  // namespace

RenderBackend* CreateGLBackend() { return new GLBackend(); }
