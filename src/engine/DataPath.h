#pragma once
// One rule for every file the game opens: the path as written when it exists; otherwise,
// inside the data folder, each component matched without regard to letter case, so that a
// path spelled "data/Klevel/..." finds "data/klevel/...". Paths that match nothing come back
// unchanged, so the caller's open fails and reports the path it was given.

#include <string>

std::string ResolveDataPath(const std::string& path);

// Why the file at an already resolved path cannot be read as a file, or "" when it can:
// "no such file", "it is a folder", "it is a link to nothing", ...
std::string FileProblem(const std::string& path);

// True when the working directory holds the data folder (in any letter case).
bool DataFolderPresent();

// Forgets the remembered matches (tests that change the tree).
void ClearDataPathCache();
