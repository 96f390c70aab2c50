// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's part of the frame: start-up before the loop, one update and one draw per frame,
// and the end.

class GameEngine;

// Platform start-up: sound back end, window and context, random seed. False when the window
// or context could not be made (the error has been reported).
bool GameInit(GameEngine* gEngine);
void GameStart(GameEngine* gEngine);
void GameLoop(GameEngine* gEngine);
void GameDraw(GameEngine* gEngine);
void GameEnd(GameEngine* gEngine);
