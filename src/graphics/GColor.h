// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A colour as OpenGL takes it, each component 0 to 1. The constructor clamps to 0..255,
// not to 0..1: values above 1 reach OpenGL, which clamps them itself.
struct GColor {
  float r = 0, g = 0, b = 0, a = 1;

  GColor() = default;
  GColor(float sr, float sg, float sb, float sa) : r(Clamp(sr)), g(Clamp(sg)), b(Clamp(sb)), a(Clamp(sa)) {}

  int GetR() const { return static_cast<int>(r * 255); }
  int GetG() const { return static_cast<int>(g * 255); }
  int GetB() const { return static_cast<int>(b * 255); }
  int GetA() const { return static_cast<int>(a * 255); }

 private:
  static float Clamp(float v) { return v > 255 ? 255 : (v < 0 ? 0 : v); }
};
