// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two quads that meet edge to edge, with the same texels to a pixel on both sides, draw the same
// pixels as the one quad they make together, at half the triangles.

#include "graphics/backend/Corner.h"

// Grows held by next when next continues it across (on from corners 0 and 3) or down (on from
// corners 1 and 0). Returns false, leaving held as it was, when they do not make one quad.
bool JoinQuads(Corner* held, const Corner* next);
