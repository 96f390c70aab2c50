// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/TextLayout.h"

#include <algorithm>
#include <cstdio>

#include "graphics/GFont.h"

namespace {

size_t SkipSpaces(const std::string& text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Screen width a character takes in a box line: twice its advance plus the gap, scaled.
float BoxMeasure(const GFont& font, char c) {
  if (!font.HasGlyph(c)) return 0;
  return (2.0f * font.GetWSpace(c) + 2) * font.scale;
}

// Cuts the text into lines, each line's fit given by fitEnd(start).
template <typename FitEnd>
std::vector<std::string> Wrap(const std::string& text, FitEnd fitEnd) {
  std::vector<std::string> lines;
  size_t a = 0;
  while (a < text.size()) {
    size_t end = WordBreakEnd(text, a, fitEnd(a));
    lines.push_back(text.substr(a, end - a));
    a = SkipSpaces(text, end);
  }
  return lines;
}

}  // namespace

std::string FormatTextLine(const char* fmt, va_list ap) {
  char buf[kTextBufferSize];
  if (std::vsnprintf(buf, sizeof buf, fmt, ap) < 0) return {};
  return buf;
}

size_t WordBreakEnd(const std::string& text, size_t start, size_t fitEnd) {
  if (fitEnd >= text.size()) return text.size();
  size_t end = fitEnd;
  while (end > start && text[end] != ' ') --end;
  if (text[end] == ' ') return end;
  return std::max(fitEnd, start + 1);
}

std::vector<std::string> WrapFontText(const GFont& font, const std::string& text, int sw) {
  return Wrap(text, [&](size_t start) {
    int avail = sw;
    int width = 0;
    size_t i = start;
    for (; i < text.size(); ++i) {
      float m = BoxMeasure(font, text[i]);
      if (!(avail > width + m)) break;
      width += static_cast<int>(m);
      // The code letter after a caret takes no room; a caret at the end has none.
      if (text[i] == kColourCodeMark && i + 1 < text.size()) {
        avail += static_cast<int>(BoxMeasure(font, text[i + 1]));
      }
    }
    return i;
  });
}

int FontTextWidth(const GFont& font, const std::string& text) {
  float width = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A colour code takes no room.
    if (text[i] == kColourCodeMark && i + 1 < text.size()) {
      ++i;
      continue;
    }
    width += BoxMeasure(font, text[i]);
  }
  return static_cast<int>(width);
}

std::vector<std::string> WrapFixedText(const std::string& text, int perLine) {
  size_t room = static_cast<size_t>(std::max(perLine, 0));
  return Wrap(text, [&](size_t start) { return std::min(start + room, text.size()); });
}

float FontLinePitch(const GFont& font) { return 2.0f * static_cast<float>(font.tileH) * font.scale; }
