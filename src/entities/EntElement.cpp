// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/EntElement.h"

// Sets both terminal speeds to zero; call it after Init, which puts them back to 10.
void EntElement::SetImmobile() { terminalVelX = terminalVelY = 0; }
