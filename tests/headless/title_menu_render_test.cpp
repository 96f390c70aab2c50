// SPDX-License-Identifier: GPL-3.0-or-later
// The title menu as the player sees it: the menu picture one to one over the whole screen
// and the pointer beside the chosen entry; the full-screen entry switching the window.

#include <gtest/gtest.h>

#include <filesystem>

#include "game/Input.h"
#include "game/TitleMenu.h"
#include "graphics/GImage.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/PictureIO.h"
#include "platform/Platform.h"
#include "story/StoryState.h"
#include "support/TestSupport.h"

namespace {

// Checks the title menu in two ways: by the pixels DrawMenu produces and by what HandleKeys does
// to the window. Both tests steer the game through the shared Data globals, with menuPos choosing
// the entry, and put them back afterwards. The expected frame is composed here from the two
// decoded pictures, so the drawing code is not measured against itself.
const std::string kBuild = BOGRIN_BUILD_DIR;

// The colour that marks see-through pixels in the pointer picture.
bool IsMagenta(const uint8_t* p) { return p[0] == 255 && p[1] == 0 && p[2] == 255; }

TEST(TitleMenuRender, MenuPictureOneToOneAndThePointerAtItsEntry) {
  if (!std::filesystem::exists(kBuild + "/data/hud/menu.png")) GTEST_SKIP() << "no data in the build";
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  ScopedWorkingDir inBuild(kBuild);
  ASSERT_TRUE(inBuild.ok());

  RgbaPicture menu, pointer;
  std::string error;
  ASSERT_TRUE(LoadPicture("data/hud/menu.png", &menu, &error)) << error;
  ASSERT_TRUE(LoadPicture("data/hud/pointer.png", &pointer, &error)) << error;
  ASSERT_EQ(menu.w, 640);
  ASSERT_EQ(menu.h, 480);

  Data::menuScreen = GImage::CreateNew("data/hud/menu.png");
  Data::menuPointer = GImage::CreateNew("data/hud/pointer.png");
  // Top edge of the pointer for each entry, 35 pixels apart; its left edge stays at x 130.
  const int wantPointerY[] = {205, 240, 275};
  for (int pos = 0; pos < 3; ++pos) {
    Data::menuPos = pos;
    e->gfx->Clear();
    DrawMenu(e);
    std::vector<unsigned char> frame = headless.ReadFrame();

    int wrong = 0, pointerPixels = 0;
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const uint8_t* want = &menu.pixels[(y * 640 + x) * 4];
        // Screen position within the pointer picture: for entry 1, screen (135, 242) is pointer
        // pixel (5, 2). Outside the picture, or where the pointer is see-through, the menu pixel
        // stays the expected one.
        int px = x - 130, py = y - wantPointerY[pos];
        if (px >= 0 && py >= 0 && px < pointer.w && py < pointer.h) {
          const uint8_t* p = &pointer.pixels[(py * pointer.w + px) * 4];
          if (!IsMagenta(p) && p[3] == 255) {
            want = p;
            ++pointerPixels;
          }
        }
        const unsigned char* got = &frame[(y * 640 + x) * 4];
        if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) ++wrong;
      }
    }
    // Without this, a pointer picture with no solid pixels would let the comparison pass on the
    // menu alone.
    EXPECT_GT(pointerPixels, 50) << "the pointer has a body";
    EXPECT_EQ(wrong, 0) << "entry " << pos;
  }

  Data::menuScreen = Data::menuPointer = nullptr;
  Data::menuPos = 0;
  GImage::FreeAll();
}

TEST(TitleMenuRender, OnlyTheFullScreenEntryGoesFullScreen) {
  HeadlessEngine headless;
  ASSERT_TRUE(headless.ok());
  GameEngine* e = headless.engine();
  for (int pos = 0; pos < Data::kMenuEntries; ++pos) {
    Data::menuOn = 1;
    Data::menuPos = pos;
    // The first HandleKeys call sees all keys up and the second sees X down, so each entry gets a
    // new press even though X was left down by the pass before.
    for (bool& k : e->keys) k = false;
    HandleKeys(e);
    e->keys['X'] = true;
    HandleKeys(e);
    EXPECT_EQ(platform::IsFullscreen(), pos == 1) << "entry " << pos;
    // Back to a window before the next entry; otherwise the full screen set by entry 1 would still
    // be on when entry 2 is checked.
    platform::SetFullscreen(false);
  }
  Data::menuOn = 0;
  Data::menuPos = 0;
}

}  // namespace
