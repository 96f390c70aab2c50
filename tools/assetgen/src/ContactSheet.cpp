// SPDX-License-Identifier: GPL-3.0-or-later
#include "ContactSheet.h"

#include <algorithm>

#include "LabelFont.h"

namespace {

// Lays out every picture as a titled panel on one sheet. BuildContactSheet measures all panels,
// places them left to right on shelves, sizes the canvas from the result and then has DrawPanel
// paint each one. Measure and DrawPanel must agree on the geometry: a cell takes its scaled size
// plus one pixel of grid line, to the right of the row labels and below the title and frame
// numbers. A Panel only points to its Picture, so the pictures must stay in place until the sheet
// is done.
constexpr int kSheetWidth = 1800;
constexpr int kMargin = 8;
constexpr int kTitleGap = 12;    // title line above a panel
constexpr int kNumberGap = 8;    // frame numbers above the cells
constexpr int kSmallSide = 260;  // pictures up to this size are shown doubled
constexpr int kChecker = 4;
constexpr Rgba kBackground{24, 24, 32, 255};
constexpr Rgba kGrid{255, 64, 160, 255};
constexpr Rgba kCheckA{90, 90, 100, 255};
constexpr Rgba kCheckB{120, 120, 130, 255};
constexpr Rgba kTitle{255, 255, 255, 255};
constexpr Rgba kNote{200, 200, 120, 255};

struct Panel {
  const Picture* pic;
  // cw and ch are the size of a cell before scaling; labelW is the room kept for row labels on the
  // left.
  int scale, cols, rows, cw, ch, labelW;
  int w, h;  // whole panel
};

Panel Measure(const Picture& p) {
  Panel m{};
  m.pic = &p;
  m.scale = (p.canvas.W() <= kSmallSide && p.canvas.H() <= kSmallSide) ? 2 : 1;
  // A cell size of 0 makes the whole canvas one cell.
  m.cw = p.cellW ? p.cellW : p.canvas.W();
  m.ch = p.cellH ? p.cellH : p.canvas.H();
  // The division cuts off, so a rest narrower than a cell is not shown.
  m.cols = p.canvas.W() / m.cw;
  m.rows = p.canvas.H() / m.ch;
  for (const auto& [row, label] : p.rowLabels)
    m.labelW = std::max(m.labelW, LabelWidth(std::to_string(row) + " " + label) + 4);
  // A line before each cell and one after the last: 4 cells of 16 pixels, doubled, take 4 * 33 + 1
  // = 133.
  const int grid = m.cols * (m.cw * m.scale + 1) + 1;
  const std::string title =
      p.output + "  " + std::to_string(p.canvas.W()) + "x" + std::to_string(p.canvas.H());
  m.w = std::max(m.labelW + grid, LabelWidth(title));
  m.h = kTitleGap + kNumberGap + m.rows * (m.ch * m.scale + 1) + 1;
  return m;
}

void DrawPanel(Canvas& sheet, const Panel& m, int x0, int y0) {
  const Picture& p = *m.pic;
  DrawLabel(sheet, x0, y0,
            p.output + "  " + std::to_string(p.canvas.W()) + "x" + std::to_string(p.canvas.H()), kTitle);
  const int gx = x0 + m.labelW, gy = y0 + kTitleGap + kNumberGap;
  const int stepX = m.cw * m.scale + 1, stepY = m.ch * m.scale + 1;
  // Fills the whole area with grid colour; the cells drawn later leave just the lines showing.
  for (int y = 0; y <= m.rows * stepY; ++y)
    for (int x = 0; x <= m.cols * stepX; ++x) sheet.Set(gx + x, gy + y, kGrid);
  if (m.cols > 1)
    for (int f = 0; f < m.cols; ++f)
      DrawLabel(sheet, gx + 1 + f * stepX, gy - kNumberGap, std::to_string(f), kNote);
  for (const auto& [row, label] : p.rowLabels)
    if (row < m.rows)
      DrawLabel(sheet, x0, gy + 1 + row * stepY + (stepY - kLabelHeight) / 2,
                std::to_string(row) + " " + label, kNote);
  for (int r = 0; r < m.rows; ++r)
    for (int f = 0; f < m.cols; ++f)
      for (int y = 0; y < m.ch * m.scale; ++y)
        for (int x = 0; x < m.cw * m.scale; ++x) {
          const int sx = gx + 1 + f * stepX + x, sy = gy + 1 + r * stepY + y;
          // At scale 2, x 0 and 1 both read source column 0, which doubles the pixel.
          Rgba c = p.canvas.Get(f * m.cw + x / m.scale, r * m.ch + y / m.scale);
          const Rgba check = ((x / kChecker + y / kChecker) % 2) ? kCheckA : kCheckB;
          if (c.a < 255) {
            // Show partial alpha over the checker so translucent art is visible too.
            c = Rgba{static_cast<uint8_t>((c.r * c.a + check.r * (255 - c.a)) / 255),
                     static_cast<uint8_t>((c.g * c.a + check.g * (255 - c.a)) / 255),
                     static_cast<uint8_t>((c.b * c.a + check.b * (255 - c.a)) / 255), 255};
          }
          sheet.Set(sx, sy, c);
        }
}

}  // namespace

Canvas BuildContactSheet(const std::vector<Picture>& pictures) {
  std::vector<Panel> panels;
  for (const Picture& p : pictures) panels.push_back(Measure(p));
  struct Placed {
    const Panel* panel;
    int x, y;
  };
  std::vector<Placed> placed;
  int x = kMargin, y = kMargin, shelf = 0, width = 0;
  for (const Panel& m : panels) {
    // The first panel on a shelf is placed even if it is too wide, so the sheet can exceed
    // kSheetWidth.
    if (x > kMargin && x + m.w + kMargin > kSheetWidth) x = kMargin, y += shelf + kMargin, shelf = 0;
    // The pointer stays valid because panels no longer grows.
    placed.push_back({&m, x, y});
    x += m.w + kMargin * 2;
    shelf = std::max(shelf, m.h);
    width = std::max(width, x);
  }
  // Without pictures width is still 0, and the minimum of 64 gives a usable canvas.
  Canvas sheet(std::max(width, 64), y + shelf + kMargin);
  for (int py = 0; py < sheet.H(); ++py)
    for (int px = 0; px < sheet.W(); ++px) sheet.Set(px, py, kBackground);
  for (const Placed& p : placed) DrawPanel(sheet, *p.panel, p.x, p.y);
  return sheet;
}
