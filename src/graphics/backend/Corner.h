// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A corner of a quad on screen, in projection units, with its texture coordinates. Quads have
// their corners in the order of an image cell: corner 0 is across from corner 1 in s, corner 2
// from corner 1 in t, and corner 3 is across from corner 2.

struct Corner {
  float x, y, s, t;
};
