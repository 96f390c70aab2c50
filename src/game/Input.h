// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame's key handling: the menu, the message window, a running scene or the player,
// whichever has the controls.

class GameEngine;
using BOOL = int;

// Set once a talk has been acted on; cleared when Up is seen released.
extern BOOL talkDel;

// Reads the controls before the update and steers the player.
void HandleKeys(GameEngine* gEngine);
void HandleCompanionMenuKeys(GameEngine* gEngine);
// The pause menu's Restart level: the next frame's keys act as K for one frame.
void RequestLevelRestart();
