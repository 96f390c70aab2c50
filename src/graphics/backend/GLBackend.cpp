// Immediate-mode OpenGL 1.x drawing: textures on, depth test off, and blending (source alpha,
// one minus source alpha) wherever it can change a pixel.
//
// On a software rasteriser the cost is per pixel and per draw call, so with the savings on
// consecutive quads that share a texture and state go into one glBegin/glEnd with their
// positions worked out here, cells that are wholly opaque skip blending, cells with only clear
// and opaque texels use the alpha test, and wholly clear cells are left out. The frame is
// finished before the swap, so a fast run never queues frames ahead of the rasteriser.

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "graphics/RenderBackend.h"
#include "graphics/backend/AlphaCoverage.h"
#include "graphics/backend/PictureIO.h"

namespace {

constexpr float kDepth = -1;

// How the pixels of a run of quads meet the frame.
enum class Fill { None, Opaque, Cutout, Blend, Box, BlendBox };

struct Rotation {
  float c, s;
};

// Quarter turns exactly, so that upright and mirrored cells land on whole pixels.
Rotation RotationOf(float degrees) {
  float turns = degrees / 90.0f;
  if (turns == std::floor(turns)) {
    switch (static_cast<int>(std::fmod(turns, 4.0f) + 4) % 4) {
      case 0: return {1, 0};
      case 1: return {0, 1};
      case 2: return {-1, 0};
      default: return {0, -1};
    }
  }
  float r = degrees * static_cast<float>(M_PI / 180.0);
  return {std::cos(r), std::sin(r)};
}

bool SavingsFromEnvironment() {
  const char* v = std::getenv("BOGRIN_GL_SAVINGS");
  return !(v && std::strcmp(v, "0") == 0);
}

class GLBackend final : public RenderBackend {
 public:
  GLBackend() : savings_(SavingsFromEnvironment()) {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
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

  bool IsNull() const override { return false; }

  void SetSavings(bool on) override {
    EndRun();
    SetFill(Fill::Blend);
    savings_ = on;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  void EndFrame() override {
    EndRun();
    if (savings_) glFinish();
  }

  unsigned CreateTexture(int w, int h, const uint8_t* rgba) override {
    EndRun();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    bound_ = tex;
    textures_[tex] = {w, h, std::make_unique<AlphaCoverage>(w, h, rgba)};
    return tex;
  }

  void DeleteTexture(unsigned tex) override {
    EndRun();
    GLuint t = tex;
    glDeleteTextures(1, &t);
    textures_.erase(tex);
    if (bound_ == tex) bound_ = 0;
  }

  void BindTexture(unsigned tex) override {
    if (tex == bound_) return;
    EndRun();
    glBindTexture(GL_TEXTURE_2D, tex);
    bound_ = tex;
  }

  void SetColor(float r, float g, float b, float a) override {
    color_[0] = r;
    color_[1] = g;
    color_[2] = b;
    color_[3] = a;
    if (!savings_) glColor4f(r, g, b, a);
  }

  void SetClearColor(float r, float g, float b, float a) override {
    EndRun();
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
    clear_[3] = a;
    glClearColor(r, g, b, a);
  }

  void Clear() override {
    EndRun();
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
    EndRun();
    vx_ = x;
    vy_ = y;
    vw_ = w;
    vh_ = h;
    winW_ = windowW;
    winH_ = windowH;
    glViewport(x, y, w, h);
  }

  void SetProjection(int w, int h) override {
    EndRun();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  void DrawQuad(const ImageQuad& q) override {
    if (!savings_) return DrawQuadPlain(q);
    Fill fill = FillOf(q);
    if (fill == Fill::None) return;
    Begin(fill);
    Rotation r = RotationOf(q.rotationDeg);
    for (const QuadVertex& v : q.v) {
      glTexCoord2f(v.s, v.t);
      glVertex3f(r.c * v.x - r.s * v.y + q.tx, r.s * v.x + r.c * v.y + q.ty, kDepth);
    }
  }

  void DrawBox(float cx, float cy, float w, float h) override {
    if (!savings_) return DrawBoxPlain(cx, cy, w, h);
    Begin(Translucent() ? Fill::BlendBox : Fill::Box);
    glVertex3f(cx - 0.5f * w, cy - 0.5f * h, kDepth);
    glVertex3f(cx + 0.5f * w, cy - 0.5f * h, kDepth);
    glVertex3f(cx + 0.5f * w, cy + 0.5f * h, kDepth);
    glVertex3f(cx - 0.5f * w, cy + 0.5f * h, kDepth);
  }

  bool ReadPixels(int x, int y, int w, int h, uint8_t* out) override {
    EndRun();
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return glGetError() == GL_NO_ERROR;
  }

  unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) override {
    EndRun();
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
    EndRun();
    if (base) glDeleteLists(base, count);
  }

  void DrawGlyphText(unsigned base, float x, float y, int w, int h, const char* text) override {
    if (!base) return;
    EndRun();
    SetFill(Fill::Blend);
    glColor4fv(color_);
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
  struct Texture {
    int w = 0, h = 0;
    std::unique_ptr<AlphaCoverage> alpha;
  };

  bool Translucent() const { return color_[3] < 1; }

  // What a quad's cell and the current colour need; None when it would change no pixel.
  Fill FillOf(const ImageQuad& q) {
    auto found = textures_.find(bound_);
    if (found == textures_.end()) return Fill::Blend;
    Texture& tex = found->second;
    float s0 = q.v[0].s, s1 = q.v[0].s, t0 = q.v[0].t, t1 = q.v[0].t;
    for (const QuadVertex& v : q.v) {
      s0 = std::fmin(s0, v.s);
      s1 = std::fmax(s1, v.s);
      t0 = std::fmin(t0, v.t);
      t1 = std::fmax(t1, v.t);
    }
    CellAlpha a = tex.alpha->Classify(static_cast<int>(std::lround(s0 * tex.w)), static_cast<int>(std::lround(t0 * tex.h)),
                                      static_cast<int>(std::lround(s1 * tex.w)), static_cast<int>(std::lround(t1 * tex.h)));
    if (a == CellAlpha::Clear) return Fill::None;
    if (Translucent() || a == CellAlpha::Translucent) return Fill::Blend;
    return a == CellAlpha::Opaque ? Fill::Opaque : Fill::Cutout;
  }

  // Continues the open run when the state matches, else starts a new one.
  void Begin(Fill fill) {
    if (open_ && fill != fill_) EndRun();
    if (!open_) {
      SetFill(fill);
      glBegin(GL_QUADS);
      open_ = true;
      std::memcpy(sent_, color_, sizeof sent_);
      glColor4fv(color_);
    } else if (std::memcmp(sent_, color_, sizeof sent_) != 0) {
      std::memcpy(sent_, color_, sizeof sent_);
      glColor4fv(color_);
    }
  }

  void EndRun() {
    if (!open_) return;
    glEnd();
    open_ = false;
  }

  static bool Blends(Fill f) { return f == Fill::Blend || f == Fill::BlendBox; }
  static bool Boxed(Fill f) { return f == Fill::Box || f == Fill::BlendBox; }

  void SetFill(Fill fill) {
    if (fill == fill_) return;
    if (Blends(fill) != Blends(fill_)) Blends(fill) ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
    if ((fill == Fill::Cutout) != (fill_ == Fill::Cutout)) {
      fill == Fill::Cutout ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
    }
    if (Boxed(fill) != Boxed(fill_)) Boxed(fill) ? glDisable(GL_TEXTURE_2D) : glEnable(GL_TEXTURE_2D);
    fill_ = fill;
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

  // Rows of a glyph below its baseline: the raster position is the baseline, as with a
  // system font.
  static constexpr float kDescent = 2;
  bool savings_;
  bool open_ = false;
  Fill fill_ = Fill::Blend;  // the state the constructor set up
  unsigned bound_ = 0;
  float color_[4] = {1, 1, 1, 1};
  float sent_[4] = {1, 1, 1, 1};
  float clear_[4] = {0, 0, 0, 0.5f};
  int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0, winW_ = 0, winH_ = 0;
  std::unordered_map<unsigned, Texture> textures_;
};

}  // namespace

RenderBackend* CreateGLBackend() { return new GLBackend(); }
