// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The characters' own pictures in the preview: each villager, tack heap and EyeBaby drawn as
// it first stands, from the game's sheets.

#include <string>
#include <vector>

#include "Placed.h"

struct SDL_Surface;

// Draws onto a canvas at 1/scale of world size; kinds without a picture here are skipped,
// and so is a sheet that cannot be read.
void DrawKindPictures(SDL_Surface* canvas, int scale, const std::vector<Placed>& placed,
                      const std::string& dataDir);
