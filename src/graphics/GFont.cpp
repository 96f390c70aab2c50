// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/GFont.h"

#include <cstdarg>
#include <fstream>

#include "engine/DataPath.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "graphics/GImage.h"
#include "graphics/TextLayout.h"
#include "graphics/backend/PictureIO.h"

namespace {

// Loads a bitmap font from its description file and draws text with it, one sheet cell per
// character. The constructor runs Load, which fills the sheet and letter fields only after the
// whole description and its picture have passed, so a font that failed stays empty and the drawing
// calls return at once. DrawTextA and DrawTextBox use the font last given to SelectFont. Colour
// codes in a text change the engine's current colour, which stays changed after the text ends.
constexpr unsigned char kFirstCode = 32;

struct ColourCode {
  char code;
  GColor colour;
};

const ColourCode kColourCodes[] = {
    {'R', GColor(1, 0, 0, 1)}, {'G', GColor(0, 1, 0, 1)}, {'B', GColor(0, 0, 1, 1)},
    {'W', GColor(1, 1, 1, 1)}, {'K', GColor(0, 0, 0, 1)},
};

// One line of text in the font, colour codes applied, top-left at (x, y).
void DrawFontLine(GameEngine* engine, const GFont& font, float x, float y, const std::string& text) {
  const float s = font.scale;
  // Counts unscaled sheet pixels. Cells are drawn doubled, so a letter 7 wide at scale 0.5 moves
  // the next one by 2 * (7 + 1) * 0.5 = 8 screen pixels.
  int pen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // The letter after the mark is swallowed even when it names no colour. A mark that ends the
    // text is treated as an ordinary character.
    if (c == kColourCodeMark && i + 1 < text.size()) {
      ModifyMidString(engine, text[++i]);
      continue;
    }
    if (!font.HasGlyph(c)) continue;
    // Cells run row by row from the space: "A" is 65, so cell 33, which on a sheet 16 cells across
    // is column 1 of row 2.
    int k = static_cast<unsigned char>(c) - kFirstCode;
    int cx = (k % font.tileCountX) * font.tileW;
    int cy = (k / font.tileCountX) * font.tileH;
    engine->DrawImagePart(font.image, static_cast<int>(x + 2 * pen * s), static_cast<int>(y), cx, cy,
                          font.tileW, font.tileH, s, 0, 1, 1);
    pen += font.GetWSpace(c) + 1;
  }
}

}  // namespace

GFont::GFont(const char* path, float sscale) : scale(sscale) {
  std::string problem;
  if (path && Load(path, &problem)) return;
  ShowNotice(FormatText("Could not open font \"%s\"", path ? path : "") + problem);
}

bool GFont::Load(const std::string& path, std::string* problem) {
  const std::string resolved = ResolveDataPath(path);
  if (std::string why = FileProblem(resolved); !why.empty()) {
    *problem = ": " + why;
    return false;
  }
  std::ifstream in(resolved, std::ios::binary);
  if (!in) return false;

  std::string sheetName;
  int countX = 0, countY = 0, lead = 0, mh = 0;
  if (!(in >> sheetName >> countX >> countY >> lead >> mh)) {
    *problem = ": the description ends early";
    return false;
  }
  if (countX <= 0 || countY <= 0) {
    *problem = FormatText(": its cell counts %d x %d are not positive", countX, countY);
    return false;
  }
  // Read only as far as the file goes: the counts come from the file too.
  const long long cells = static_cast<long long>(countX) * countY;
  std::vector<Letter> letters;
  for (long long k = 0; k < cells; ++k) {
    Letter letter{};
    if (!(in >> letter.w >> letter.h)) {
      *problem = FormatText(": its letter table ends after %lld of %lld cells", k, cells);
      return false;
    }
    if (letter.w < 0 || letter.h < 0) {
      *problem = FormatText(": cell %lld has a negative size", k);
      return false;
    }
    if (letter.w > kLargestPictureSide || letter.h > kLargestPictureSide) {
      *problem = FormatText(": cell %lld is larger than any sheet", k);
      return false;
    }
    letters.push_back(letter);
  }

  // The sheet is looked for beside the description: "fonts/a.cff" naming "a.png" gives
  // "fonts/a.png". The unresolved path is used because GImage resolves it itself.
  size_t slash = path.rfind('/');
  std::string prefix = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  GImage* sheet = GImage::CreateNew(prefix + sheetName);
  if (sheet->oW <= 0 || sheet->oH <= 0) {
    *problem = ": its sheet \"" + prefix + sheetName + "\" did not load";
    return false;
  }
  // Keeps the divisions below from giving a cell size of 0.
  if (sheet->oW < countX || sheet->oH < countY) {
    *problem = ": its sheet is smaller than its cell counts";
    return false;
  }

  // The image cache owns the sheet; the font only points to it.
  image = sheet;
  tileCountX = countX;
  tileCountY = countY;
  leading = lead;
  mainH = mh;
  tileW = sheet->oW / countX;
  tileH = sheet->oH / countY;
  letterData = std::move(letters);
  return true;
}

bool GFont::IsEmpty() const { return image == nullptr || letterData.empty(); }

bool GFont::HasGlyph(char c) const {
  // A plain char may be signed, so codes above 127 would otherwise turn negative and fail the
  // range test.
  auto code = static_cast<unsigned char>(c);
  return !IsEmpty() && code >= kFirstCode && static_cast<size_t>(code - kFirstCode) < letterData.size();
}

int GFont::GetWSpace(char c) const {
  if (!HasGlyph(c)) return 0;
  // The space ignores its entry in the letter table: with cells 16 wide it advances 4.
  if (c == ' ') return tileW / 4;
  return letterData[static_cast<unsigned char>(c) - kFirstCode].w;
}

void ModifyMidString(GameEngine* engine, char code) {
  for (const ColourCode& cc : kColourCodes) {
    if (cc.code == code) {
      engine->SetColor(cc.colour);
      return;
    }
  }
}

void GameEngine::SelectFont(GFont* font) { curFont = font; }

void GameEngine::DrawTextA(float x, float y, const char* fmt, ...) {
  if (!fmt || !curFont || curFont->IsEmpty()) return;
  va_list ap;
  va_start(ap, fmt);
  std::string text = FormatTextLine(fmt, ap);
  va_end(ap);
  DrawFontLine(this, *curFont, x, y, text);
}

void GameEngine::DrawTextBox(float x, float y, int sw, int /*sh: the text is not cut at the bottom*/,
                             const char* fmt, ...) {
  if (!fmt || !curFont || curFont->IsEmpty()) return;
  va_list ap;
  va_start(ap, fmt);
  std::string text = FormatTextLine(fmt, ap);
  va_end(ap);
  const float pitch = FontLinePitch(*curFont);
  int n = 0;
  for (const std::string& line : WrapFontText(*curFont, text, sw)) {
    // The text is already formatted, so it goes through "%s"; a percent sign in it would otherwise
    // be read as a format again.
    DrawTextA(x, y + pitch * n, "%s", line.c_str());
    ++n;
  }
}
