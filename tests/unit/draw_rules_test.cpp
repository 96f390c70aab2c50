// SPDX-License-Identifier: GPL-3.0-or-later
// Picture and drawing rules that need no display: colours, texture sizes, the colour key,
// mirror factors, the off-screen drop and the quad geometry.

#include <gtest/gtest.h>

#include "engine/GameEngine.h"
#include "graphics/GColor.h"
#include "graphics/GImage.h"
#include "graphics/Quad.h"
#include "support/RecordingBackend.h"

TEST(GColor, ClampsEachComponentTo0And255) {
  GColor c(300, -2, 0.5f, 1);
  EXPECT_FLOAT_EQ(c.r, 255);
  EXPECT_FLOAT_EQ(c.g, 0);
  EXPECT_FLOAT_EQ(c.b, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 1);
  EXPECT_EQ(GColor(0.5f, 1, 0, 1).GetR(), 127);
  GColor black;
  EXPECT_FLOAT_EQ(black.a, 1);
  EXPECT_FLOAT_EQ(black.r, 0);
}

TEST(GImage, TextureSizeIsPowerOfTwoAtLeastTwo) {
  const int cases[][2] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {16, 16}, {17, 32}, {320, 512}, {640, 1024}};
  for (const auto& c : cases) EXPECT_EQ(TextureSize(c[0]), c[1]) << c[0];
}

TEST(GImage, TexturePixelsPadAndKeyMagenta) {
  // 2 x 1 picture: magenta with alpha 128, then almost-magenta with partial alpha.
  const uint8_t pic[] = {255, 0, 255, 128, 255, 1, 255, 100};
  std::vector<uint8_t> tex = BuildTexturePixels(pic, 2, 1, 4, 2);
  ASSERT_EQ(tex.size(), 4u * 2 * 4);
  const uint8_t keyed[] = {0, 0, 0, 0};
  const uint8_t kept[] = {255, 1, 255, 100};
  EXPECT_EQ(0, memcmp(&tex[0], keyed, 4));
  EXPECT_EQ(0, memcmp(&tex[4], kept, 4));
  for (size_t i = 8; i < tex.size(); ++i) EXPECT_EQ(tex[i], 0) << "padding byte " << i;
}

TEST(Quad, MirrorFactorsNormalise) {
  const float cases[][2] = {{0, 1}, {1, 1}, {5, 1}, {-1, -1}, {-3, -1}, {0.5f, 0.5f}, {-0.5f, -0.5f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(NormaliseMirror(c[0]), c[1]) << c[0];
}

TEST(Quad, OffScreenDrop) {
  ImageQuad q;
  struct Case {
    int x, y, cw;
    bool drawn;
  } cases[] = {
      {-40, 0, 16, false},  // 32 wide: ends at -8
      {-40, 0, 24, true},   // 48 wide: 8 pixels show
      {640, 0, 16, true},   // starting exactly on the edge is still submitted
      {641, 0, 16, false}, {0, 480, 16, true}, {0, 481, 16, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildImageQuad(64, 64, c.x, c.y, c.cw, 16, 0, 0, c.cw, 16, 1, 0, 1, 1, 0, 0, &q), c.drawn)
        << c.x << "," << c.y;
  }
}

TEST(Quad, CornersTextureCoordinatesAndShake) {
  ImageQuad q;
  ASSERT_TRUE(BuildImageQuad(64, 32, 10, 20, 16, 8, 16, 8, 16, 8, 1, 0, 1, 1, 3, -2, &q));
  // Drawn at twice the cell size, centred, moved by the shake.
  EXPECT_FLOAT_EQ(q.tx, 10 + 16 + 3);
  EXPECT_FLOAT_EQ(q.ty, 20 + 8 - 2);
  EXPECT_FLOAT_EQ(q.rotationDeg, 180);
  // After the half turn, v[2] (texture top-left) lands on the screen's top-left corner.
  EXPECT_FLOAT_EQ(q.v[2].x, 16);
  EXPECT_FLOAT_EQ(q.v[2].y, 8);
  EXPECT_FLOAT_EQ(q.v[2].s, 0.25f);
  EXPECT_FLOAT_EQ(q.v[2].t, 0.25f);
  EXPECT_FLOAT_EQ(q.v[0].x, -16);
  EXPECT_FLOAT_EQ(q.v[0].s, 0.5f);
  EXPECT_FLOAT_EQ(q.v[0].t, 0.5f);

  // Mirrored: the x extent flips, the texture coordinates stay.
  ASSERT_TRUE(BuildImageQuad(64, 32, 10, 20, 16, 8, 16, 8, 16, 8, 0.5f, 90, -1, 1, 0, 0, &q));
  EXPECT_FLOAT_EQ(q.v[2].x, -8);
  EXPECT_FLOAT_EQ(q.v[2].s, 0.25f);
  EXPECT_FLOAT_EQ(q.rotationDeg, 270);
}

class DrawWithRecorder : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
  }
  void TearDown() override {
    GImage::FreeAll();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }
  GameEngine engine;
  RecordingBackend rec;
};

TEST_F(DrawWithRecorder, SameImageBindsOnceAndNewUploadsResetTheBinding) {
  GImage a("none-a.png");  // fails to load: no texture, size 0
  GImage b("none-b.png");
  a.w = a.h = b.w = b.h = 16;
  a.data = 1;
  b.data = 2;
  engine.DrawImagePart(&a, 0, 0, 0, 0, 8, 8, 1, 0, 1, 1);
  engine.DrawImagePart(&a, 20, 0, 0, 0, 8, 8, 1, 0, 1, 1);
  EXPECT_EQ(rec.binds, (std::vector<unsigned>{1}));
  EXPECT_EQ(rec.quads.size(), 2u);
  engine.DrawImagePart(&b, 0, 0, 0, 0, 8, 8, 1, 0, 1, 1);
  engine.curImage = nullptr;  // what an upload does
  engine.DrawImagePart(&b, 0, 0, 0, 0, 8, 8, 1, 0, 1, 1);
  EXPECT_EQ(rec.binds, (std::vector<unsigned>{1, 2, 2}));
}

TEST_F(DrawWithRecorder, AFailedImageDrawsNothing) {
  GImage* img = GImage::CreateNew("does/not/exist.png");
  EXPECT_EQ(img->w, 0);
  EXPECT_EQ(GImage::CreateNew("does/not/exist.png"), img);
  EXPECT_NE(GImage::CreateNew("DOES/not/exist.png"), img);
  engine.DrawImagePart(img, 0, 0, 0, 0, 8, 8, 1, 0, 1, 1);
  EXPECT_TRUE(rec.quads.empty());
}

TEST_F(DrawWithRecorder, BoxIsNotDoubledAndMovesWithTheShake) {
  engine.ShakeY = 2;
  engine.DrawBox(0, 0, 640, 480);
  engine.DrawBox(-50, 0, 40, 10);  // wholly off screen
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_FLOAT_EQ(rec.boxes[0].cx, 320);
  EXPECT_FLOAT_EQ(rec.boxes[0].cy, 242);
  EXPECT_FLOAT_EQ(rec.boxes[0].w, 640);
}
