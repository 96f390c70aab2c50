// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An SDL writer into a string: pictures are made in memory, then written whole.

#include <SDL.h>

#include <string>

// Writes, seeks and tells like a file; SDL_RWclose frees it and leaves the string.
SDL_RWops* StringWriter(std::string* out);
