// SPDX-License-Identifier: GPL-3.0-or-later
// Vertex buffers and a few small shaders in the common subset of GLSL ES 1.00 and GLSL 1.20,
// for OpenGL 2.1, OpenGL ES 2 and WebGL alike: no fixed-function call, no vertex array
// object, no client-side array. A frame's quads go into one vertex buffer, grown as needed
// and reused every frame, and out in as few draw calls as texture and blend changes allow.
//
// The pixels are those of the fixed pipeline, so the arithmetic is that pipeline's: the
// projection goes in as the matrix it would build; quads off the
// whole pixels carry their own matrix, worked out as the matrix stack works it out; quads split
// into triangles along the same diagonal; and window-font text lands where raster bitmaps
// land. One case still parts by a texel: such a quad that crosses the edge of the screen,
// where a pixel centre falls exactly on a texel edge in the part the clipper cut.
//
// On the software rasteriser most of a frame's cost is its pixels, so quads on whole pixels
// are drawn the way its fast path for rectangles takes them: no depth buffer, textures blue
// first, and fragment shaders without a discard.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/Notice.h"
#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/PictureIO.h"
#include "graphics/backend/PlannedBackend.h"

namespace {

const char* kVertexShader = R"(
uniform mat4 uMatrix;
attribute vec2 aPos;
attribute vec2 aTex;
attribute vec4 aColor;
varying vec2 vTex;
varying vec4 vColor;
void main() {
  vec4 p = vec4(aPos, -1.0, 1.0);
  gl_Position = uMatrix * p;
  vTex = aTex;
  vColor = clamp(aColor, 0.0, 1.0);
}
)";

const char* kFragmentHead = R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D uTexture;
varying vec2 vTex;
varying vec4 vColor;
)";

// How a draw's fragments are shaded.
enum Shading { kPlain, kGeneral, kBox, kShadings };

// The software rasteriser's fast path for rectangles (shaders without a discard) gives the
// fixed pipeline's pixels only for some draws: it rounds blending and tints its own way. So it
// is kept to quads on whole pixels in plain white that do not blend and that it samples as the
// triangle path would (see ShadingOf), with the alpha test leaving out clear texels; the texels
// times white are the texels, so there is no multiply either. Everything else has the general
// shading, where the discard keeps it off the fast path and leaves out a texel that comes out
// clear, as the alpha test and blending leave it out; and everything does on OpenGL ES, which
// has no alpha test. Boxes take the colour alone: their texture is white, and one fetch a pixel
// fewer counts on a box the size of a message window.
const char* kShadingMain[kShadings] = {"void main() { gl_FragColor = texture2D(uTexture, vTex); }\n",
                                       R"(void main() {
  vec4 c = texture2D(uTexture, vTex) * vColor;
  if (c.a <= 0.0) discard;
  gl_FragColor = c;
}
)",
                                       R"(void main() {
  if (vColor.a <= 0.0) discard;
  gl_FragColor = vColor;
}
)"};

enum Attribute : GLuint { kPos = 0, kTex = 1, kColor = 2 };

struct Vertex {
  float x, y, s, t;
  float r, g, b, a;
};

// A 4 x 4 matrix by rows.
struct Matrix {
  float m[4][4];
};

Matrix Identity() {
  Matrix r{};
  for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
  return r;
}

// Summed left to right in single precision, as the matrix stack multiplies.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] =
          a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  return r;
}

Matrix Ortho(float left, float right, float bottom, float top) {
  const float nearVal = -1, farVal = 1;
  Matrix r{};
  r.m[0][0] = 2.0f / (right - left);
  r.m[0][3] = -(right + left) / (right - left);
  r.m[1][1] = 2.0f / (top - bottom);
  r.m[1][3] = -(top + bottom) / (top - bottom);
  r.m[2][2] = -2.0f / (farVal - nearVal);
  r.m[2][3] = -(farVal + nearVal) / (farVal - nearVal);
  r.m[3][3] = 1;
  return r;
}

// Translated to (tx, ty), then turned about z.
Matrix Placed(float tx, float ty, float degrees) {
  Matrix t = Identity();
  t.m[0][3] = tx;
  t.m[1][3] = ty;
  Matrix r = Identity();
  const float radians = static_cast<float>(degrees * M_PI / 180.0);
  const float s = std::sin(radians), c = std::cos(radians);
  r.m[0][0] = c;
  r.m[0][1] = -s;
  r.m[1][0] = s;
  r.m[1][1] = c;
  return Multiply(t, r);
}

