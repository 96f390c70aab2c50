// SPDX-License-Identifier: GPL-3.0-or-later
// A game controller, as SDL's virtual joystick plays one: picked up when plugged in, read
// through the controller mapping onto the game's controls, let go when pulled out; and the
// game played with it through the title menu, the opening and a jump.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "cutscenes/Cutscene.h"
#include "engine/Controls.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "game/GameFlow.h"
#include "game/Input.h"
#include "graphics/RenderBackend.h"
#include "platform/Platform.h"
#include "story/StoryState.h"
#include "support/TestSupport.h"

namespace {

// Feeds scripted input from SDL virtual joysticks to a headless engine and checks what the game's
// control queries report. The fixture attaches a pad, pumps so the platform layer meets it, then
// opens its own handle, which the setters need. From there each Button or Axis call changes the
// virtual state and pumps again, so an HKActivate query or JoyStickX read straight afterwards sees
// the change. The last test does the same by hand with a plain joystick.
constexpr int kAxisCount = SDL_CONTROLLER_AXIS_MAX;
constexpr int kButtonCount = SDL_CONTROLLER_BUTTON_MAX;

// A pad with every standard button and axis, in the controller's own order.
int PlugInController() {
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = kAxisCount;
  desc.nbuttons = kButtonCount;
  desc.button_mask = (1u << kButtonCount) - 1;
  // One bit per axis: with SDL's six standard axes, 1 << 6 is 64, and less 1 gives 63, bits 0 to 5
  // set. The button mask is built the same way.
  desc.axis_mask = (1u << kAxisCount) - 1;
  desc.name = "Test pad";
  // The result is a device index, negative on failure, so callers check it before opening.
  return SDL_JoystickAttachVirtualEx(&desc);
}

class Controller : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(headless.ok());
    e = headless.engine();
    device = PlugInController();
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
  }
  // Runs after a failed SetUp or a test that pulled the pad out too, hence the null and -1 checks.
  void TearDown() override {
    if (pad) SDL_JoystickClose(pad);
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    Pump();
  }
  // Between frames: events (plugging in and out), then the state the frame reads.
  void Pump() {
    // SDL applies values set on a virtual joystick only at its next joystick update, so setting
    // one without pumping would show nothing.
    platform::PumpEvents(e->keys, &e->windowactive);
    platform::UpdateJoystick();
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(pad, b, down ? 1 : 0);
    Pump();
  }
  void Axis(SDL_GameControllerAxis a, int value) {
    // The value must fit a signed 16-bit axis, -32768 to 32767.
    SDL_JoystickSetVirtualAxis(pad, a, static_cast<Sint16>(value));
    Pump();
  }

  HeadlessEngine headless{true};
  GameEngine* e = nullptr;
  int device = -1;
  SDL_Joystick* pad = nullptr;
};

}  // namespace

TEST_F(Controller, ButtonsAndSticksLandOnTheGamesControls) {
  ASSERT_TRUE(platform::JoystickIsController());
  const struct {
    SDL_GameControllerButton button;
    BOOL (*control)();
  } buttons[] = {
      {SDL_CONTROLLER_BUTTON_A, HKActivateJumpKey},      {SDL_CONTROLLER_BUTTON_A, HKActivateActKey1},
      {SDL_CONTROLLER_BUTTON_B, HKActivateActKey3},      {SDL_CONTROLLER_BUTTON_START, HKActivatePause},
      {SDL_CONTROLLER_BUTTON_BACK, HKActivatePause},     {SDL_CONTROLLER_BUTTON_Y, HKActivateCompanionMenu},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, HKActivateLeft}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, HKActivateRight},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, HKActivateUp},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, HKActivateDown},
  };
  // A stands in two consecutive rows, so the second row's first check also proves that releasing A
  // let go of its controls.
  for (const auto& b : buttons) {
    EXPECT_FALSE(b.control()) << b.button;
    Button(b.button, true);
    EXPECT_TRUE(b.control()) << b.button;
    Button(b.button, false);
  }
  Button(SDL_CONTROLLER_BUTTON_BACK, true);
  EXPECT_TRUE(platform::ControllerBack());
  Button(SDL_CONTROLLER_BUTTON_BACK, false);

  // The left stick, with the raw joystick's thresholds.
  const struct {
    // 10000 either way still counts as centred and 10001 is the first value that gives a
    // direction; the last two rows are the ends of the axis range.
    int value, direction;
  } stick[] = {{10000, 0}, {10001, 1}, {-10000, 0}, {-10001, -1}, {32767, 1}, {-32768, -1}};
  for (const auto& s : stick) {
    Axis(SDL_CONTROLLER_AXIS_LEFTX, s.value);
    EXPECT_EQ(e->JoyStickX(), s.direction) << s.value;
    Axis(SDL_CONTROLLER_AXIS_LEFTY, s.value);
    EXPECT_EQ(e->JoyStickY(), s.direction) << s.value;
  }
}

