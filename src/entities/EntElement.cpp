#include "entities/EntElement.h"

void EntElement::SetImmobile() { terminalVelX = terminalVelY = 0; }
