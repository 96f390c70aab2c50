// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/backend/FramePlan.h"

#include <cmath>
#include <cstring>

#include "graphics/Quad.h"
#include "graphics/backend/QuadClip.h"
#include "graphics/backend/QuadJoin.h"

namespace {

// Texels a side of the blocks big cells are cut into: small enough that later drawing hides
// many of them whole, big enough to cost few vertices.
constexpr int kBlock = 32;
// Blocks with clear and opaque texels are cut again, so that their opaque parts hide others.
constexpr int kFineBlock = 16;
constexpr int kMaxBlocks = 32;

constexpr uint32_t kWhole = ~0u;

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

// A quad on whole pixels, upright or quarter-turned, with a whole number of pixels to a
// texel: its pixels take the texels of its cell and no other.
bool Exact(Rotation r, const Corner* c, int texW, int texH) {
  return (r.s == 0 || r.c == 0) && OnWholePixels(c) && WholePixelsPerTexel(c[1], c[0], texW, texH) &&
         WholePixelsPerTexel(c[1], c[2], texW, texH);
}

// The corners of the quad on screen, turned by r.
void PlaceCorners(const ImageQuad& q, Rotation r, Corner* c) {
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& v = q.v[i];
    c[i] = {r.c * v.x - r.s * v.y + q.tx, r.s * v.x + r.c * v.y + q.ty, v.s, v.t};
  }
}

// A rectangle held a pixel wider on every side, for corners worked out another way.
ScreenRect Widened(ScreenRect r) { return {r.x0 - 1, r.y0 - 1, r.x1 + 1, r.y1 + 1}; }

// std::fmin and std::fmax, NaN given way to as they give way to it, but inline: they are
// library calls, and bounds are taken of every piece of every frame.
float Least(float a, float b) { return b < a || a != a ? b : a; }
float Most(float a, float b) { return b > a || a != a ? b : a; }

ScreenRect BoundsOf(const Corner* c, int n) {
  ScreenRect r{c[0].x, c[0].y, c[0].x, c[0].y};
  for (int i = 1; i < n; ++i) {
    r.x0 = Least(r.x0, c[i].x);
    r.y0 = Least(r.y0, c[i].y);
    r.x1 = Most(r.x1, c[i].x);
    r.y1 = Most(r.y1, c[i].y);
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

// Opaque cells draw the same with the alpha test.
Fill StateOf(Fill f) { return f == Fill::Opaque ? Fill::Cutout : f; }

}  // namespace

struct FramePlan::Texture {
  int w = 0, h = 0;
  AlphaCoverage alpha;
};

// One quad of the frame's plan, or a line of text when text >= 0.
struct FramePlan::Planned {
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

namespace {

template <class F>
void ForFinePieces(const bool sOnX, const Axis& across, const Axis& down, int texW, int texH, F f) {
  Axis xs[kMaxBlocks + 1], ys[kMaxBlocks + 1];
  int nx = Split(across, kFineBlock, texW, xs), ny = Split(down, kFineBlock, texH, ys);
  int n = 0;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      Corner sub[4];
      PieceCorners(sOnX, xs[i], ys[j], sub);
      f(n++, sub);
    }
  }
}

}  // namespace

FramePlan::FramePlan() : occlusion_(kScreenW, kScreenH) {}
FramePlan::~FramePlan() = default;

void FramePlan::AddTexture(unsigned tex, int w, int h, const uint8_t* rgba) {
  textures_[tex] = std::unique_ptr<Texture>(new Texture{w, h, AlphaCoverage(w, h, rgba)});
}

void FramePlan::RemoveTexture(unsigned tex) { textures_.erase(tex); }

bool FramePlan::TextureSize(unsigned tex, int* w, int* h) const {
  auto found = textures_.find(tex);
  if (found == textures_.end()) return false;
  *w = found->second->w;
  *h = found->second->h;
  return true;
}

void FramePlan::SetProjection(int w, int h) { plannable_ = w == kScreenW && h == kScreenH; }

void FramePlan::SetColor(const float* c) { std::memcpy(color_, c, sizeof color_); }

void FramePlan::Quad(const ImageQuad& q) {
  Rotation r = RotationOf(q.rotationDeg);
  Corner c[4];
  PlaceCorners(q, r, c);
  auto found = textures_.find(bound_);
  Texture* tex = found == textures_.end() ? nullptr : found->second.get();
  if (!tex || !Exact(r, c, tex->w, tex->h)) {
    // Sampled this way, an edge pixel may take a texel from just outside the cell.
    Fill fill = tex ? CellFill(*tex, c, 1) : Fill::Blend;
    return PlanMatrix(fill, c, q);
  }
  if (!PlanInBlocks(*tex, q, r.s == 0, c)) PlanCell(*tex, c);
}

