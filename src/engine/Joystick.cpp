// SPDX-License-Identifier: GPL-3.0-or-later
// The first joystick, read through the platform layer. With none open every axis reads 0
// and every button released, so the keyboard alone works.

#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "platform/Platform.h"

namespace {
constexpr int kAxisThreshold = 10000;
}  // namespace

int GameEngine::AxisDirection(int value) {
  if (value > kAxisThreshold) return 1;
  if (value < -kAxisThreshold) return -1;
  return 0;
}

void GameEngine::EnableJoyStick() {
  // Headless runs take only virtual devices (the tests'), never one on the desk.
  if (!platform::OpenJoystick(mode.headless) && !mode.headless) ShowNotice("couldn't open joystick!");
  joyXcenter = platform::JoystickAxis(0);
  joyYcenter = platform::JoystickAxis(1);
}

void GameEngine::DisableJoyStick() { platform::CloseJoystick(); }

int GameEngine::JoyStickX() { return AxisDirection(platform::JoystickAxis(0)); }

int GameEngine::JoyStickY() { return AxisDirection(platform::JoystickAxis(1)); }

BOOL GameEngine::JoyButton(int button) { return platform::JoystickButton(button) ? 1 : 0; }
