// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/GameFolder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Finds the folder that holds the game's data by testing an ordered list of candidates, where the
// first match wins. Filesystem calls that can fail report through an error_code, and a folder that
// cannot be listed counts as having no data.
constexpr const char* kShareFromBin = "../share/games/bogrin";
// Keep this in lower case: HasData lowers each name before comparing, so "KLevel" matches too.
constexpr const char* kLevelsFolder = "klevel";

// A "data" folder counts only when it holds the levels folder, in any letter case: a home
// folder's unrelated "data" must not hide the installed game.
bool HasData(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir / "data", ec);
  if (ec) return false;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return false;
    std::string name = it->path().filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name == kLevelsFolder && it->is_directory(ec)) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> GameFolderCandidates(const std::string& workDir, const std::string& exeDir) {
  std::vector<std::string> folders{workDir.empty() ? "." : workDir};
  if (exeDir.empty()) return folders;
  fs::path exe = fs::path(exeDir).lexically_normal();
  if (!exe.has_filename()) exe = exe.parent_path();  // "PREFIX/bin/" as SDL gives it
  folders.push_back(exe.string());
  // The ".." is resolved on the text alone: "/usr/bin" gives "/usr/share/games/bogrin".
  folders.push_back((exe / kShareFromBin).lexically_normal().string());
  return folders;
}

std::string FindGameFolder(const std::string& workDir, const std::string& exeDir) {
  std::vector<std::string> folders = GameFolderCandidates(workDir, exeDir);
  for (size_t i = 0; i < folders.size(); ++i) {
    // Index 0 is the working folder, which needs no move, so "" means either found there or found
    // nowhere.
    if (HasData(folders[i])) return i == 0 ? "" : folders[i];
  }
  return "";
}

std::string PathFromStartFolder(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  if (!fs::exists(path, ec)) return path;
  // Resolved against the current directory, so this has to run before the change of folder.
  fs::path abs = fs::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}
