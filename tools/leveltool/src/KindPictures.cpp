// SPDX-License-Identifier: GPL-3.0-or-later
#include "KindPictures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <memory>

#include "enemies/EyeBaby.h"
#include "enemies/Trap.h"
#include "enemies/Villager.h"

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Ties a kind's name to its sheet, the size of its square cells and a function that picks the
// sheet row from the type number. DrawKindPictures finds the entry for each placed entity, loads
// its sheet on first use and scales one cell onto the canvas.
struct KindPicture {
  const char* kind;
  const char* sheet;  // the game's path, "data/..."
  int cell;
  int (*row)(int typeNumber);
};

const KindPicture kPictures[] = {
    {"VIL", Villager::kSheetPath, Villager::kCell, Villager::IdleRowOf},
    {"TRAP", Trap::kSheetPath, Trap::kCell, [](int) { return 0; }},
    {"EYEBABY", EyeBaby::kSheetPath, EyeBaby::kCell, [](int) { return 0; }},
};

// The start location is turned away because its Kind() is the player's. Known() must hold before
// Kind() is called, since parsed.kind may be null.
const KindPicture* PictureOf(const Placed& p) {
  if (!p.Known() || p.start) return nullptr;
  for (const KindPicture& k : kPictures) {
    if (std::strcmp(p.Kind().name, k.kind) == 0) return &k;
  }
  return nullptr;
}

// Magenta is the game's transparent colour.
Surface LoadSheet(const std::string& dataDir, const char* gamePath) {
  // The data folder replaces the leading "data/", so "data/x.png" is read from dataDir + "/x.png".
  const char* inData = std::strncmp(gamePath, "data/", 5) == 0 ? gamePath + 5 : gamePath;
  Surface raw(IMG_Load((dataDir + "/" + inData).c_str()), SDL_FreeSurface);
  if (!raw) return {nullptr, SDL_FreeSurface};
  Surface rgba(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  if (!rgba) return rgba;
  SDL_SetColorKey(rgba.get(), SDL_TRUE, SDL_MapRGB(rgba->format, 255, 0, 255));
  SDL_SetSurfaceBlendMode(rgba.get(), SDL_BLENDMODE_BLEND);
  return rgba;
}

}  // namespace

void DrawKindPictures(SDL_Surface* canvas, int scale, const std::vector<Placed>& placed,
                      const std::string& dataDir) {
  std::map<const KindPicture*, Surface> sheets;
  for (const Placed& p : placed) {
    const KindPicture* k = PictureOf(p);
    if (!k) continue;
    auto it = sheets.find(k);
    // A sheet that failed to load is kept as null, so it is tried once and not again for each
    // entity.
    if (it == sheets.end()) it = sheets.emplace(k, LoadSheet(dataDir, k->sheet)).first;
    SDL_Surface* sheet = it->second.get();
    if (!sheet) continue;
    SDL_Rect src = {0, k->row(p.parsed.typeNumber) * k->cell, k->cell, k->cell};
    // A row that would run past the sheet's bottom falls back to the first row.
    if (src.y + src.h > sheet->h) src.y = 0;
    // Each picture pixel is two world pixels.
    const int drawn = 2 * k->cell;
    SDL_Rect dst = {p.sprite.x / scale, p.sprite.y / scale, std::max(1, drawn / scale),
                    std::max(1, drawn / scale)};
    SDL_BlitScaled(sheet, &src, canvas, &dst);
  }
}
