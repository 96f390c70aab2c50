// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's files are: the folder the player started in when it holds "data" with
// the levels folder in it, else the executable's own folder, else the install's share folder
// beside it (PREFIX/games/bogrin finds PREFIX/share/games/bogrin/data, wherever PREFIX is).

#include <string>
#include <vector>

// The folder to change into before anything is opened, or "" to stay in workDir. exeDir is
// the executable's folder ("" when unknown).
std::string FindGameFolder(const std::string& workDir, const std::string& exeDir);

// The folders looked in for "data", in order.
std::vector<std::string> GameFolderCandidates(const std::string& workDir, const std::string& exeDir);

// A file named on the command line, as seen from the folder the player started in: made
// absolute when it exists there, so that it still opens after the change of folder; left
// as written otherwise, for the data path rule to find in the game folder.
std::string PathFromStartFolder(const std::string& path);
