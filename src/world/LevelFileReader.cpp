// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/LevelFileReader.h"

#include <algorithm>
#include <cctype>

#include "engine/Notice.h"
#include "world/TileMap.h"
#include "world/TokenReader.h"

namespace {

// Turns the text of a level file into a LevelFile by taking tokens strictly in file order: name,
// size, neighbours, tile sheets, cells, then records. Read drives the steps on a local LevelFile,
// and the helpers check values as they are taken and throw a FormatError that Read catches and
// shows. Later steps lean on earlier ones: cells need the size and the sheet list, and placements
// need the definitions. The caller's object is assigned only after the last step has succeeded.
constexpr size_t kCollisionCellDigits = 8;
constexpr size_t kOtherCellDigits = 6;
constexpr const char* kEmptyCell = "x";

std::string BoundedWord(TokenReader& in, const char* what) {
  std::string word = in.Word(what);
  if (word.size() > kMaxWordLength) {
    throw FormatError{FormatText("%s is longer than %d characters", what, kMaxWordLength)};
  }
  return word;
}

int NonNegative(TokenReader& in, const char* what) {
  int n = in.Int(what);
  if (n < 0) throw FormatError{FormatText("%s is %d, below 0", what, n)};
  return n;
}

int CountInRange(TokenReader& in, const char* what, int low, int high) {
  int n = in.Int(what);
  if (n < low || n > high) throw FormatError{FormatText("%s is %d, outside %d to %d", what, n, low, high)};
  return n;
}

bool AllDigits(const std::string& s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Two digits as a number from 0 to 99, so "07" gives 7. Nothing is checked here: the caller must
// know that at + 1 lies inside the token and that both characters are digits.
int Pair(const std::string& token, size_t at) {
  return 10 * LevelFileReader::CharToInt(token[at]) + LevelFileReader::CharToInt(token[at + 1]);
}

// On the collision layer "02010503" is sheet 2, type 1, column 5, row 3; on any other layer the
// type is left out and the same picture is "020503". An empty cell gives nullopt, which is not the
// same as a cell of sheet 0.
std::optional<LevelCell> ParseCell(const std::string& token, int layer, int sheetCount, int x, int y) {
  if (token == kEmptyCell) return std::nullopt;
  const bool collision = layer == kCollisionLayer;
  const size_t digits = collision ? kCollisionCellDigits : kOtherCellDigits;
  auto where = [&] { return FormatText("layer %d, column %d, row %d: ", layer, x, y); };
  // This must precede every Pair call, because Pair indexes the token without a bounds test and
  // gives nonsense for characters that are not digits.
  if (token.size() != digits || !AllDigits(token)) {
    throw FormatError{where() + FormatText("the cell %s is neither \"x\" nor %zu digits",
                                           TokenReader::Quote(token).c_str(), digits)};
  }
  LevelCell cell;
  size_t at = 0;
  cell.sheet = Pair(token, at);
  at += 2;
  if (collision) {
    int type = Pair(token, at);
    at += 2;
    // Two digits reach 99 but the types end at 11, so the number is tested before it is cast to
    // the enum.
    if (!IsTileType(type)) throw FormatError{where() + FormatText("%d is not a tile type", type)};
    cell.type = static_cast<TILETYPE>(type);
  }
  cell.column = Pair(token, at);
  cell.row = Pair(token, at + 2);
  // Sheets count from 0: with 3 sheets listed, 0 to 2 pass and 3 is refused. With no sheets, "x"
  // is the only cell that passes.
  if (cell.sheet >= sheetCount) {
    throw FormatError{
        where() + FormatText("tile sheet %d is named, but the file lists %d sheets", cell.sheet, sheetCount)};
  }
  return cell;
}

// A trigger's name is a letter and an optional decimal number.
void ParseTriggerName(LevelDefinition* d) {
  // front() needs a name that is not empty, which holds because TokenReader::Word never returns an
  // empty word. "S12" is a start with number 12; a first character other than 'S' makes an end.
  d->triggerStart = d->name.front() == 'S';
  std::string number = d->name.substr(1);
  d->triggerNum = 0;
  // A lone letter keeps number 0. AllDigits turns away signs, which ParseInt alone would accept,
  // and ParseInt turns away digits too large for an int.
  if (!number.empty() && (!AllDigits(number) || !ParseInt(number, &d->triggerNum))) {
    throw FormatError{
        FormatText("the trigger name %s is not a letter and a number", TokenReader::Quote(d->name).c_str())};
  }
}

}  // namespace

void LevelFileReader::ReadName(TokenReader& in, LevelFile* f) {
  // Words up to the first one beginning with '#', which ends the name and is dropped.
  std::string name;
  for (;;) {
    std::string word = in.Word("the \"#\" that ends the level name");
    // Tested before the length, so the closing word may be of any length. If it comes first, the
    // level name is empty.
    if (word.front() == '#') break;
    if (word.size() > kMaxWordLength) {
      throw FormatError{FormatText("a word of the level name is longer than %d characters", kMaxWordLength)};
    }
    // Words are joined by one blank, so line breaks and runs of blanks inside a name in the file
    // are not kept.
    if (!name.empty()) name += ' ';
    name += word;
    // Checked after each word, so a file lacking its '#' fails here early instead of gathering the
    // whole text as a name.
    if (name.size() > kMaxWordLength) {
      throw FormatError{FormatText("the level name is longer than %d characters", kMaxWordLength)};
    }
  }
  f->name = name;
}

// Takes one token per cell, layer by layer, each layer row by row from the top. Read has already
// held w and h to the map limits, which bounds the size of each layer.
void LevelFileReader::ReadCells(TokenReader& in, LevelFile* f) {
  const int sheetCount = static_cast<int>(f->sheets.size());
  for (int layer = 0; layer < kLevelLayers; ++layer) {
    f->layers[layer].assign(static_cast<size_t>(f->w) * f->h, std::nullopt);
    for (int y = 0; y < f->h; ++y) {
      for (int x = 0; x < f->w; ++x) {
        std::string token = in.Word("the last tile cell");
        // Cells are stored by rows: with w = 10, column 3 of row 2 is at index 2 * 10 + 3 = 23.
        f->layers[layer][static_cast<size_t>(y) * f->w + x] = ParseCell(token, layer, sheetCount, x, y);
      }
    }
  }
}

void LevelFileReader::ReadRecords(TokenReader& in, LevelFile* f) {
  // A block nothing uses; its words may be long, and are dropped.
  int unused = NonNegative(in, "the count of the unused block");
  for (int i = 0; i < unused; ++i) {
    in.Word("an unused record's word");
    in.Int("an unused record's first number");
    in.Int("an unused record's second number");
  }

  int defs = CountInRange(in, "the count of definitions", 0, kMaxDefinitions);
  for (int i = 0; i < defs; ++i) {
    // The number is read to keep the place in the file and then dropped. Placements refer to a
    // definition by its position in the list, counted from 0.
    in.Int("a definition's number");
    LevelDefinition d;
    d.kind = BoundedWord(in, "a definition's kind");
    d.name = BoundedWord(in, "a definition's name");
    if (d.kind == kKindTrigger) ParseTriggerName(&d);
    f->definitions.push_back(std::move(d));
  }

  // This count has no upper limit of its own. The list grows one record at a time, so a count
  // larger than the file holds ends in a FormatError when the words run out.
  int placements = NonNegative(in, "the count of placements");
  int triggers = 0;
  for (int i = 0; i < placements; ++i) {
    LevelPlacement p;
    p.definition = in.Int("a placement's definition");
    p.x = CountInRange(in, "a placement's x", -kMaxRecordReach, kMaxRecordReach);
    p.y = CountInRange(in, "a placement's y", -kMaxRecordReach, kMaxRecordReach);
    // Must come before the definitions are indexed below. Code that later looks up a placement's
    // definition, such as SetupRowName, relies on this check.
    if (p.definition < 0 || p.definition >= defs) {
      throw FormatError{FormatText("placement %d names definition %d, but the file has %d definitions", i,
                                   p.definition, defs)};
    }
    // The counter moves only for trigger placements, because && skips the increment for other
    // kinds.
    if (f->definitions[p.definition].kind == kKindTrigger && ++triggers > kMaxTriggerRecords) {
      throw FormatError{FormatText("more than %d trigger records", kMaxTriggerRecords)};
    }
    f->placements.push_back(p);
  }
}

bool LevelFileReader::Read(const std::string& path, LevelFile* out) {
  std::string text, problem;
  if (!TokenReader::LoadFile(path, &text, &problem)) {
    ShowNotice(FormatText("Could not open level \"%s\": %s", path.c_str(), problem.c_str()));
    return false;
  }
  TokenReader in(std::move(text));
  // Filled in place of *out, so a fault halfway through leaves the caller's level as it was.
  LevelFile f;
  try {
    ReadName(in, &f);
    f.w = CountInRange(in, "the width", 1, kMaxMapW);
    f.h = CountInRange(in, "the height", 1, kMaxMapH);
    // East comes before west in the file.
    f.north = BoundedWord(in, "the north neighbour");
    f.south = BoundedWord(in, "the south neighbour");
    f.east = BoundedWord(in, "the east neighbour");
    f.west = BoundedWord(in, "the west neighbour");
    int sheets = CountInRange(in, "the count of tile sheets", 0, kMaxSheets);
    for (int i = 0; i < sheets; ++i) f.sheets.push_back(BoundedWord(in, "a tile sheet's name"));
    ReadCells(in, &f);
    ReadRecords(in, &f);
  } catch (const FormatError& e) {
    ShowNotice(FormatText("Level file \"%s\" breaks the format: %s", path.c_str(), e.what.c_str()));
    return false;
  }
  *out = std::move(f);
  return true;
}
