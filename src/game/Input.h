#pragma once

class GameEngine;

// Reads the controls once per frame, before the update.
void HandleKeys(GameEngine* gEngine);
