// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How far the player moves: walking speeds, the full jump, and the widest gap he clears for
// a landing at a given height. Taken from the player's movement numbers, not from the
// game's code, so the checks stay independent of it.

constexpr double kWalkSpeed = 2.0;
constexpr double kBootsWalkSpeed = 3.5;
constexpr int kJumpHeight = 135;    // pixels a full jump rises
constexpr int kLedgeOverhang = 44;  // the body may hang this far past a ledge and still stand
constexpr int kHighestStep = 2;     // tiles

// Frames in the air for a full jump that lands dy pixels below its start (negative: above).
int AirFrames(int dy);
// The widest gap, in pixels, a full jump clears for a landing dy pixels lower.
int WidestGap(int dy, bool boots);
