// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry of an image-cell draw, apart from any graphics API so that the rules (mirror
// factors, doubling, off-screen drop, texture coordinates) can be checked directly.

#include "graphics/RenderBackend.h"

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

// Mirror factor as the draw uses it: 0 and values above 1 become 1, values below -1 become -1.
float NormaliseMirror(float f);

// The drawn length of `size` sheet pixels: cells are drawn doubled, then scaled.
float DrawnSize(int size, float scale);

// True when a rectangle at (x, y) of drawn size W x H lies wholly outside the screen.
bool IsOffScreen(float x, float y, float W, float H);

// Builds the quad of DrawImagePart. Returns false when it is dropped as off-screen.
bool BuildImageQuad(int texW, int texH, int xP, int yP, int wP, int hP, int cx, int cy, int cw, int ch,
                    float scale, float rot, float xinv, float yinv, float shakeX, float shakeY,
                    ImageQuad* out);
