// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing on a real (offscreen) OpenGL context, read back pixel by pixel.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/GameEngine.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "support/TestSupport.h"

namespace {

struct Rgb {
  int r, g, b;
};

class Render : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.ok());
    e = headless.engine();
    // 2 x 2 picture: red, magenta (the colour key), half-transparent blue, green.
    std::vector<unsigned char> px = {255, 0, 0, 255, 255, 0, 255, 255, 0, 0, 255, 128, 0, 255, 0, 255};
    std::string path = dir.path() + "/pic.png";
    ASSERT_TRUE(WritePng(path, 2, 2, px));
    pic = GImage::CreateNew(path.c_str());
    ASSERT_EQ(pic->oW, 2);
    ASSERT_EQ(pic->w, 2);
  }
  void TearDown() override { GImage::FreeAll(); }

  void ClearTo(float r, float g, float b) {
    e->SetClearColor(GColor(r, g, b, 1));
    e->gfx->Clear();
    e->ResetColor();
  }
  Rgb At(int x, int y) {
    if (frame.empty()) frame = headless.ReadFrame();
    const unsigned char* p = &frame[(y * 640 + x) * 4];
    return {p[0], p[1], p[2]};
  }
  void ExpectNear(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 2) << where;
    EXPECT_NEAR(got.g, want.g, 2) << where;
    EXPECT_NEAR(got.b, want.b, 2) << where;
  }

  TempDir dir;
  HeadlessEngine headless;
  GameEngine* e = nullptr;
  GImage* pic = nullptr;
  std::vector<unsigned char> frame;
};

TEST_F(Render, PictureIsDoubledKeyedAndBlended) {
  ClearTo(0, 0, 0);
  e->DrawImagePart(pic, 10, 20, 0, 0, 2, 2, 1, 0, 1, 1);
  // Every picture pixel covers 2 x 2 screen pixels.
  for (int dy = 0; dy < 2; ++dy) {
    for (int dx = 0; dx < 2; ++dx) {
      ExpectNear(At(10 + dx, 20 + dy), {255, 0, 0}, "red");
      ExpectNear(At(12 + dx, 20 + dy), {0, 0, 0}, "magenta is transparent");
      ExpectNear(At(10 + dx, 22 + dy), {0, 0, 128}, "half blue over black");
      ExpectNear(At(12 + dx, 22 + dy), {0, 255, 0}, "green");
    }
  }
  ExpectNear(At(14, 20), {0, 0, 0}, "outside");
  ExpectNear(At(9, 20), {0, 0, 0}, "outside");
}

TEST_F(Render, MirroredAndRotatedDraws) {
  ClearTo(0, 0, 0);
  e->DrawImagePart(pic, 100, 100, 0, 0, 2, 2, 1, 0, -1, 1);  // mirrored left to right
  e->DrawImagePart(pic, 200, 100, 0, 0, 2, 2, 1, 90, 1, 1);  // a quarter turn clockwise
  e->DrawImagePart(pic, 300, 100, 0, 0, 2, 2, 2, 0, 1, -1);  // doubled again, upside down
  ExpectNear(At(102, 100), {255, 0, 0}, "mirror: red on the right");
  ExpectNear(At(100, 102), {0, 255, 0}, "mirror: green bottom left");
  ExpectNear(At(202, 100), {255, 0, 0}, "rotated: red top right");
  ExpectNear(At(200, 100), {0, 0, 128}, "rotated: blue top left");
  ExpectNear(At(300, 104), {255, 0, 0}, "flipped: red bottom left");
  ExpectNear(At(304, 100), {0, 255, 0}, "flipped: green top right");
  ExpectNear(At(307, 107), {0, 0, 0}, "flipped: magenta bottom right");
}

TEST_F(Render, TintAndTranslucentBox) {
  ClearTo(1, 1, 1);
  e->SetColor(0, 0, 0, 0.5f);
  e->DrawBox(0, 0, 320, 480);
  e->SetColor(1, 0, 0, 1);
  e->DrawImagePart(pic, 400, 10, 6, 0, 2, 2, 1, 0, 1, 1);  // green tinted red is black
  e->ResetColor();
  ExpectNear(At(10, 10), {128, 128, 128}, "half black over white");
  ExpectNear(At(330, 10), {255, 255, 255}, "beside the box");
  ExpectNear(At(400, 10), {255, 0, 0}, "red stays red");
  ExpectNear(At(402, 12), {0, 0, 0}, "green tinted red");
}

TEST_F(Render, ScreenshotTopRowIsTopOfScreen) {
  ClearTo(0, 0, 0);
  e->SetColor(1, 0, 0, 1);
  e->DrawBox(0, 0, 640, 4);
  e->ResetColor();
  std::string file = dir.path() + "/shot.bmp";
  std::string error;
  ASSERT_TRUE(GameEngine::ScreenShot(file.c_str(), &error)) << error;
  SDL_Surface* s = SDL_LoadBMP(file.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 640);
  EXPECT_EQ(s->h, 480);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  auto* px = static_cast<unsigned char*>(rgba->pixels);
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  unsigned char* bottom = px + 479 * rgba->pitch;
  EXPECT_EQ(bottom[0], 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(s);
}

TEST_F(Render, PicturesOfEveryKindLoad) {
  // RGB (opaque), RGBA and a paletted picture with a transparent entry.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 24, SDL_PIXELFORMAT_RGB24);
  SDL_memset(rgb->pixels, 200, rgb->pitch);
  std::string rgbPath = dir.path() + "/rgb.png";
  ASSERT_EQ(IMG_SavePNG(rgb, rgbPath.c_str()), 0);
  SDL_FreeSurface(rgb);
  GImage* a = GImage::CreateNew(rgbPath.c_str());
  EXPECT_EQ(a->oW, 3);
  EXPECT_EQ(a->w, 4);
  ClearTo(0, 0, 0);
  e->DrawImagePart(a, 0, 0, 0, 0, 3, 1, 1, 0, 1, 1);
  ExpectNear(At(5, 1), {200, 200, 200}, "RGB pictures are opaque");

  // Paletted with a transparent entry (written as tRNS): entry 0 clear, entry 1 yellow.
  SDL_Surface* pal = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colors[2] = {{10, 20, 30, 0}, {255, 255, 0, 255}};
  SDL_SetPaletteColors(pal->format->palette, colors, 0, 2);
  static_cast<unsigned char*>(pal->pixels)[0] = 0;
  static_cast<unsigned char*>(pal->pixels)[1] = 1;
  std::string palPath = dir.path() + "/pal.png";
  ASSERT_EQ(IMG_SavePNG(pal, palPath.c_str()), 0);
  SDL_FreeSurface(pal);
  GImage* b = GImage::CreateNew(palPath.c_str());
  ClearTo(0, 0, 0);
  e->DrawImagePart(b, 0, 10, 0, 0, 2, 1, 1, 0, 1, 1);
  frame.clear();
  ExpectNear(At(1, 10), {0, 0, 0}, "the transparent palette entry");
  ExpectNear(At(3, 10), {255, 255, 0}, "an opaque palette entry");
}

}  // namespace
