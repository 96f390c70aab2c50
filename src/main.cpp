// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/MainLoop.h"

// Passes the command line on; BogrinMain's result becomes the exit code.
int main(int argc, char** argv) { return BogrinMain(argc, argv); }
