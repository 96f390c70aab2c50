// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The story scenes. Each is a script the scene runner calls once per frame; the trigger
// action starts the lake scene the first time the player reaches the lake.

class GameEngine;

void CutScene_StartScene(GameEngine* gEngine);  // the opening story after the title menu
void CutScene_PlayerDead(GameEngine* gEngine);  // fade out, rebuild the level, fade in
void CutScene_Lake(GameEngine* gEngine);        // the boots rise from the lake
void CutScene_GrapeRuzi(GameEngine* gEngine);   // the boss drops into its level
void CutScene_BossEnd(GameEngine* gEngine);     // the boss explodes; the ending

// Trigger action of the lake: starts its scene once per run. Always 0.
int Trigger_Lake(GameEngine* gEngine);
