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

std::string FindGameFolder(const std::string& workDir, const std::string& exeDir) {
  if (HasData(workDir.empty() ? fs::path(".") : fs::path(workDir))) return "";
  if (exeDir.empty()) return "";
  fs::path exe = fs::path(exeDir).lexically_normal();
  if (!exe.has_filename()) exe = exe.parent_path();  // "PREFIX/bin/" as SDL gives it
  if (HasData(exe)) return exe.string();
  fs::path share = (exe / kShareFromBin).lexically_normal();
  if (HasData(share)) return share.string();
  return "";
}

std::string PathFromStartFolder(const std::string& path) {
  if (path.empty()) return path;
  std::error_code ec;
  if (!fs::exists(path, ec)) return path;
  fs::path abs = fs::absolute(path, ec);
  return ec ? path : abs.lexically_normal().string();
}