TEST_F(Controller, PulledOutAndPluggedInAgain) {
  Button(SDL_CONTROLLER_BUTTON_A, true);
  ASSERT_TRUE(HKActivateJumpKey());
  SDL_JoystickClose(pad);
  // Cleared so that TearDown neither closes this handle nor detaches this device a second time.
  pad = nullptr;
  SDL_JoystickDetachVirtual(device);
  device = -1;
  Pump();
  EXPECT_FALSE(platform::JoystickIsController());
  EXPECT_FALSE(HKActivateJumpKey()) << "a pulled-out pad holds nothing down";

  // The index is taken afresh, as the new pad need not get the old one.
  device = PlugInController();
  ASSERT_GE(device, 0);
  Pump();
  pad = SDL_JoystickOpen(device);
  EXPECT_TRUE(platform::JoystickIsController());
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_TRUE(HKActivateJumpKey());
}

TEST_F(Controller, ThroughTheMenuAndTheOpeningToAJump) {
  ScopedWorkingDir inBuild(BOGRIN_BUILD_DIR);
  ASSERT_TRUE(inBuild.ok());
  GameStart(e);
  ASSERT_TRUE(Data::menuOn);
  auto frame = [&] {
    HandleKeys(e);
    GameLoop(e);
    GameDraw(e);
  };
  // South confirms the menu's first entry, then every line of the opening.
  int frames = 0;
  // The frame limit turns an opening that never ends into a failed check instead of a hang.
  for (; frames < 20000 && (Data::menuOn || Cutscene::on); ++frames) {
    // Held on frames 0 and 1 of every 20 and up for the other 18, so each press is a separate one.
    Button(SDL_CONTROLLER_BUTTON_A, frames % 20 < 2);
    frame();
  }
  ASSERT_FALSE(Data::menuOn);
  ASSERT_FALSE(Cutscene::on) << "the opening is still running after " << frames << " frames";
  // The loop can end with the button still down, and the jump below needs a fresh press.
  Button(SDL_CONTROLLER_BUTTON_A, false);
  Player* p = EMan::GetPlayer();
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 120 && !p->grounded; ++i) frame();
  ASSERT_TRUE(p->grounded);
  const float groundY = p->y;
  Button(SDL_CONTROLLER_BUTTON_A, true);
  float highest = groundY;
  for (int i = 0; i < 30; ++i) {
    frame();
    // y grows downwards, so the smallest y is the top of the jump. From a ground of 384 he must
    // get above 334.
    highest = std::min(highest, p->y);
  }
  EXPECT_LT(highest, groundY - 50) << "the south button jumps";
  Button(SDL_CONTROLLER_BUTTON_A, false);
  GameEnd(e);
}

TEST(RawJoystick, AnUnknownJoystickStillWorksByItsNumbers) {
  HeadlessEngine h(true);
  ASSERT_TRUE(h.ok());
  GameEngine* e = h.engine();
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  // With this type and no masks SDL has no controller layout for it, so buttons and axes are read
  // by index: button 1 jumps, and axis 0 at -20000 is well past the left threshold.
  desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
  desc.naxes = 2;
  desc.nbuttons = 10;
  desc.name = "Test stick";
  int device = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(device, 0) << SDL_GetError();
  platform::PumpEvents(e->keys, &e->windowactive);
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr);
  EXPECT_FALSE(platform::JoystickIsController());
  SDL_JoystickSetVirtualButton(stick, 1, 1);
  SDL_JoystickSetVirtualAxis(stick, 0, -20000);
  platform::UpdateJoystick();
  EXPECT_TRUE(HKActivateJumpKey());
  EXPECT_TRUE(HKActivateLeft());
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  platform::PumpEvents(e->keys, &e->windowactive);
}
