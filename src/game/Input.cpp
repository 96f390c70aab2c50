#include "game/Input.h"

void HandleKeys(GameEngine*) {}
