// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Bitmap fonts: a sheet with one cell per character from the space on, described by a ".cff"
// file (sheet name, cells across and down, leading, main height, then a width and height
// per cell).

#include <string>
#include <vector>

class GameEngine;
class GImage;

struct Letter {
  int w;
  int h;
};

class GFont {
 public:
  GImage* image = nullptr;
  int tileW = 0;
  int tileH = 0;
  int tileCountX = 0;
  int tileCountY = 0;
  int leading = 0;
  int mainH = 0;
  float scale = 1;
  std::vector<Letter> letterData;

  // A file that is missing or broken is reported and leaves the font empty.
  GFont(const char* path, float sscale);

  // Advance of c in picture pixels without the one-pixel gap; 0 for a character the font
  // does not have.
  int GetWSpace(char c) const;
  // True when the font has a cell for c.
  bool HasGlyph(char c) const;
  // A font whose file or sheet failed draws nothing.
  bool IsEmpty() const;

 private:
  // Reads the description; false with the reason when it is broken.
  bool Load(const std::string& path, std::string* problem);
};

// In a text, this character and the code letter after it set the drawing colour.
constexpr char kColourCodeMark = '^';

// Applies an inline colour code (the letter after a "^").
void ModifyMidString(GameEngine* engine, char code);
