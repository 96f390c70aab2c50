// The level tool: converts Tiled level sources to level files and back, checks levels
// against the rules the game's code puts on them, and draws a preview picture.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Check.h"
#include "Convert.h"
#include "LevelInfo.h"
#include "Preview.h"
#include "TmxWriter.h"
#include "ToolError.h"
#include "engine/Notice.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  leveltool convert IN OUT [--data DIR]   .tmx to .ckl, or .ckl to .tmx\n"
    "  leveltool check [--data DIR] [--world] [--quiet] LEVEL...\n"
    "  leveltool preview LEVEL OUT.png [--data DIR] [--scale N]\n"
    "  leveltool info LEVEL [--data DIR]   size, neighbours, the name's set-up, camera limits\n"
    "  leveltool new OUT.tmx NAME W H SHEET... [--data DIR]   an empty map with the sheets' tilesets\n"
    "DIR is the game's data folder (default: the folder above a .ckl's own).\n";

struct Args {
  std::vector<std::string> files;
  std::string dataDir;
  bool world = false, quiet = false;
  int scale = 4;
};

bool Parse(int argc, char** argv, Args* a) {
  for (int i = 2; i < argc; ++i) {
    std::string s = argv[i];
    if (s == "--data" && i + 1 < argc) {
      a->dataDir = argv[++i];
    } else if (s == "--scale" && i + 1 < argc) {
      a->scale = std::atoi(argv[++i]);
      if (a->scale < 1 || a->scale > 64) return false;
    } else if (s == "--world") {
      a->world = true;
    } else if (s == "--quiet") {
      a->quiet = true;
    } else if (!s.empty() && s[0] == '-') {
      return false;
    } else {
      a->files.push_back(s);
    }
  }
  return true;
}

// A level file normally lies in DIR/klevel/; a map's data folder must be given.
std::string DefaultDataDir(const std::string& level) {
  namespace fs = std::filesystem;
  if (HasExtension(level, ".tmx")) throw ToolError{level, "", "give the data folder (--data build/data) to check a map"};
  const std::string dir = fs::path(level).parent_path().parent_path().string();
  return dir.empty() ? "." : dir;
}

int RunCheck(const Args& a) {
  const std::string dataDir = a.dataDir.empty() ? DefaultDataDir(a.files.front()) : a.dataDir;
  World world(dataDir);
  int errors = 0;
  auto print = [&](const std::string& path, const Finding& f) {
    if (f.severity == Severity::Error) ++errors;
    if (f.severity == Severity::Error || !a.quiet) std::fprintf(stderr, "%s\n", FormatFinding(path, f).c_str());
  };
  for (const std::string& path : a.files) {
    try {
      LevelFile level = LoadLevel(path, dataDir);
      for (const Finding& f : CheckLevel(path, level, world)) print(path, f);
    } catch (const ToolError& e) {
      std::fprintf(stderr, "%s\n", e.Text().c_str());
      ++errors;
    }
  }
  if (a.world) {
    for (const Finding& f : CheckWorld(world)) print(LevelFolder(world.DataDir()), f);
  }
  return errors ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  SetNoticesHeadless(true);
  Args a;
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (!Parse(argc, argv, &a)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    if (cmd == "convert" && a.files.size() == 2) {
      ConvertFile(a.files[0], a.files[1], a.dataDir);
      return 0;
    }
    if (cmd == "check" && !a.files.empty()) return RunCheck(a);
    if (cmd == "info" && a.files.size() == 1) {
      const std::string dataDir = a.dataDir.empty() ? DefaultDataDir(a.files[0]) : a.dataDir;
      World world(dataDir);
      std::fputs(DescribeLevel(a.files[0], LoadLevel(a.files[0], dataDir), world).c_str(), stdout);
      return 0;
    }
    if (cmd == "new" && a.files.size() >= 4) {
      LevelFile level;
      level.name = a.files[1];
      level.w = std::atoi(a.files[2].c_str());
      level.h = std::atoi(a.files[3].c_str());
      if (level.w < 1 || level.w > 128 || level.h < 1 || level.h > 80) {
        throw ToolError{a.files[0], "", "a level is 1 to 128 tiles wide and 1 to 80 high"};
      }
      level.sheets.assign(a.files.begin() + 4, a.files.end());
      for (auto& layer : level.layers) layer.assign(static_cast<size_t>(level.w) * level.h, std::nullopt);
      WriteFile(a.files[0], WriteTmx(level, a.files[0], a.dataDir, a.files[0]));
      return 0;
    }
    if (cmd == "preview" && a.files.size() == 2) {
      const std::string dataDir = a.dataDir.empty() ? DefaultDataDir(a.files[0]) : a.dataDir;
      World world(dataDir);
      LevelFile level = LoadLevel(a.files[0], dataDir);
      DrawPreview(level, world, a.files[1], a.scale);
      return 0;
    }
  } catch (const ToolError& e) {
    std::fprintf(stderr, "%s\n", e.Text().c_str());
    return 1;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
