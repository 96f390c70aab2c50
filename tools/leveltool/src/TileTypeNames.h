// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tile types by the names a modder writes in Tiled and in the sheets' `.types` maps.

#include <optional>
#include <string>

#include "world/TileType.h"

std::optional<TILETYPE> TileTypeFromName(const std::string& name);
const char* TileTypeName(TILETYPE type);

// Blocks a body moving sideways or up (through-top platforms and water do not).
bool IsSolidType(TILETYPE type);
// Can be landed on from above.
bool IsFloorType(TILETYPE type);
bool IsSpikeType(TILETYPE type);
