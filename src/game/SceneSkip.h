// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scene the player has already seen in this run (the boss's arrival after a death) runs to
// its end at once on a press of the skip key: its frames run unseen and unheard within one
// frame, so the game stands exactly where the scene's last frame leaves it.

class GameEngine;

// Called once a frame with the keys read: skips the running scene on a new press while it
// may be skipped (Cutscene::MaySkip). True when it skipped.
bool SkipSceneOnPress(GameEngine* gEngine);
// Runs the running scene's frames until it ends or hands over to another scene.
void SkipScene(GameEngine* gEngine);
