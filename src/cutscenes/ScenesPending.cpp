// Scenes whose actors are not in the game yet: each ends on its first frame.

#include "cutscenes/Scenes.h"

void CutScene_Lake(GameEngine*) {}
void CutScene_BossEnd(GameEngine*) {}
int Trigger_Lake(GameEngine*) { return 0; }
