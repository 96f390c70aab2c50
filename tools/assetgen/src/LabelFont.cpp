// SPDX-License-Identifier: GPL-3.0-or-later
#include "LabelFont.h"

#include <cctype>
#include <map>

namespace {

// Five rows of three columns per character, '#' for ink.
const std::map<char, const char*>& Glyphs() {
  // clang-format off
  static const std::map<char, const char*> glyphs = {
      {'A', ".#.#.#####.##.#"},
      {'B', "##.#.###.#.###."},
      {'C', ".###..#..#...##"},
      {'D', "##.#.##.##.###."},
      {'E', "####..##.#..###"},
      {'F', "####..##.#..#.."},
      {'G', ".###..#.##.#.##"},
      {'H', "#.##.#####.##.#"},
      {'I', "###.#..#..#.###"},
      {'J', "..#..#..##.#.#."},
      {'K', "#.##.###.#.##.#"},
      {'L', "#..#..#..#..###"},
      {'M', "#.########.##.#"},
      {'N', "##.#.##.##.##.#"},
      {'O', ".#.#.##.##.#.#."},
      {'P', "##.#.###.#..#.."},
      {'Q', ".#.#.##.##.#.##"},
      {'R', "##.#.###.#.##.#"},
      {'S', ".###...#...###."},
      {'T', "###.#..#..#..#."},
      {'U', "#.##.##.##.####"},
      {'V', "#.##.##.##.#.#."},
      {'W', "#.##.########.#"},
      {'X', "#.##.#.#.#.##.#"},
      {'Y', "#.##.#.#..#..#."},
      {'Z', "###..#.#.#..###"},
      {'0', "####.##.##.####"},
      {'1', ".#.##..#..#.###"},
      {'2', "##...#.#.#..###"},
      {'3', "##...#.#...###."},
      {'4', "#.##.####..#..#"},
      {'5', "####..##...###."},
      {'6', ".###..####.####"},
      {'7', "###..#.#..#..#."},
      {'8', "####.#####.####"},
      {'9', "####.####..###."},
      {'.', ".............#."},
      {',', "..........#.#.."},
      {':', "....#.....#...."},
      {'-', "......###......"},
      {'_', "............###"},
      {'/', "..#..#.#.#..#.."},
      {'(', ".#.#..#..#...#."},
      {')', ".#...#..#..#.#."},
      {'\'', ".#..#.........."},
      {'!', ".#..#..#.....#."},
      {'?', "##...#.#.....#."},
      {'*', "...#.#.#.#.#..."},
      {'+', "....#.###.#...."},
      {'=', "...###...###..."},
      {'\"', "#.##.#........."},
      {'#', "#.#####.#####.#"},
      {'<', "..#.#.#...#...#"},
      {'>', "#...#...#.#.#.."},
  };
  // clang-format on
  return glyphs;
}

// Draws text from glyphs stored as strings of fifteen marks, read row by row. DrawLabel gets a
// glyph from Find for each character and paints a block of scale by scale pixels for each '#',
// while LabelWidth gives the room a text needs from the same kLabelAdvance. Find tries the
// character, then its upper case, then falls back to a box, so it never returns null.
const char* Find(char c) {
  const auto& glyphs = Glyphs();
  if (auto it = glyphs.find(c); it != glyphs.end()) return it->second;
  // toupper is undefined for negative values other than EOF, so a char above 127 must pass through
  // unsigned char.
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (auto it = glyphs.find(upper); it != glyphs.end()) return it->second;
  return "####.##.##.####";
}

}  // namespace

void DrawLabel(Canvas& canvas, int x, int y, const std::string& text, Rgba colour, int scale) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Find would give a box for a space. The position comes from i, so the gap remains.
    if (text[i] == ' ') continue;
    const char* g = Find(text[i]);
    const std::string rows = g;
    // Mark gy * 3 + gx is row gy, column gx. At scale 2, column 1 of the second character starts
    // at x + (4 + 1) * 2 = x + 10. Canvas::Set drops pixels outside the canvas, so a label may run
    // over the edge.
    for (int gy = 0; gy < kLabelHeight; ++gy)
      for (int gx = 0; gx < 3; ++gx)
        if (rows[gy * 3 + gx] == '#')
          for (int sy = 0; sy < scale; ++sy)
            for (int sx = 0; sx < scale; ++sx)
              canvas.Set(x + (static_cast<int>(i) * kLabelAdvance + gx) * scale + sx, y + gy * scale + sy,
                         colour);
  }
}

// Includes the gap after the last character: two characters measure 8, though their ink ends
// within 7. It counts bytes, as DrawLabel does.
int LabelWidth(const std::string& text, int scale) {
  return static_cast<int>(text.size()) * kLabelAdvance * scale;
}
