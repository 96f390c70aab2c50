#pragma once
// Two quads that meet edge to edge, with the same texels to a pixel on both sides, draw the same
// pixels as the one quad they make together, at half the triangles. Every quad here has its
// corners in the order of an image cell: corner 0 is across from corner 1 in s, corner 2 from
// corner 1 in t, and corner 3 is across from corner 2.

struct Corner {
  float x, y, s, t;
};

// Grows held by next when next continues it across (on from corners 0 and 3) or down (on from
// corners 1 and 0). Returns false, leaving held as it was, when they do not make one quad.
bool JoinQuads(Corner* held, const Corner* next);
