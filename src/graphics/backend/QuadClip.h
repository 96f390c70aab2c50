// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An upright or quarter-turned quad cut down to the part of it inside a rectangle, with the
// texture coordinates of the new corners where the old quad had them, so that the pixels inside
// sample the very texels they did.

#include "graphics/backend/Corner.h"
#include "graphics/backend/OcclusionGrid.h"

// Writes the cut quad to out and returns true, or returns false when nothing of it is inside.
// Quads that are not upright or quarter-turned rectangles are copied whole.
bool ClipQuad(const Corner* c, const ScreenRect& keep, Corner* out);
