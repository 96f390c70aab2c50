// SPDX-License-Identifier: GPL-3.0-or-later
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Convert.h"
#include "LevelSource.h"
#include "LevelToolFixture.h"
#include "Preview.h"

namespace {

class Preview : public ScratchDir {};

SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Color c{};
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  Uint32 v = 0;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// The whole level at a quarter of its size, drawn with the real sheet: a floor cell in the
// visible part shows the sheet's colour, the same cell in the hidden bottom margin is darker.
TEST_F(Preview, DrawsTheLevelWithItsSheetsAndShadesTheHiddenMargins) {
  World world(Fixture("data"));
  const LevelFile level = LoadLevel(Fixture("things.ckl"), world.DataDir());
  DrawPreview(level, world, Path("things.png"), 4);
  SDL_Surface* s = IMG_Load(Path("things.png").c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 20 * 16);
  EXPECT_EQ(s->h, 12 * 16);
  const SDL_Color visible = PixelAt(s, 8 * 16 + 8, 9 * 16 + 8);
  const SDL_Color hidden = PixelAt(s, 8 * 16 + 8, 11 * 16 + 8);
  EXPECT_EQ(visible.r, 120);
  EXPECT_EQ(visible.g, 110);
  EXPECT_EQ(visible.b, 100);
  EXPECT_LT(hidden.r, visible.r);
  SDL_FreeSurface(s);
}

// The characters are drawn from their sheets: a villager shows the row of its type.
TEST_F(Preview, DrawsVillagersFromTheirSheetByType) {
  LevelSource src;
  src.rows = PlainRows();
  src.objects = Object("START_LOCATION", 3 * 32, 9 * 32) + Object("03VIL", 8 * 32, 9 * 32);
  const std::string level = AddLevel(dir_.string(), src);
  // Eight rows of 64 x 64 cells, row r in red r * 30.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, 64, 8 * 64, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(sheet, nullptr);
  for (int r = 0; r < 8; ++r) {
    SDL_Rect row = {0, r * 64, 64, 64};
    SDL_FillRect(sheet, &row, SDL_MapRGBA(sheet->format, static_cast<Uint8>(r * 30), 200, 30, 255));
  }
  fs::create_directories(dir_ / "data" / "enemy" / "villager");
  ASSERT_EQ(IMG_SavePNG(sheet, Path("data/enemy/villager/villager.png").c_str()), 0);
  SDL_FreeSurface(sheet);

  World world(Path("data"));
  DrawPreview(LoadLevel(level, world.DataDir()), world, Path("vil.png"), 4);
  SDL_Surface* s = IMG_Load(Path("vil.png").c_str());
  ASSERT_NE(s, nullptr);
  // The villager's picture covers (512 .. 640, 448 .. 576) in the world.
  const SDL_Color c = PixelAt(s, (512 + 64) / 4, (448 + 64) / 4);
  EXPECT_EQ(c.r, 150) << "type 3 stands on row 5";
  EXPECT_EQ(c.g, 200);
  SDL_FreeSurface(s);
}

}  // namespace
