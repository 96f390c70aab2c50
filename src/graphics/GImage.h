// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture loaded once into a power-of-two RGBA texture. Every image comes from the cache
// in CreateNew, keyed by the exact path string, and lives until the end of the run.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

using BOOL = int;

class GImage {
 public:
  int oW = 0;  // picture size as loaded
  int oH = 0;
  int w = 0;  // texture size: powers of two, at least 2
  int h = 0;
  std::string filename;
  unsigned data = 0;  // texture name; 0 when the load failed
  BOOL hasTransparent = 0;

  static std::list<GImage*> loadedList;
  static BOOL justCalled;

  static GImage* CreateNew(const char* path);
  static GImage* CreateNew(const std::string& path) { return CreateNew(path.c_str()); }
  // A picture the game can go on without (menu, HUD, story pictures): a missing file is
  // reported and gives null, which draws nothing, instead of ending the run.
  static GImage* CreateOptional(const char* path);

  explicit GImage(const char* path);
  ~GImage();

  // Frees every cached image (end of run, tests).
  static void FreeAll();
};

// Smallest power of two that is at least n, and at least 2.
int TextureSize(int n);

// Pads a picture into the top-left of a texW x texH buffer of transparent black and turns
// magenta (255, 0, 255), whatever its alpha, into transparent black.
std::vector<uint8_t> BuildTexturePixels(const uint8_t* rgba, int pw, int ph, int texW, int texH);
