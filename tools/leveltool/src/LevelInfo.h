// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short account of a level: its size, neighbours, what the game's per-name set-up does
// with it, its camera limits and its entities.

#include <string>

#include "World.h"

std::string DescribeLevel(const std::string& path, const LevelFile& level, World& world);
