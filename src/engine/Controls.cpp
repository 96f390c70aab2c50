// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Controls.h"

#include "engine/GameEngine.h"

namespace {

// Virtual-key codes of the keys the game reads.
constexpr int kKeyEnter = 13;
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr int kKeyA = 'A', kKeyF = 'F', kKeyG = 'G', kKeyH = 'H', kKeyR = 'R', kKeyS = 'S',
              kKeyT = 'T', kKeyV = 'V', kKeyX = 'X', kKeyZ = 'Z', kKeySpace = ' ';
// Joystick buttons, as SDL numbers them.
constexpr int kButtonJump = 1, kButtonAct3 = 3, kButtonMenu = 9;

GameEngine* Engine() { return GameEngine::gEngine; }
bool Key(int vk) { return Engine() && Engine()->keys[vk]; }
bool JoyX(int dir) { return Engine() && Engine()->JoyStickX() == dir; }
bool JoyY(int dir) { return Engine() && Engine()->JoyStickY() == dir; }
bool Button(int b) { return Engine() && Engine()->JoyButton(b); }
// X, and the keys players reach for first on other keyboards.
bool JumpKeys() { return Key(kKeyX) || Key(kKeySpace) || Key(kKeyZ); }

}  // namespace

BOOL HKActivateUp() { return Key(kKeyUp) || JoyY(-1); }
BOOL HKActivateDown() { return Key(kKeyDown) || JoyY(1); }
BOOL HKActivateLeft() { return Key(kKeyLeft) || JoyX(-1); }
BOOL HKActivateRight() { return Key(kKeyRight) || JoyX(1); }
BOOL HKActivateJumpKey() { return JumpKeys() || Button(kButtonJump); }
BOOL HKActivateActKey1() { return JumpKeys() || Button(kButtonJump); }
BOOL HKActivateActKey2() { return JumpKeys() || Button(kButtonJump); }
BOOL HKActivateActKey3() { return Key(kKeyV) || Button(kButtonAct3); }
BOOL HKActivateRecord() { return Key(kKeyR); }
BOOL HKActivateCompanionMenu() { return Key(kKeyEnter) || Button(kButtonMenu); }
BOOL HKActivateSkipScene() { return Key(kKeyEnter) || Button(kButtonMenu); }
BOOL HKActivateP2Up() { return Key(kKeyT); }
BOOL HKActivateP2Down() { return Key(kKeyG); }
BOOL HKActivateP2Left() { return Key(kKeyF); }
BOOL HKActivateP2Right() { return Key(kKeyH); }
BOOL HKActivateP2Key1() { return Key(kKeyA); }
BOOL HKActivateP2Key2() { return Key(kKeyS); }
BOOL HKActivateP2Key3() { return Key(kKeyV); }
