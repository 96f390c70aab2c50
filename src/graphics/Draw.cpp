// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's drawing operations: image cells, boxes and colours.

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"

float NormaliseMirror(float f) {
  if (f == 0 || f > 1) f = 1;
  if (f < -1) f = -1;
  return f;
}

bool IsOffScreen(float x, float y, float W, float H) {
  return x > kScreenW || y > kScreenH || x + W < 0 || y + H < 0;
}

float DrawnSize(int size, float scale) { return 2.0f * size * scale; }

bool BuildImageQuad(int texW, int texH, int xP, int yP, int wP, int hP, int cx, int cy, int cw, int ch,
                    float scale, float rot, float xinv, float yinv, float shakeX, float shakeY,
                    ImageQuad* out) {
  xinv = NormaliseMirror(xinv);
  yinv = NormaliseMirror(yinv);
  float W = DrawnSize(wP, scale);
  float H = DrawnSize(hP, scale);
  if (IsOffScreen(static_cast<float>(xP), static_cast<float>(yP), W, H)) return false;

  float left = static_cast<float>(cx) / texW;
  float top = static_cast<float>(cy) / texH;
  float width = static_cast<float>(cw) / texW;
  float height = static_cast<float>(ch) / texH;

  out->tx = xP + W / 2 + shakeX;
  out->ty = yP + H / 2 + shakeY;
  // The quad is laid out upside down and turned half a circle, so that with both factors 1
  // the cell comes out upright.
  out->rotationDeg = rot + 180;
  float hx = 0.5f * W * xinv;
  float hy = 0.5f * H * yinv;
  out->v[0] = {-hx, -hy, left + width, top + height};
  out->v[1] = {+hx, -hy, left, top + height};
  out->v[2] = {+hx, +hy, left, top};
  out->v[3] = {-hx, +hy, left + width, top};
  return true;
}

void GameEngine::SetColor(float r, float g, float b, float a) { gfx->SetColor(r, g, b, a); }

void GameEngine::SetColor(GColor c) { gfx->SetColor(c.r, c.g, c.b, c.a); }

void GameEngine::ResetColor() { gfx->SetColor(1, 1, 1, 1); }

void GameEngine::SetClearColor(GColor c) { gfx->SetClearColor(c.r, c.g, c.b, c.a); }

void GameEngine::DrawImage(GImage*, int, int, float, float, float, float) {}

void GameEngine::DrawImagePart(GImage* image, int xP, int yP, int wP, int hP, int cx, int cy, int cw, int ch,
                               float scale, float rot, float xinv, float yinv) {
  // An image whose load failed has no texture and a size of 0.
  if (!image || image->w == 0 || image->h == 0) return;
  // A quad the back end throws away is not built; the off-screen drop and the texture
  // binding stay as they are.
  const bool wanted = gfx->WantsQuads();
  ImageQuad q;
  const bool shown = wanted ? BuildImageQuad(image->w, image->h, xP, yP, wP, hP, cx, cy, cw, ch, scale, rot,
                                             xinv, yinv, ShakeX, ShakeY, &q)
                            : !IsOffScreen(static_cast<float>(xP), static_cast<float>(yP),
                                           DrawnSize(wP, scale), DrawnSize(hP, scale));
  if (!shown) return;
  if (curImage != image) {
    gfx->BindTexture(image->data);
    curImage = image;
  }
  if (wanted) gfx->DrawQuad(q);
}

void GameEngine::DrawImagePart(GImage* image, int xP, int yP, int cx, int cy, int cw, int ch, float scale,
                               float rot, float xinv, float yinv) {
  DrawImagePart(image, xP, yP, cw, ch, cx, cy, cw, ch, scale, rot, xinv, yinv);
}

void GameEngine::DrawBox(int xP, int yP, int wP, int hP) {
  float W = static_cast<float>(wP);
  float H = static_cast<float>(hP);
  if (IsOffScreen(static_cast<float>(xP), static_cast<float>(yP), W, H)) return;
  gfx->DrawBox(xP + W / 2 + ShakeX, yP + H / 2 + ShakeY, W, H);
}
