// SPDX-License-Identifier: GPL-3.0-or-later
#include "Svg.h"

#include <cstdio>

namespace {

std::string Hex(Rgba c) {
  // Exactly '#', six hex digits and the closing zero. Alpha is left to Run.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

std::string Run(int x, int y, int w, Rgba c) {
  std::string rect = "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
                     std::to_string(w) + "\" height=\"1\" fill=\"" + Hex(c) + "\"";
  // SVG takes a missing fill-opacity as opaque, so solid colours can go without it. An alpha of
  // 128 gives 0.502.
  if (c.a != 255) {
    char opacity[16];
    std::snprintf(opacity, sizeof opacity, "%.3f", c.a / 255.0);
    rect += std::string(" fill-opacity=\"") + opacity + "\"";
  }
  return rect + "/>\n";
}

}  // namespace

std::string SvgText(const Canvas& canvas) {
  const std::string w = std::to_string(canvas.W()), h = std::to_string(canvas.H());
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w +
      "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < canvas.H(); ++y) {
    for (int x = 0; x < canvas.W();) {
      const Rgba c = canvas.Get(x, y);
      // Starts one past x, so each turn moves on by at least one pixel, empty runs included. A row
      // of colours A A B gives two rectangles, 2 and 1 wide. Runs are not joined across rows.
      int end = x + 1;
      while (end < canvas.W() && canvas.Get(end, y) == c) ++end;
      if (!c.Empty()) svg += Run(x, y, end - x, c);
      x = end;
    }
  }
  return svg + "</svg>\n";
}
