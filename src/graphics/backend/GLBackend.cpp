// SPDX-License-Identifier: GPL-3.0-or-later
// Immediate-mode OpenGL 1.x drawing: textures on, depth test off, and blending (source alpha,
// one minus source alpha) wherever it can change a pixel.
//
// On a software rasteriser the cost is per pixel and per draw call. With the savings on the
// frame's drawing is planned before it goes out: big cells are cut into blocks of texels, so
// that blocks of only clear and opaque texels use the alpha test instead of blending and clear
// blocks are left out; anything that later opaque drawing paints over entirely is left out
// too, and of what it paints over in part only the bounds of the rest go out; consecutive
// quads that share a texture and state go into one glBegin/glEnd with their positions worked
// out here, and neighbours among them that continue each other's texels go out as one quad.
// Quads in plain white take the texels as they are (no multiply by the colour) and every quad
// is one colour, so nothing is shaded across it. The frame is finished before the swap, so a
// fast run never queues frames ahead of the rasteriser.

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/AlphaCoverage.h"
#include "graphics/backend/OcclusionGrid.h"
#include "graphics/backend/PictureIO.h"
#include "graphics/backend/QuadClip.h"
#include "graphics/backend/QuadJoin.h"

namespace {

constexpr float kDepth = -1;
// Texels a side of the blocks big cells are cut into: small enough that later drawing hides
// many of them whole, big enough to cost few vertices.
constexpr int kBlock = 32;
// Blocks with clear and opaque texels are cut again, so that their opaque parts hide others.
constexpr int kFineBlock = 16;
constexpr int kMaxBlocks = 32;

// How the pixels of a run of quads meet the frame.
enum class Fill { None, Opaque, Cutout, Blend, Box, BlendBox };

struct Rotation {
  float c, s;
};

// Quarter turns exactly, so that upright and mirrored cells land on whole pixels.
Rotation RotationOf(float degrees) {
  float turns = degrees / 90.0f;
  if (std::isfinite(turns) && turns == std::floor(turns)) {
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

// One axis of a piece of a cell: texels [t0, t1) on screen from p0 to p1, with the texture
// coordinates of its ends.
struct Axis {
  int t0, t1;
  float p0, p1;
  float c0, c1;
};

// One quad of the frame's plan, or a line of text when text >= 0. A quad off the whole
// pixels, or not a whole number of pixels to a texel, goes out through the matrices as it
// always did (`matrix`): there pixel centres can fall on its edges or on texel edges, which
// the last bit of the arithmetic settles.
struct Planned {
  Fill fill;
  unsigned texture;
  float color[4];
  Corner c[4];
  ScreenRect rect;
  bool occludes;
  int text;
  bool matrix;
  ImageQuad q;
  // An opaque block partly hidden goes out as those of its finer pieces that show.
  bool refine;
  bool sOnX;
  Axis across, down;
  int texW, texH;
  uint32_t shown;
  // The part of the quad later opaque drawing leaves to be seen, when that is less than all.
  bool cut;
  ScreenRect keep;
};

constexpr uint32_t kWhole = ~0u;

Corner CornerAt(bool sOnX, float along, float side, float s, float t) {
  return sOnX ? Corner{along, side, s, t} : Corner{side, along, s, t};
}

// The corners of a piece in the order of a whole cell's: s far and t far first.
void PieceCorners(bool sOnX, const Axis& x, const Axis& y, Corner* out) {
  out[0] = CornerAt(sOnX, x.p1, y.p1, x.c1, y.c1);
  out[1] = CornerAt(sOnX, x.p0, y.p1, x.c0, y.c1);
  out[2] = CornerAt(sOnX, x.p0, y.p0, x.c0, y.c0);
  out[3] = CornerAt(sOnX, x.p1, y.p0, x.c1, y.c0);
}

bool Whole(float v) { return v == std::floor(v); }

bool OnWholePixels(const Corner* c) {
  for (int i = 0; i < 4; ++i) {
    if (!Whole(c[i].x) || !Whole(c[i].y)) return false;
  }
  return true;
}

// Pixels a texel along the edge from a to b, a whole number of at least one.
bool WholePixelsPerTexel(const Corner& a, const Corner& b, int texW, int texH) {
  float texels = std::fabs(b.s - a.s) * texW + std::fabs(b.t - a.t) * texH;
  float pixels = std::fabs(b.x - a.x) + std::fabs(b.y - a.y);
  if (texels == 0) return pixels == 0;
  float ratio = pixels / texels;
  return ratio >= 1 && Whole(ratio) && ratio * texels == pixels;
}

// A rectangle held a pixel wider on every side, for corners worked out another way.
ScreenRect Widened(ScreenRect r) { return {r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1}; }

struct PlannedText {
  unsigned base;
  float x, y;
  int w, h;
  std::string shown;
};

ScreenRect BoundsOf(const Corner* c, int n) {
  ScreenRect r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (int i = 1; i < n; ++i) {
    r.x0 = std::fmin(r.x0, c[i].x);
    r.y0 = std::fmin(r.y0, c[i].y);
    r.x1 = std::fmax(r.x1, c[i].x);
    r.y1 = std::fmax(r.y1, c[i].y);
  }
  return r;
}

// Block boundaries from a to b in texels: a, the multiples of block between, b.
int Boundaries(int a, int b, int block, int* out) {
  int n = 0;
  out[n++] = a;
  for (int k = (a / block + 1) * block; k < b; k += block) out[n++] = k;
  out[n++] = b;
  return n;
}

// The pieces of an axis between block boundaries. Cells cut here have a whole number of
// pixels to a texel, so the positions come out exact.
int Split(const Axis& a, int block, int size, Axis* out) {
  int b[kMaxBlocks + 2];
  int n = Boundaries(a.t0, a.t1, block, b);
  const float step = (a.p1 - a.p0) / static_cast<float>(a.t1 - a.t0);
  for (int i = 0; i + 1 < n; ++i) {
    bool first = i == 0, last = i + 2 == n;
    out[i] = {b[i],
              b[i + 1],
              first ? a.p0 : a.p0 + step * static_cast<float>(b[i] - a.t0),
              last ? a.p1 : a.p0 + step * static_cast<float>(b[i + 1] - a.t0),
              first ? a.c0 : static_cast<float>(b[i]) / size,
              last ? a.c1 : static_cast<float>(b[i + 1]) / size};
  }
  return n - 1;
}

bool SavingsFromEnvironment() {
  const char* v = std::getenv("BOGRIN_GL_SAVINGS");
  return !(v && std::strcmp(v, "0") == 0);
}

class GLBackend final : public RenderBackend {
 public:
  GLBackend() : savings_(SavingsFromEnvironment()), occlusion_(kScreenW, kScreenH) {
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

  bool IsNull() const override { return false; }

  void SetSavings(bool on) override {
    Flush();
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

  void EndFrame() override {
    Flush();
    if (savings_) glFinish();
  }

  unsigned CreateTexture(int w, int h, const uint8_t* rgba) override {
    Flush();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    bound_ = sentTexture_ = tex;
    textures_[tex] = {w, h, std::make_unique<AlphaCoverage>(w, h, rgba)};
    return tex;
  }

  void DeleteTexture(unsigned tex) override {
    Flush();
    GLuint t = tex;
    glDeleteTextures(1, &t);
    textures_.erase(tex);
    if (bound_ == tex) bound_ = 0;
    if (sentTexture_ == tex) sentTexture_ = 0;
  }

  void BindTexture(unsigned tex) override {
    bound_ = tex;
    if (!savings_) glBindTexture(GL_TEXTURE_2D, tex);
  }

  void SetColor(float r, float g, float b, float a) override {
    color_[0] = r;
    color_[1] = g;
    color_[2] = b;
    color_[3] = a;
    if (!savings_) glColor4f(r, g, b, a);
  }

  void SetClearColor(float r, float g, float b, float a) override {
    Flush();
    clear_[0] = r;
    clear_[1] = g;
    clear_[2] = b;
    clear_[3] = a;
    glClearColor(r, g, b, a);
  }

  void Clear() override {
    Flush();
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
    Flush();
    vx_ = x;
    vy_ = y;
    vw_ = w;
    vh_ = h;
    winW_ = windowW;
    winH_ = windowH;
    glViewport(x, y, w, h);
  }

  void SetProjection(int w, int h) override {
    Flush();
    // The plan's screen is the projection the game draws in.
    plannable_ = w == kScreenW && h == kScreenH;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, h, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  void DrawQuad(const ImageQuad& q) override {
    if (!savings_) return DrawQuadPlain(q);
    Rotation r = RotationOf(q.rotationDeg);
    Corner c[4];
    for (int i = 0; i < 4; ++i) {
      const QuadVertex& v = q.v[i];
      c[i] = {r.c * v.x - r.s * v.y + q.tx, r.s * v.x + r.c * v.y + q.ty, v.s, v.t};
    }
    auto found = textures_.find(bound_);
    bool exact = (r.s == 0 || r.c == 0) && OnWholePixels(c) && found != textures_.end() &&
                 WholePixelsPerTexel(c[1], c[0], found->second.w, found->second.h) &&
                 WholePixelsPerTexel(c[1], c[2], found->second.w, found->second.h);
    if (!exact) {
      // Sampled this way, an edge pixel may take a texel from just outside the cell.
      Fill fill = found == textures_.end() ? Fill::Blend : CellFill(found->second, c, 1);
      return PlanMatrix(fill, c, q);
    }
    if (!PlanInBlocks(found->second, q, r, c)) PlanCell(found->second, c);
  }

  void DrawBox(float cx, float cy, float w, float h) override {
    if (!savings_) return DrawBoxPlain(cx, cy, w, h);
    Corner c[4] = {{cx - 0.5f * w, cy - 0.5f * h, 0, 0},
                   {cx + 0.5f * w, cy - 0.5f * h, 0, 0},
                   {cx + 0.5f * w, cy + 0.5f * h, 0, 0},
                   {cx - 0.5f * w, cy + 0.5f * h, 0, 0}};
    bool solid = !Translucent();
    if (!OnWholePixels(c)) {
      ImageQuad q;
      q.tx = cx;
      q.ty = cy;
      q.v[0] = {-0.5f * w, -0.5f * h, 0, 0};
      q.v[1] = {+0.5f * w, -0.5f * h, 0, 0};
      q.v[2] = {+0.5f * w, +0.5f * h, 0, 0};
      q.v[3] = {-0.5f * w, +0.5f * h, 0, 0};
      return PlanMatrix(solid ? Fill::Box : Fill::BlendBox, c, q);
    }
    Plan(solid ? Fill::Box : Fill::BlendBox, c, solid);
  }

  bool ReadPixels(int x, int y, int w, int h, uint8_t* out) override {
    Flush();
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out);
    return glGetError() == GL_NO_ERROR;
  }

  unsigned BuildGlyphLists(const WinGlyph* glyphs, int count) override {
    Flush();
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
    Flush();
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
    PlannedText t{base, x, y, w, h, std::move(shown)};
    if (!savings_) return DrawText(t);
    texts_.push_back(std::move(t));
    Planned p{};
    p.fill = Fill::Blend;
    std::memcpy(p.color, color_, sizeof p.color);
    p.text = static_cast<int>(texts_.size()) - 1;
    plan_.push_back(p);
  }

 private:
  struct Texture {
    int w = 0, h = 0;
    std::unique_ptr<AlphaCoverage> alpha;
  };

  bool Translucent() const { return color_[3] < 1; }

  Fill FillFor(CellAlpha a) const {
    if (a == CellAlpha::Clear) return Fill::None;
    if (Translucent() || a == CellAlpha::Translucent) return Fill::Blend;
    return a == CellAlpha::Opaque ? Fill::Opaque : Fill::Cutout;
  }

  void Plan(Fill fill, const Corner* c, bool occludes) {
    if (fill == Fill::None) return;
    Planned p{};
    p.fill = fill;
    p.texture = bound_;
    std::memcpy(p.color, color_, sizeof p.color);
    std::memcpy(p.c, c, sizeof p.c);
    p.rect = BoundsOf(c, 4);
    p.occludes = occludes;
    p.text = -1;
    plan_.push_back(p);
  }

  // The quad's cell in texels, as the quad's texture coordinates give it.
  static void CellOf(const Texture& tex, const Corner* c, int* x0, int* y0, int* x1, int* y1) {
    float s0 = c[0].s, s1 = c[0].s, t0 = c[0].t, t1 = c[0].t;
    for (int i = 1; i < 4; ++i) {
      s0 = std::fmin(s0, c[i].s);
      s1 = std::fmax(s1, c[i].s);
      t0 = std::fmin(t0, c[i].t);
      t1 = std::fmax(t1, c[i].t);
    }
    *x0 = static_cast<int>(std::lround(s0 * tex.w));
    *x1 = static_cast<int>(std::lround(s1 * tex.w));
    *y0 = static_cast<int>(std::lround(t0 * tex.h));
    *y1 = static_cast<int>(std::lround(t1 * tex.h));
  }

  Fill CellFill(Texture& tex, const Corner* c, int margin) const {
    int x0, y0, x1, y1;
    CellOf(tex, c, &x0, &y0, &x1, &y1);
    return FillFor(tex.alpha->Classify(x0 - margin, y0 - margin, x1 + margin, y1 + margin));
  }

  // An upright or quarter-turned cell on whole pixels, as one quad.
  void PlanCell(Texture& tex, const Corner* c) {
    Fill fill = CellFill(tex, c, 0);
    Plan(fill, c, fill == Fill::Opaque);
  }

  void PlanMatrix(Fill fill, const Corner* c, const ImageQuad& q) {
    if (fill == Fill::None) return;
    Plan(fill, c, false);
    plan_.back().matrix = true;
    plan_.back().q = q;
    plan_.back().rect = Widened(plan_.back().rect);
  }

  // An upright or quarter-turned cell on whole pixels as blocks of texels. Returns false when
  // the cell is not one to cut.
  bool PlanInBlocks(Texture& tex, const ImageQuad& q, Rotation r, const Corner* c) {
    if (!plannable_) return false;
    // The layout of every image cell: corner 1 at the cell's left and bottom texels, corner 0
    // across in s, corner 2 across in t.
    if (q.v[0].t != q.v[1].t || q.v[1].s != q.v[2].s || q.v[0].s <= q.v[1].s || q.v[1].t <= q.v[2].t) return false;
    int cx0 = static_cast<int>(std::lround(q.v[1].s * tex.w)), cx1 = static_cast<int>(std::lround(q.v[0].s * tex.w));
    int cy0 = static_cast<int>(std::lround(q.v[2].t * tex.h)), cy1 = static_cast<int>(std::lround(q.v[1].t * tex.h));
    if (cx0 < 0 || cy0 < 0 || cx1 > tex.w || cy1 > tex.h) return false;
    if (cx1 - cx0 > kMaxBlocks * kBlock || cy1 - cy0 > kMaxBlocks * kBlock) return false;
    if (cx1 - cx0 <= kFineBlock && cy1 - cy0 <= kFineBlock) return false;

    bool sOnX = r.s == 0;
    // s runs from corner 1 to corner 0; t from the top texel (corner 2) to the bottom one
    // (corner 1).
    Axis across{cx0, cx1, sOnX ? c[1].x : c[1].y, sOnX ? c[0].x : c[0].y, q.v[1].s, q.v[0].s};
    Axis down{cy0, cy1, sOnX ? c[2].y : c[2].x, sOnX ? c[1].y : c[1].x, q.v[2].t, q.v[1].t};
    PlanPieces(tex, across, down, sOnX, kBlock);
    return true;
  }

  void PlanPieces(Texture& tex, const Axis& across, const Axis& down, bool sOnX, int block) {
    Axis xs[kMaxBlocks + 1], ys[kMaxBlocks + 1];
    int nx = Split(across, block, tex.w, xs), ny = Split(down, block, tex.h, ys);
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        const Axis& x = xs[i];
        const Axis& y = ys[j];
        CellAlpha a = tex.alpha->Classify(x.t0, y.t0, x.t1, y.t1);
        if (a == CellAlpha::Cutout && block > kFineBlock) {
          PlanPieces(tex, x, y, sOnX, kFineBlock);
          continue;
        }
        Fill fill = FillFor(a);
        if (fill == Fill::None) continue;
        Corner sub[4];
        PieceCorners(sOnX, x, y, sub);
        Plan(fill, sub, fill == Fill::Opaque);
        if (fill == Fill::Opaque && block > kFineBlock) {
          Planned& p = plan_.back();
          p.refine = true;
          p.sOnX = sOnX;
          p.across = x;
          p.down = y;
          p.texW = tex.w;
          p.texH = tex.h;
          p.shown = kWhole;
        }
      }
    }
  }

  template <class F>
  static void ForFinePieces(const Planned& p, F f) {
    Axis xs[kMaxBlocks + 1], ys[kMaxBlocks + 1];
    int nx = Split(p.across, kFineBlock, p.texW, xs), ny = Split(p.down, kFineBlock, p.texH, ys);
    int n = 0;
    for (int j = 0; j < ny; ++j) {
      for (int i = 0; i < nx; ++i) {
        Corner sub[4];
        PieceCorners(p.sOnX, xs[i], ys[j], sub);
        f(n++, sub);
      }
    }
  }

  // Leaves out what later opaque drawing covers, then draws the rest in order.
  void Flush() {
    if (plan_.empty()) return;
    occlusion_.Reset();
    for (size_t i = plannable_ ? plan_.size() : 0; i-- > 0;) {
      Planned& p = plan_[i];
      if (p.text >= 0) continue;
      ScreenRect visible = occlusion_.Shown(p.rect);
      if (!(visible.x0 < visible.x1)) {
        p.fill = Fill::None;
        continue;
      }
      if (p.refine) {
        uint32_t shown = 0;
        bool all = true;
        ForFinePieces(p, [&](int n, const Corner* sub) {
          if (occlusion_.Hidden(BoundsOf(sub, 4))) {
            all = false;
          } else {
            shown |= 1u << n;
          }
        });
        p.shown = all ? kWhole : shown;
      }
      // Quads through the matrices are drawn whole.
      if (!p.matrix) {
        p.keep = visible;
        p.cut = visible.x0 != p.rect.x0 || visible.y0 != p.rect.y0 || visible.x1 != p.rect.x1 ||
                visible.y1 != p.rect.y1;
      }
      if (p.occludes) occlusion_.Cover(p.rect);
    }
    for (const Planned& p : plan_) Emit(p);
    EndRun();
    plan_.clear();
    texts_.clear();
  }

  void Emit(const Planned& p) {
    if (p.text >= 0) {
      EndRun();
      SetFill(Fill::Blend);
      glColor4fv(p.color);
      DrawText(texts_[p.text]);
      return;
    }
    if (p.fill == Fill::None) return;
    if (p.matrix) return EmitThroughMatrix(p);
    bool textured = !Boxed(p.fill);
    Fill state = StateOf(p.fill);
    bool asTheyAre = textured && White(p.color);
    bool sameRun = state == fill_ && (!textured || p.texture == sentTexture_) && asTheyAre == replace_;
    if (open_ && !sameRun) EndRun();
    if (!open_) {
      SetFill(state);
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
      SendHeld();
      std::memcpy(sent_, p.color, sizeof sent_);
      glColor4fv(p.color);
    }
    if (p.refine && p.shown != kWhole) {
      ForFinePieces(p, [&](int n, const Corner* sub) {
        if (p.shown & (1u << n)) Quad(p, sub, textured);
      });
      return;
    }
    Quad(p, p.c, textured);
  }

  // A planned quad, cut to what shows of it. It goes out once the next one does not continue it.
  void Quad(const Planned& p, const Corner* whole, bool textured) {
    Corner cut[4];
    const Corner* c = whole;
    if (p.cut) {
      if (!ClipQuad(whole, p.keep, cut)) return;
      c = cut;
    }
    if (held_ && JoinQuads(heldCorners_, c)) return;
    SendHeld();
    std::memcpy(heldCorners_, c, sizeof heldCorners_);
    heldTextured_ = textured;
    held_ = true;
  }

  void SendHeld() {
    if (!held_) return;
    Vertices(heldCorners_, heldTextured_);
    held_ = false;
  }

  static void Vertices(const Corner* corners, bool textured) {
    for (int i = 0; i < 4; ++i) {
      if (textured) glTexCoord2f(corners[i].s, corners[i].t);
      glVertex3f(corners[i].x, corners[i].y, kDepth);
    }
  }

  void EmitThroughMatrix(const Planned& p) {
    EndRun();
    SetFill(StateOf(p.fill));
    SetTexelsAsTheyAre(false);
    if (!Boxed(p.fill) && p.texture != sentTexture_) {
      glBindTexture(GL_TEXTURE_2D, p.texture);
      sentTexture_ = p.texture;
    }
    glColor4fv(p.color);
    if (Boxed(p.fill)) {
      DrawBoxPlain(p.q.tx, p.q.ty, 2 * p.q.v[1].x, 2 * p.q.v[2].y);
      glDisable(GL_TEXTURE_2D);  // as the box state has it
    } else {
      DrawQuadPlain(p.q);
    }
    glLoadIdentity();
  }

  static bool White(const float* c) { return c[0] == 1 && c[1] == 1 && c[2] == 1 && c[3] == 1; }

  // Texels times white are the texels: replacing skips the multiply in every pixel.
  void SetTexelsAsTheyAre(bool on) {
    if (on == replace_) return;
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, on ? GL_REPLACE : GL_MODULATE);
    replace_ = on;
  }

  void EndRun() {
    if (!open_) return;
    SendHeld();
    glEnd();
    open_ = false;
  }

  // Opaque cells draw the same with the alpha test, and sharing its state keeps them in the
  // runs of the cutout cells they sit among.
  static Fill StateOf(Fill f) { return f == Fill::Opaque ? Fill::Cutout : f; }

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
  bool plannable_ = true;
  bool open_ = false;
  bool held_ = false;  // a quad of the open run is held back
  bool heldTextured_ = false;
  Corner heldCorners_[4] = {};
  bool replace_ = false;      // the texture environment replaces instead of modulating
  Fill fill_ = Fill::Blend;   // the state the constructor set up
  unsigned bound_ = 0;        // the texture the game asked for
  unsigned sentTexture_ = 0;  // the one bound in OpenGL
  float color_[4] = {1, 1, 1, 1};
  float sent_[4] = {1, 1, 1, 1};
  float clear_[4] = {0, 0, 0, 0.5f};
  int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0, winW_ = 0, winH_ = 0;
  std::unordered_map<unsigned, Texture> textures_;
  std::vector<Planned> plan_;
  std::vector<PlannedText> texts_;
  OcclusionGrid occlusion_;
};

}  // namespace

RenderBackend* CreateGLBackend() { return new GLBackend(); }
