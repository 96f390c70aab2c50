// SPDX-License-Identifier: GPL-3.0-or-later
// Names and files: the level's name, its neighbours and its tile sheets.
#include <algorithm>

#include "Rules.h"
#include "engine/Notice.h"

namespace {

// Four separate checks compare what a level says about itself with the files and tables around it.
// Each takes the same CheckContext, reads the parsed level from c.f and reports through c.Error or
// c.Warn, then carries on where it can, so one run lists several findings. They keep no state
// between them and can run in any order.
constexpr const char* kAnimatedExtension = ".pnga";

// Pairs a side's label with a pointer to the LevelFile member that holds it, so one loop can check
// all four sides with the same rules.
struct Side {
  const char* name;
  const std::string LevelFile::*field;
};
constexpr Side kSides[] = {{"north", &LevelFile::north},
                           {"south", &LevelFile::south},
                           {"east", &LevelFile::east},
                           {"west", &LevelFile::west}};

// The size test must come first: for a string shorter than the tail, the unsigned subtraction
// would wrap round. The comparison minds letter case, so "a.CKL" does not end in ".ckl".
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void CheckNameIsFileName(CheckContext& c) {
  if (c.f.name.find(' ') != std::string::npos) {
    c.Error("the name",
            "the level name \"" + c.f.name + "\" must be one word (the level file holds it as one word)");
  }
  if (c.f.name != c.base) {
    c.Error("the name", "the level is named \"" + c.f.name + "\" but its file is \"" + c.base +
                            "\"; where the map names no set-up row, the game finds its row by this name, "
                            "letter case included");
  }
}

void CheckNeighbours(CheckContext& c) {
  for (const Side& s : kSides) {
    const std::string& n = c.f.*s.field;
    const std::string where = std::string("the ") + s.name + " neighbour";
    // An exact match, so "none" in lower case goes on to the suffix test and is reported there.
    if (n == kNoNeighbour) continue;
    if (std::string(s.name) == "north") {
      c.Warn(where, "a crossing north puts the player below the next level's view; keep it NONE");
    }
    if (!EndsWith(n, ".ckl")) {
      c.Error(where, "\"" + n + "\" must be NONE (upper case) or a level file name ending in \".ckl\"");
    } else if (!c.world.Exists(n)) {
      c.Error(where, "\"" + n + "\" is not in " + LevelFolder(c.world.DataDir()) +
                         "; crossing that edge would stop the game");
    }
  }
}

void CheckSheets(CheckContext& c) {
  // The largest column and row used on each sheet, found separately, let the loop below report
  // once per sheet rather than once per cell. They stay 0 for a sheet without drawn cells.
  std::vector<int> maxColumn(c.sheets.size(), 0), maxRow(c.sheets.size(), 0);
  for (int layer = 0; layer < kLevelLayers; ++layer) {
    for (const auto& cell : c.f.layers[layer]) {
      if (!cell || cell->column == 0 || cell->row == 0) continue;
      maxColumn[cell->sheet] = std::max(maxColumn[cell->sheet], cell->column);
      maxRow[cell->sheet] = std::max(maxRow[cell->sheet], cell->row);
    }
  }
  for (size_t i = 0; i < c.sheets.size(); ++i) {
    const SheetInfo& s = c.sheets[i];
    const std::string where = FormatText("sheet %zu \"%s\"", i, s.name.c_str());
    if (!s.imageFound) {
      c.Error(where, "the picture " + s.imagePath + " does not exist; loading the level would stop the game");
      continue;
    }
    if (!s.typesError.empty()) c.Warn(where, "its cell-type map " + s.typesError);
    // Cells count from 1, so on a sheet of 8 columns column 8 passes and column 9 is reported. A
    // sheet with no known size is not compared.
    if (s.columns > 0 && (maxColumn[i] > s.columns || maxRow[i] > s.rows)) {
      c.Error(where, FormatText("a cell names column %d, row %d, but the sheet has %d x %d cells",
                                maxColumn[i], maxRow[i], s.columns, s.rows));
    }
    if (!s.animated) continue;
    if (!EndsWith(s.name, kAnimatedExtension)) {
      c.Warn(where,
             "the name ends in 'a', so the game animates this sheet; animated sheets are named \".pnga\"");
    }
    if (!s.ctaFound) {
      c.Error(where, "the animated sheet needs its description " + s.ctaPath);
    } else if (maxRow[i] > s.ctaRows) {
      c.Error(where,
              FormatText("cells use sheet row %d, but the description covers %d rows", maxRow[i], s.ctaRows));
    }
  }
}

// A level may ask for a row of the set-up table other than its name's: one row, a look
// without the story's actions, which belong to the story's own levels.
void CheckSetupRow(CheckContext& c) {
  int records = 0;
  for (const LevelPlacement& p : c.f.placements) {
    const LevelDefinition& d = c.f.definitions[p.definition];
    if (d.kind != kKindSetup) continue;
    // The count runs over the whole level, so each record after the first is reported, and its row
    // is still looked up below.
    if (++records > 1)
      c.Error("the set-up row",
              "a level asks for one set-up row; this one asks again for \"" + d.name + "\"");
    const LevelSetup* row = FindLevelSetup(d.name);
    std::string rows;
    for (const LevelSetup* r : NamedLevelSetups()) {
      if (IsLook(*r)) rows += std::string(rows.empty() ? "" : ", ") + r->name;
    }
    if (!row) {
      c.Error("the set-up row",
              "the game has no set-up row \"" + d.name + "\"; rows a level may ask for: " + rows);
    } else if (!IsLook(*row)) {
      c.Error("the set-up row",
              "the row \"" + d.name +
                  "\" carries story actions of its own level; rows a level may ask for: " + rows);
    }
  }
}