bool FramePlan::HidesScreen(unsigned tex, const float* color, const ImageQuad& q) const {
  // Most quads are far smaller than the screen; they are told apart before any arithmetic.
  constexpr float kHalfShort = kScreenH / 2.0f;
  if (color[3] < 1 || std::fabs(q.v[0].x) < kHalfShort || std::fabs(q.v[0].y) < kHalfShort) return false;
  auto found = textures_.find(tex);
  if (found == textures_.end()) return false;
  Rotation r = RotationOf(q.rotationDeg);
  if (r.s != 0 && r.c != 0) return false;
  Corner c[4];
  PlaceCorners(q, r, c);
  const ScreenRect b = BoundsOf(c, 4);
  if (!(b.x0 <= 0 && b.y0 <= 0 && b.x1 >= kScreenW && b.y1 >= kScreenH)) return false;
  Texture& t = *found->second;
  return CellAlphaOf(t, c, Exact(r, c, t.w, t.h) ? 0 : 1) == CellAlpha::Opaque;
}

void FramePlan::Box(float cx, float cy, float w, float h) {
  Corner c[4] = {{cx - 0.5f * w, cy - 0.5f * h, 0, 0},
                 {cx + 0.5f * w, cy - 0.5f * h, 0, 0},
                 {cx + 0.5f * w, cy + 0.5f * h, 0, 0},
                 {cx - 0.5f * w, cy + 0.5f * h, 0, 0}};
  bool solid = color_[3] >= 1;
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

void FramePlan::Text(PlannedText t) {
  texts_.push_back(std::move(t));
  Planned p{};
  p.fill = Fill::Blend;
  std::memcpy(p.color, color_, sizeof p.color);
  p.text = static_cast<int>(texts_.size()) - 1;
  plan_.push_back(p);
}

Fill FramePlan::FillFor(CellAlpha a) const {
  if (a == CellAlpha::Clear) return Fill::None;
  if (color_[3] < 1 || a == CellAlpha::Translucent) return Fill::Blend;
  return a == CellAlpha::Opaque ? Fill::Opaque : Fill::Cutout;
}

void FramePlan::Plan(Fill fill, const Corner* c, bool occludes) {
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

// The alpha of the quad's cell in texels, as its texture coordinates give it, with margin
// texels around.
CellAlpha FramePlan::CellAlphaOf(Texture& tex, const Corner* c, int margin) {
  float s0 = c[0].s, s1 = c[0].s, t0 = c[0].t, t1 = c[0].t;
  for (int i = 1; i < 4; ++i) {
    s0 = std::fmin(s0, c[i].s);
    s1 = std::fmax(s1, c[i].s);
    t0 = std::fmin(t0, c[i].t);
    t1 = std::fmax(t1, c[i].t);
  }
  auto texel = [](float v, int size) { return static_cast<int>(std::lround(v * size)); };
  return tex.alpha.Classify(texel(s0, tex.w) - margin, texel(t0, tex.h) - margin, texel(s1, tex.w) + margin,
                            texel(t1, tex.h) + margin);
}

Fill FramePlan::CellFill(Texture& tex, const Corner* c, int margin) const {
  return FillFor(CellAlphaOf(tex, c, margin));
}

// An upright or quarter-turned cell on whole pixels, as one quad.
void FramePlan::PlanCell(Texture& tex, const Corner* c) {
  Fill fill = CellFill(tex, c, 0);
  Plan(fill, c, fill == Fill::Opaque);
}

void FramePlan::PlanMatrix(Fill fill, const Corner* c, const ImageQuad& q) {
  if (fill == Fill::None) return;
  Plan(fill, c, false);
  plan_.back().matrix = true;
  plan_.back().q = q;
  plan_.back().rect = Widened(plan_.back().rect);
}

// An upright or quarter-turned cell on whole pixels as blocks of texels. Returns false when
// the cell is not one to cut.
bool FramePlan::PlanInBlocks(Texture& tex, const ImageQuad& q, bool sOnX, const Corner* c) {
  if (!plannable_) return false;
  // The layout of every image cell: corner 1 at the cell's left and bottom texels, corner 0
  // across in s, corner 2 across in t.
  if (q.v[0].t != q.v[1].t || q.v[1].s != q.v[2].s || q.v[0].s <= q.v[1].s || q.v[1].t <= q.v[2].t)
    return false;
  int cx0 = static_cast<int>(std::lround(q.v[1].s * tex.w)),
      cx1 = static_cast<int>(std::lround(q.v[0].s * tex.w));
  int cy0 = static_cast<int>(std::lround(q.v[2].t * tex.h)),
      cy1 = static_cast<int>(std::lround(q.v[1].t * tex.h));
  if (cx0 < 0 || cy0 < 0 || cx1 > tex.w || cy1 > tex.h) return false;
  if (cx1 - cx0 > kMaxBlocks * kBlock || cy1 - cy0 > kMaxBlocks * kBlock) return false;
  if (cx1 - cx0 <= kFineBlock && cy1 - cy0 <= kFineBlock) return false;

  // s runs from corner 1 to corner 0; t from the top texel (corner 2) to the bottom one
  // (corner 1).
  Axis across{cx0, cx1, sOnX ? c[1].x : c[1].y, sOnX ? c[0].x : c[0].y, q.v[1].s, q.v[0].s};
  Axis down{cy0, cy1, sOnX ? c[2].y : c[2].x, sOnX ? c[1].y : c[1].x, q.v[2].t, q.v[1].t};
  PlanPieces(tex, across, down, sOnX, kBlock);
  return true;
}

void FramePlan::PlanPieces(Texture& tex, const Axis& across, const Axis& down, bool sOnX, int block) {
  Axis xs[kMaxBlocks + 1], ys[kMaxBlocks + 1];
  int nx = Split(across, block, tex.w, xs), ny = Split(down, block, tex.h, ys);
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const Axis& x = xs[i];
      const Axis& y = ys[j];
      CellAlpha a = tex.alpha.Classify(x.t0, y.t0, x.t1, y.t1);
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

// Back to front: leaves out what later opaque drawing covers.
void FramePlan::Hide() {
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
      ForFinePieces(p.sOnX, p.across, p.down, p.texW, p.texH, [&](int n, const Corner* sub) {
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
}

bool FramePlan::Finish() {
  pieces_.clear();
  if (plan_.empty()) return false;
  Hide();
  bool covered =
      plannable_ && occlusion_.Hidden({0, 0, static_cast<float>(kScreenW), static_cast<float>(kScreenH)});
  for (const Planned& p : plan_) Lay(p);
  return covered;
}

void FramePlan::Drop() {
  plan_.clear();
  texts_.clear();
  pieces_.clear();
}

void FramePlan::Lay(const Planned& p) {
  if (p.fill == Fill::None) return;
  PlanPiece piece{};
  piece.state = StateOf(p.fill);
  piece.texture = p.texture;
  std::memcpy(piece.color, p.color, sizeof piece.color);
  if (p.text >= 0) {
    piece.kind = PlanPiece::Kind::Text;
    piece.text = p.text;
    pieces_.push_back(piece);
    return;
  }
  if (p.matrix) {
    piece.kind = PlanPiece::Kind::Matrix;
    piece.q = p.q;
    pieces_.push_back(piece);
    return;
  }
  if (p.refine && p.shown != kWhole) {
    ForFinePieces(p.sOnX, p.across, p.down, p.texW, p.texH, [&](int n, const Corner* sub) {
      if (p.shown & (1u << n)) LayQuad(p, sub);
    });
    return;
  }
  LayQuad(p, p.c);
}

// A planned quad, cut to what shows of it, joined to the one before when it continues it.
void FramePlan::LayQuad(const Planned& p, const Corner* whole) {
  Corner cut[4];
  const Corner* c = whole;
  if (p.cut) {
    if (!ClipQuad(whole, p.keep, cut)) return;
    c = cut;
  }
  Fill state = StateOf(p.fill);
  if (!pieces_.empty()) {
    PlanPiece& last = pieces_.back();
    bool same = last.kind == PlanPiece::Kind::Quad && last.state == state &&
                (Boxed(state) || last.texture == p.texture) &&
                std::memcmp(last.color, p.color, sizeof last.color) == 0;
    if (same && JoinQuads(last.c, c)) return;
  }
  PlanPiece piece{};
  piece.kind = PlanPiece::Kind::Quad;
  piece.state = state;
  piece.texture = p.texture;
  std::memcpy(piece.color, p.color, sizeof piece.color);
  std::memcpy(piece.c, c, sizeof piece.c);
  pieces_.push_back(piece);
}
