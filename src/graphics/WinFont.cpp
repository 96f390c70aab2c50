// Placeholder until the window-font work lands.
#include "engine/GameEngine.h"

void GameEngine::LoadWinFont(const char*, int, int) {}
void GameEngine::DrawWinText(float, float, const char*, ...) {}
void GameEngine::DrawWinTextBox(float, float, int, int, const char*, ...) {}
