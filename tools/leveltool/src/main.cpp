// SPDX-License-Identifier: GPL-3.0-or-later
// The level tool: converts Tiled level sources to level files and back, checks levels
// against the rules the game's code puts on them, and draws a preview picture.
#include "Commands.h"

int main(int argc, char** argv) { return RunLevelTool(argc, argv); }
