// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The full-screen story picture the scenes choose through Data::showScreen, or a black screen.

class GameEngine;

void DrawStoryScreen(GameEngine* gEngine);
