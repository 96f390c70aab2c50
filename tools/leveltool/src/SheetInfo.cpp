// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetInfo.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TileTypeNames.h"

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr size_t kPngHeaderBytes = 24;
constexpr int kMaxCtaRows = 8;
constexpr int kMaxSheetCells = 99;
constexpr size_t kCtaSuffixCut = 4;  // the game drops the last four characters, then adds "cta"

// PNG stores numbers high byte first. Each byte is widened to unsigned before its shift, so a top
// byte of 0x80 or more cannot overflow a signed int. Bytes 0, 0, 2, 128 give 640.
unsigned BigEndian(const unsigned char* p) {
  return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

// Only a dot after the last slash starts an extension: "a/b.png" gives "a/b.types", while "a.b/c"
// keeps its directory whole and gives "a.b/c.types".
std::string TypesPath(const std::string& image) {
  size_t slash = image.find_last_of('/');
  size_t dot = image.find_last_of('.');
  std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash))
                         ? image
                         : image.substr(0, dot);
  return stem + ".types";
}

// typesFound is set once the file opens, even if its contents are then refused, so LoadSheetInfo
// does not fall back to the picture's size for a broken file. The grid is stored only after the
// last cell parses, which keeps columns, rows and types in step.
void ReadTypes(SheetInfo* s, const std::string& path) {
  std::ifstream in(path);
  if (!in) return;
  s->typesFound = true;
  std::string word;
  int columns = 0, rows = 0;
  if (!(in >> word) || word != "cells" || !(in >> columns >> rows) || columns < 1 || rows < 1 ||
      columns > kMaxSheetCells || rows > kMaxSheetCells) {
    s->typesError = "does not begin with \"cells COLUMNS ROWS\"";
    return;
  }
  std::vector<TILETYPE> types;
  for (int i = 0; i < columns * rows; ++i) {
    if (!(in >> word)) {
      s->typesError = "ends before its last cell";
      return;
    }
    auto t = TileTypeFromName(word);
    if (!t) {
      s->typesError = "names an unknown type \"" + word.substr(0, 40) + "\"";
      return;
    }
    types.push_back(*t);
  }
  s->columns = columns;
  s->rows = rows;
  s->types = std::move(types);
}

void ReadCta(SheetInfo* s) {
  std::ifstream in(s->ctaPath);
  if (!in) return;
  s->ctaFound = true;
  int layer = 0, frames = 0, delay = 0;
  while (s->ctaRows < kMaxCtaRows && (in >> layer >> frames >> delay)) ++s->ctaRows;
}

}  // namespace

// Cells count from 1 and are stored row by row: with 10 columns, column 3 of row 2 is index 12.
// Outside the grid is SOLID.
TILETYPE SheetInfo::TypeOf(int column, int row) const {
  if (column < 1 || row < 1 || column > columns || row > rows) return SOLID;
  return types[static_cast<size_t>(row - 1) * columns + (column - 1)];
}

// Width and height sit at bytes 16 and 20, after the signature and the first chunk's length and
// type. A shorter file fails.
bool ReadPngSize(const std::string& path, int* w, int* h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[kPngHeaderBytes];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
  for (size_t i = 0; i < sizeof kPngSignature; ++i) {
    if (head[i] != kPngSignature[i]) return false;
  }
  *w = static_cast<int>(BigEndian(head + 16));
  *h = static_cast<int>(BigEndian(head + 20));
  return *w > 0 && *h > 0;
}

SheetInfo LoadSheetInfo(const std::string& dataDir, const std::string& sheet) {
  SheetInfo s;
  s.name = sheet;
  s.imagePath = dataDir + "/tiles/" + sheet;
  s.imageFound = ReadPngSize(s.imagePath, &s.imageW, &s.imageH);
  // A picture that opens but gives no valid PNG size still counts as found.
  if (!s.imageFound) s.imageFound = std::ifstream(s.imagePath).good();
  ReadTypes(&s, TypesPath(s.imagePath));
  if (!s.typesFound && s.imageW > 0) {
    // A level file names cells up to 99; a bigger picture adds nothing it could use.
    s.columns = std::min(s.imageW / kSheetCell, kMaxSheetCells);
    s.rows = std::min(s.imageH / kSheetCell, kMaxSheetCells);
  }
  s.animated = !sheet.empty() && sheet.back() == 'a';
  if (s.animated && s.imagePath.size() >= kCtaSuffixCut) {
    // "water.pnga" loses "pnga" and becomes "water.cta".
    s.ctaPath = s.imagePath.substr(0, s.imagePath.size() - kCtaSuffixCut) + "cta";
    ReadCta(&s);
  }
  return s;
}
