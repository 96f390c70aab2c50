// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame's drawing, planned before it goes out to the graphics API.
//
// On a software rasteriser the cost is per pixel and per draw call. So big cells are cut into
// blocks of texels, so that blocks of only clear and opaque texels use the alpha test instead
// of blending and clear blocks are left out; anything that later opaque drawing paints over
// entirely is left out too, and of what it paints over in part only the bounds of the rest go
// out; consecutive quads that share a texture, state and colour and continue each other's
// texels go out as one quad. Every back end that draws the plan draws the same pixels as one
// that draws every quad on its own with blending.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/RenderBackend.h"
#include "graphics/backend/AlphaCoverage.h"
#include "graphics/backend/Corner.h"
#include "graphics/backend/OcclusionGrid.h"

// How the pixels of a quad meet the frame. Opaque quads go out in the cutout state, which
// draws them the same and keeps them in the runs of the cutout cells they sit among.
enum class Fill { None, Opaque, Cutout, Blend, Box, BlendBox };

inline bool Blends(Fill f) { return f == Fill::Blend || f == Fill::BlendBox; }
inline bool Boxed(Fill f) { return f == Fill::Box || f == Fill::BlendBox; }

struct PlannedText {
  unsigned base;
  float x, y;
  int w, h;
  std::string shown;  // only codes that have a glyph
  bool operator==(const PlannedText&) const = default;
};

// One thing to draw, in drawing order.
struct PlanPiece {
  enum class Kind { Quad, Matrix, Text };
  Kind kind;
  Fill state;  // Cutout, Blend, Box or BlendBox
  unsigned texture;
  float color[4];
  // A quad on whole pixels, cut to what shows and joined with the ones it continues.
  Corner c[4];
  // A quad off the whole pixels, or not a whole number of pixels to a texel, goes out through
  // the matrices as the game gave it: there pixel centres can fall on its edges or on texel
  // edges, which the last bit of the arithmetic settles.
  ImageQuad q;
  int text;  // index into Texts()
};

// One axis of a piece of a cell: texels [t0, t1) on screen from p0 to p1, with the texture
// coordinates of its ends.
struct Axis {
  int t0, t1;
  float p0, p1;
  float c0, c1;
};

// Texels times white are the texels.
inline bool White(const float* c) { return c[0] == 1 && c[1] == 1 && c[2] == 1 && c[3] == 1; }

class FramePlan {
 public:
  FramePlan();
  ~FramePlan();

  void AddTexture(unsigned tex, int w, int h, const uint8_t* rgba);
  void RemoveTexture(unsigned tex);
  // Only drawing in the game's own projection is planned across the screen.
  void SetProjection(int w, int h);
  void Bind(unsigned tex) { bound_ = tex; }
  void SetColor(const float* c);

  void Quad(const ImageQuad& q);
  void Box(float cx, float cy, float w, float h);
  void Text(PlannedText t);

  // True when the quad, drawn from texture tex in the colour given in the game's own projection,
  // paints every pixel of the screen opaque: nothing drawn before it shows.
  bool HidesScreen(unsigned tex, const float* color, const ImageQuad& q) const;

  bool Empty() const { return plan_.empty(); }
  // The size in texels of a texture the plan knows; false for one it does not.
  bool TextureSize(unsigned tex, int* w, int* h) const;
  // Works out what shows. Returns true when opaque drawing covers the whole screen.
  bool Finish();
  const std::vector<PlanPiece>& Pieces() const { return pieces_; }
  const PlannedText& TextOf(const PlanPiece& p) const { return texts_[p.text]; }
  // Empties the plan once its pieces are drawn, or to drop them unseen.
  void Drop();

 private:
  struct Texture;
  struct Planned;

  void Plan(Fill fill, const Corner* c, bool occludes);
  Fill FillFor(CellAlpha a) const;
  static CellAlpha CellAlphaOf(Texture& tex, const Corner* c, int margin);
  Fill CellFill(Texture& tex, const Corner* c, int margin) const;
  void PlanCell(Texture& tex, const Corner* c);
  void PlanMatrix(Fill fill, const Corner* c, const ImageQuad& q);
  bool PlanInBlocks(Texture& tex, const ImageQuad& q, bool sOnX, const Corner* c);
  void PlanPieces(Texture& tex, const Axis& across, const Axis& down, bool sOnX, int block);
  void Hide();
  void Lay(const Planned& p);
  void LayQuad(const Planned& p, const Corner* whole);

  bool plannable_ = true;
  unsigned bound_ = 0;
  float color_[4] = {1, 1, 1, 1};
  std::unordered_map<unsigned, std::unique_ptr<Texture>> textures_;
  std::vector<Planned> plan_;
  std::vector<PlannedText> texts_;
  std::vector<PlanPiece> pieces_;
  OcclusionGrid occlusion_;
};
