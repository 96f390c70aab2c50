// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls, read once per frame. Each HKActivate function answers whether its control
// is held: one key (a virtual-key code) and, for most, a joystick direction or button.

using BOOL = int;

BOOL HKActivateUp();
BOOL HKActivateDown();
BOOL HKActivateLeft();
BOOL HKActivateRight();
BOOL HKActivateJumpKey();
BOOL HKActivateActKey1();
BOOL HKActivateActKey2();
BOOL HKActivateActKey3();
BOOL HKActivateRecord();
BOOL HKActivateCompanionMenu();
// Return or the pad's Start: skips a scene seen before.
BOOL HKActivateSkipScene();
BOOL HKActivateP2Up();
BOOL HKActivateP2Down();
BOOL HKActivateP2Left();
BOOL HKActivateP2Right();
BOOL HKActivateP2Key1();
BOOL HKActivateP2Key2();
BOOL HKActivateP2Key3();
