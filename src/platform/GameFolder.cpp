#include "platform/GameFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kShareFromBin = "../share/bogrin";

bool HasData(const fs::path& dir) {
  std::error_code ec;
  return fs::is_directory(dir / "data", ec);
}

}  // namespace

std::vector<std::string> GameFolderCandidates(const std::string& workDir, const std::string& exeDir) {
  std::vector<std::string> folders{workDir.empty() ? "." : workDir};
  if (exeDir.empty()) return folders;
  fs::path exe = fs::path(exeDir).lexically_normal();
  if (!exe.has_filename()) exe = exe.parent_path();  // "PREFIX/bin/" as SDL gives it
  folders.push_back(exe.string());
  folders.push_back((exe / kShareFromBin).lexically_normal().string());
  return folders;
}

std::string FindGameFolder(const std::string& workDir, const std::string& exeDir) {
  std::vector<std::string> folders = GameFolderCandidates(workDir, exeDir);
  for (size_t i = 0; i < folders.size(); ++i) {
    if (HasData(folders[i])) return i == 0 ? "" : folders[i];
  }
  return "";
}

std::string PathFromStartFolder(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  if (!fs::exists(path, ec)) return path;
  fs::path abs = fs::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}
