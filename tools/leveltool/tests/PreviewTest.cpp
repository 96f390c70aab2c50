#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Convert.h"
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

}  // namespace
