// SPDX-License-Identifier: GPL-3.0-or-later
#include "CklWriter.h"

#include <sstream>

#include "engine/Notice.h"

// Turns a LevelFile into level text in one pass: header lines, then the cells layer by layer and
// row by row, then the counted lists of definitions and placements. WriteCkl fixes the order and
// the separators, and CellToken gives the text of each cell. The collision layer is the one whose
// tokens also carry a tile type.
std::string CellToken(const std::optional<LevelCell>& cell, int layer) {
  if (!cell) return "x";
  if (layer == kCollisionLayer) {
    // Two digits for each field: sheet 1, type 2, column 3, row 4 gives "01020304", where another
    // layer would write "010304".
    return FormatText("%02d%02d%02d%02d", cell->sheet, static_cast<int>(cell->type), cell->column, cell->row);
  }
  return FormatText("%02d%02d%02d", cell->sheet, cell->column, cell->row);
}

std::string WriteCkl(const LevelFile& level) {
  std::ostringstream out;
  out << level.name << " #\n";
  out << level.w << ' ' << level.h << '\n';
  out << level.north << ' ' << level.south << ' ' << level.east << ' ' << level.west << '\n';
  out << level.sheets.size();
  for (const std::string& sheet : level.sheets) out << ' ' << sheet;
  out << '\n';
  for (int layer = 0; layer < kLevelLayers; ++layer) {
    for (int y = 0; y < level.h; ++y) {
      for (int x = 0; x < level.w; ++x) {
        if (x) out << ' ';
        out << CellToken(level.Cell(layer, x, y), layer);
      }
      out << '\n';
    }
  }
  out << "0\n";  // the block the game reads and drops
  out << level.definitions.size() << '\n';
  for (const LevelDefinition& d : level.definitions) out << "0 " << d.kind << ' ' << d.name << '\n';
  out << level.placements.size() << '\n';
  for (const LevelPlacement& p : level.placements) out << p.definition << ' ' << p.x << ' ' << p.y << '\n';
  return out.str();
}
