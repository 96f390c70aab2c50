// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// PNG files through libpng, written the same way every time (fixed compression and filter,
// no time or text chunks), so a rebuild gives the same bytes.

#include <string>

#include "Canvas.h"

// Returns an empty string on success, otherwise why it failed.
std::string WritePng(const std::string& path, const Canvas& canvas);
std::string ReadPng(const std::string& path, Canvas& out);
