// SPDX-License-Identifier: GPL-3.0-or-later
// The story pictures as the player sees them: each fills the screen at twice its size, the
// black screen is black, and the numbers between and beyond show nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/StoryScreen.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/PictureIO.h"
#include "story/StoryState.h"
#include "support/TestSupport.h"

namespace {

// Draws story screens by number through DrawStoryScreen on a headless engine that really renders,
// and checks the frame read back pixel by pixel. The numbered pictures are compared with the same
// files decoded separately by LoadPicture; the black screen and the unused numbers are told apart
// by the colour they leave behind. Input reaches the drawing code through the globals
// Data::opening and Data::showScreen, so both are set before each draw that needs them and reset
// at the end.
const std::string kBuild = BOGRIN_BUILD_DIR;

const char* const kPictures[Data::kStoryPictures] = {
    "data/screens/opening0.png", "data/screens/opening1.png", "data/screens/opening2.png",
    "data/screens/closing.png",  "data/screens/closing2.png", "data/screens/closing3.png",
    "data/screens/closing4.png",
};

TEST(StoryScreenRender, EachPictureFillsTheScreenAtTwiceItsSize) {
  ASSERT_TRUE(std::filesystem::exists(kBuild + "/" + kPictures[0])) << "no data in the build";
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  // The picture paths are relative to the build folder, so this must come before the first load.
  ScopedWorkingDir inBuild(kBuild);
  ASSERT_TRUE(inBuild.ok());

  for (int screen = 0; screen < Data::kStoryPictures; ++screen) {
    SCOPED_TRACE(kPictures[screen]);
    RgbaPicture want;
    std::string error;
    ASSERT_TRUE(LoadPicture(kPictures[screen], &want, &error)) << error;
    ASSERT_EQ(want.w * 2, 640);
    ASSERT_EQ(want.h * 2, 480);
    Data::opening[screen] = GImage::CreateNew(kPictures[screen]);
    Data::showScreen = screen;
    e->gfx->Clear();
    DrawStoryScreen(e);
    const std::vector<unsigned char> frame = headless.ReadFrame();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        // Integer halving maps each 2 x 2 block of the screen to one picture pixel: screen (5, 3)
        // reads picture pixel (2, 1). Smoothing between neighbours would count as wrong.
        const unsigned char* w = &want.pixels[((y / 2) * want.w + x / 2) * 4];
        const unsigned char* got = &frame[(y * 640 + x) * 4];
        if (got[0] != w[0] || got[1] != w[1] || got[2] != w[2]) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0);
  }

  // The black screen, then numbers that name no picture: nothing over the cleared frame.
  const struct {
    int screen;
    bool black;
  } others[] = {{Data::kBlackScreen, true}, {7, false}, {9, false}, {Data::kNoScreen, false}};
  // Green keeps a drawn black screen distinct from a frame on which nothing was drawn.
  e->SetClearColor(GColor{0.0f, 1.0f, 0.0f, 1.0f});
  for (const auto& o : others) {
    Data::showScreen = o.screen;
    e->gfx->Clear();
    DrawStoryScreen(e);
    const std::vector<unsigned char> frame = headless.ReadFrame();
    int green = 0, black = 0;
    for (size_t i = 0; i < frame.size(); i += 4) {
      green += frame[i] == 0 && frame[i + 1] == 255 && frame[i + 2] == 0;
      black += frame[i] == 0 && frame[i + 1] == 0 && frame[i + 2] == 0;
    }
    EXPECT_EQ(o.black ? black : green, 640 * 480) << "screen " << o.screen;
  }

  // Cleared before FreeAll, so no global is left pointing at a freed picture.
  for (GImage*& picture : Data::opening) picture = nullptr;
  Data::showScreen = Data::kNoScreen;
  GImage::FreeAll();
}

}  // namespace
