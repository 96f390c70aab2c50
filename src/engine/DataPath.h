// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One rule for every file the game opens: the path as written when it exists; otherwise,
// inside the data folder, each component matched without regard to letter case, so that a
// path spelled "data/Klevel/..." finds "data/klevel/...". Paths that match nothing come back
// unchanged, so the caller's open fails and reports the path it was given.
//
// The game spells some of its folders in more than one way, and the data has one spelling
// of each, so a folder found under another spelling goes unsaid. A file found under another
// spelling of its own name is said once ("found as"): names come from data files (a level's
// sheets and neighbours, a font's picture), and a modder may want to mend them.

#include <string>

std::string ResolveDataPath(const std::string& path);

// Why the file at an already resolved path cannot be read as a file, or "" when it can:
// "no such file", "it is a folder", "it is a link to nothing", ...
std::string FileProblem(const std::string& path);

// True when the working directory holds the data folder with its levels (in any letter case).
bool DataFolderPresent();

// Forgets the remembered matches (tests that change the tree).
void ClearDataPathCache();