// The two triangles of a quad, split as the fixed pipeline splits those that lie inside the
// screen.
constexpr int kQuadTriangles[6] = {0, 1, 2, 0, 2, 3};

// Glyph cells side by side in one texture, white where a bit is set and clear elsewhere.
constexpr int kGlyphW = 8, kGlyphH = 12;
constexpr int kAtlasH = 16;
// The nudge raster bitmaps are placed with.
constexpr double kRasterNudge = 0.0001;

int PowerOfTwoAtLeast(int n) {
  int p = 1;
  while (p < n) p *= 2;
  return p;
}

// What the compiler or the linker said of a shader or a program that failed.
void AppendInfoLog(GLuint object, bool program, std::string* log) {
  char buf[1024] = {};
  program ? glGetProgramInfoLog(object, sizeof buf, nullptr, buf)
          : glGetShaderInfoLog(object, sizeof buf, nullptr, buf);
  *log += buf;
}

GLuint Compile(GLenum kind, const std::string& source, std::string* log) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) AppendInfoLog(s, false, log);
  return s;
}

class ShaderBackend final : public PlannedBackend {
 public:
  ShaderBackend() {
    const std::string version = es_ ? "#version 100\n" : "#version 120\n";
    std::string log;
    GLuint vs = Compile(GL_VERTEX_SHADER, version + kVertexShader, &log);
    bool built = true;
    for (int i = 0; i < kShadings; ++i)
      built = Build(vs, version + kFragmentHead + kShadingMain[i], &programs_[i], &log) && built;
    if (!built) ShowNotice("The drawing shaders did not build: " + log);
    glDeleteShader(vs);
    glUseProgram(using_->id);

    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(kPos);
    glEnableVertexAttribArray(kTex);
    glEnableVertexAttribArray(kColor);
    PointAttributes();

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    UploadTexels(1, 1, white);

    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
#ifndef __EMSCRIPTEN__  // WebGL has no alpha test to link
    if (!es_) glAlphaFunc(GL_GREATER, 0);
#endif
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software_ = renderer && std::strstr(renderer, "llvmpipe");
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (largest > 0) SetLargestTexture(largest);
  }

  ~ShaderBackend() override {
    glDeleteBuffers(1, &buffer_);
    glDeleteTextures(1, &white_);
    glUseProgram(0);
    for (Program& p : programs_) glDeleteProgram(p.id);
  }

  unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) override {
    Flush();
    const int w = PowerOfTwoAtLeast(count * kGlyphW);
    std::vector<uint8_t> texels(static_cast<size_t>(w) * kAtlasH * 4, 0);
    for (int i = 0; i < count; ++i) {
      for (int y = 0; y < kGlyphH; ++y) {
        for (int x = 0; x < kGlyphW; ++x) {
          if (!(glyphs[i].rows[y] & (0x80 >> x))) continue;
          std::memset(&texels[(static_cast<size_t>(y) * w + i * kGlyphW + x) * 4], 255, 4);
        }
      }
    }
    unsigned tex = CreateTexture(w, kAtlasH, texels.data());
    atlasW_ = w;
    return tex;
  }

  void DeleteGlyphLists(unsigned base, int) override {
    if (base) DeleteTexture(base);
  }

 protected:
  void ApplyProjection(int w, int h) override {
    projection_ = Ortho(0, static_cast<float>(w), static_cast<float>(h), 0);
  }

  void DrawPieces(const FramePlan& plan) override {
    draws_.clear();
    vertices_.clear();
    for (const PlanPiece& p : plan.Pieces()) Lay(plan, p);
    Upload();
    bool sentOwn = false;
    for (const Draw& d : draws_) {
      // The software rasteriser draws a tile of the screen the slow way, everything in it, once
      // the edge of a triangle that is not part of a rectangle crosses it. Quads through their
      // own matrix are such triangles; ending the rasteriser's batch before and after them keeps
      // the slow way to them.
      const bool own = d.frame == Frame::Own;
      if (own != sentOwn && software_) glFlush();
      sentOwn = own;
      Send(d);
    }
  }

 private:
  enum class Frame { Projection, Own, Window };

  struct Program {
    GLuint id = 0;
    GLint matrix = -1;
    Matrix sent = {};
    bool sentOnce = false;
  };

  // The fragment shader, linked to the vertex shader vs.
  static bool Build(GLuint vs, const std::string& fragment, Program* out, std::string* log) {
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glBindAttribLocation(id, kPos, "aPos");
    glBindAttribLocation(id, kTex, "aTex");
    glBindAttribLocation(id, kColor, "aColor");
    glLinkProgram(id);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &linked);
    if (!linked) AppendInfoLog(id, true, log);
    glUseProgram(id);
    glUniform1i(glGetUniformLocation(id, "uTexture"), 0);
    out->id = id;
    out->matrix = glGetUniformLocation(id, "uMatrix");
    return linked;
  }

  struct Draw {
    Fill state;
    unsigned texture;
    Shading shading;
    Frame frame;
    Matrix matrix;
    int first, count;
  };

  void PointAttributes() {
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(kTex, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, s)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
  }

  void AddQuad(const Corner* c, const float* color) {
    for (int i : kQuadTriangles) {
      vertices_.push_back({c[i].x, c[i].y, c[i].s, c[i].t, color[0], color[1], color[2], color[3]});
    }
  }

  // A quad on whole pixels. The rasteriser draws quads that are rectangles on screen through its
  // rectangle path, and there the fast way works texture coordinates out its own way: for a
  // mirrored quad scaled up it takes the neighbouring texel. The general shading there draws
  // what the triangle path would.
  Shading ShadingOf(const PlanPiece& p, const FramePlan& plan) const {
    const bool opaque = p.state == Fill::Cutout || p.state == Fill::Box;
    const bool sampledAlike = Boxed(p.state) || Upright(p.c) || OneTexelAPixel(plan, p);
    if (!es_ && opaque && sampledAlike && White(p.color)) return kPlain;
    return Boxed(p.state) ? kBox : kGeneral;
  }

  // A quad on whole pixels has a whole number of pixels to a texel, the same both ways; the
  // texture coordinates are fractions, so it is told apart from two or more.
  static bool OneTexelAPixel(const FramePlan& plan, const PlanPiece& p) {
    int w = 0, h = 0;
    if (!plan.TextureSize(p.texture, &w, &h)) return false;
    const float pixels = std::fabs(p.c[0].x - p.c[1].x) + std::fabs(p.c[0].y - p.c[1].y);
    const float texels = std::fabs(p.c[0].s - p.c[1].s) * w + std::fabs(p.c[0].t - p.c[1].t) * h;
    return pixels < 1.5f * texels;
  }

  // The texture lies as it is on screen: s grows to the right and t downwards.
  static bool Upright(const Corner* c) {
    return c[0].y == c[1].y && c[1].x == c[2].x && c[0].x > c[1].x && c[0].s > c[1].s && c[1].y > c[2].y &&
           c[1].t > c[2].t;
  }

  // Joins the last draw when it is of the same texture and state in the projection.
  Draw& DrawFor(Fill state, unsigned texture, Shading shading, Frame frame) {
    if (frame == Frame::Projection && !draws_.empty()) {
      Draw& last = draws_.back();
      if (last.frame == frame && last.state == state && last.texture == texture && last.shading == shading) {
        return last;
      }
    }
    const int first = static_cast<int>(vertices_.size());
    draws_.push_back({state, texture, shading, frame, projection_, first, 0});
    return draws_.back();
  }

  void Lay(const FramePlan& plan, const PlanPiece& p) {
    const unsigned texture = Boxed(p.state) ? white_ : p.texture;
    if (p.kind == PlanPiece::Kind::Text) return LayText(plan.TextOf(p), p.color);
    if (p.kind == PlanPiece::Kind::Quad) {
      Draw& d = DrawFor(p.state, texture, ShadingOf(p, plan), Frame::Projection);
      AddQuad(p.c, p.color);
      d.count += 6;
      return;
    }
    Draw& d = DrawFor(p.state, texture, Boxed(p.state) ? kBox : kGeneral, Frame::Own);
    d.matrix = Multiply(projection_, Placed(p.q.tx, p.q.ty, p.q.rotationDeg));
    // Such a quad may come out a rectangle on screen all the same, where the rectangle path's
    // set-up can take the texel beside the one the triangle path takes. A draw that is not all
    // pairs of triangles, a triangle of no area first, stays on the triangle path.
    if (!Boxed(p.state)) {
      for (int i = 0; i < 3; ++i) vertices_.push_back({});
      d.count = 3;
    }
    Corner c[4];
    for (int i = 0; i < 4; ++i) c[i] = {p.q.v[i].x, p.q.v[i].y, p.q.v[i].s, p.q.v[i].t};
    AddQuad(c, p.color);
    d.count += 6;
  }

  // Where the raster position (x, y) of a t.w x t.h projection lands in the window, whole
  // pixels from the bottom-left; false when it lies outside the projection, where nothing is
  // drawn.
  bool RasterPixel(const PlannedText& t, int* px, int* py) const {
    if (!(t.x >= 0 && t.x <= t.w && t.y >= 0 && t.y <= t.h)) return false;
    const double wx = vx_ + static_cast<double>(t.x) / t.w * vw_;
    const double wy = vy_ + (1 - static_cast<double>(t.y) / t.h) * vh_;
    *px = static_cast<int>(std::floor(wx + kRasterNudge));
    *py = static_cast<int>(std::floor(wy + kRasterNudge - kGlyphDescent));
    return true;
  }

  void LayText(const PlannedText& t, const float* color) {
    int x = 0, y = 0;
    if (t.shown.empty() || !RasterPixel(t, &x, &y)) return;
    Draw& d = DrawFor(Fill::Blend, t.base, kGeneral, Frame::Window);
    d.matrix = Ortho(0, static_cast<float>(winW_), 0, static_cast<float>(winH_));
    const float s = 1.0f / static_cast<float>(atlasW_), tt = 1.0f / kAtlasH;
    for (char ch : t.shown) {
      const int glyph = static_cast<unsigned char>(ch) - 32;
      const float x0 = static_cast<float>(x), x1 = x0 + kGlyphW, y0 = static_cast<float>(y),
                  y1 = y0 + kGlyphH;
      const float s0 = static_cast<float>(glyph * kGlyphW) * s, s1 = s0 + kGlyphW * s;
      // The bottom row on screen is the glyph's last row.
      Corner c[4] = {
          {x1, y0, s1, kGlyphH * tt}, {x0, y0, s0, kGlyphH * tt}, {x0, y1, s0, 0}, {x1, y1, s1, 0}};
      AddQuad(c, color);
      d.count += 6;
      x += kGlyphW;
    }
  }

  void Upload() {
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (bytes > capacity_) {
      capacity_ = std::max(bytes, capacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  }

  void Send(const Draw& d) {
    if (d.count == 0) return;
    SetFill(d.state);
    if (d.texture != sentTexture_) {
      glBindTexture(GL_TEXTURE_2D, d.texture);
      sentTexture_ = d.texture;
    }
    if (d.frame == Frame::Window) glViewport(0, 0, winW_, winH_);
    Program& program = programs_[d.shading];
    if (&program != using_) {
      glUseProgram(program.id);
      using_ = &program;
    }
    SetMatrix(d.matrix);
    glDrawArrays(GL_TRIANGLES, d.first, d.count);
    if (d.frame == Frame::Window) glViewport(vx_, vy_, vw_, vh_);
  }

  void SetMatrix(const Matrix& m) {
    if (using_->sentOnce && std::memcmp(&m, &using_->sent, sizeof m) == 0) return;
    // By columns, as OpenGL ES takes it.
    float columns[16];
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) columns[j * 4 + i] = m.m[i][j];
    }
    glUniformMatrix4fv(using_->matrix, 1, GL_FALSE, columns);
    using_->sent = m;
    using_->sentOnce = true;
  }

  // Cells of only clear and opaque texels go out with the alpha test where there is one, as the
  // fixed pipeline draws them; the general shading leaves out their clear texels anyway.
  void SetFill(Fill state) {
    const bool cutout = state == Fill::Cutout;
    const bool blend = Blends(state);
    if (blend != blending_) {
      blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
      blending_ = blend;
    }
    const bool test = cutout && !es_;
    if (test != testing_) {
      test ? glEnable(GL_ALPHA_TEST) : glDisable(GL_ALPHA_TEST);
      testing_ = test;
    }
  }

  Program programs_[kShadings];
  Program* using_ = &programs_[kGeneral];
  GLuint buffer_ = 0;
  size_t capacity_ = 0;
  GLuint white_ = 0;
  int atlasW_ = 1;
  Matrix projection_ = Identity();
  bool software_ = false;  // Mesa's llvmpipe
  bool blending_ = true;
  bool testing_ = false;
  unsigned sentTexture_ = 0;
  std::vector<Vertex> vertices_;
  std::vector<Draw> draws_;
};

}  // namespace

RenderBackend* CreateShaderBackend() { return new ShaderBackend(); }
