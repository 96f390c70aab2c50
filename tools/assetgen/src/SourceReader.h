// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a picture source (see assets/README.md) and draws it.

#include <string>

#include "Palette.h"
#include "Picture.h"

// Throws SourceError naming the file and line of the first fault. `root` is the assets
// folder, where include and use paths are looked up after the source's own folder.
Picture BuildPicture(const std::string& sourcePath, const Palette& palette, const std::string& root);
