// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's random numbers: the sequence the GNU C library's rand() gives after srand(seed),
// worked out here so that a seed plays the same whatever C library the game is built with
// (the browser build's among them).

void SeedGameRandom(unsigned seed);
// From 0 to 2147483647, as rand().
int GameRandom();
