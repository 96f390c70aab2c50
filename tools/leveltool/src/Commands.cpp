// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Check.h"
#include "Convert.h"
#include "LevelInfo.h"
#include "Preview.h"
#include "SheetInfo.h"
#include "TmxWriter.h"
#include "ToolError.h"
#include "engine/Notice.h"
#include "world/LevelFile.h"
#include "world/TileMap.h"

namespace {

// Runs one subcommand per call: RunLevelTool sorts the words after the command into Args, then
// picks a branch by the command and the number of file words. Apart from convert, the commands
// settle the data folder through DataDirFor before they load or write a level. Failures travel up
// as ToolError and end as one printed line with status 1, while a command line that fits no branch
// gets the usage text and status 2. RunCheck also catches ToolError per level, so one unreadable
// level does not stop the rest.
constexpr const char* kUsage =
    "usage:\n"
    "  leveltool convert IN OUT [--data DIR]   .tmx to .ckl, or .ckl to .tmx\n"
    "  leveltool check [--data DIR] [--world] [--quiet] LEVEL...\n"
    "  leveltool preview LEVEL OUT.png [--data DIR] [--scale N]\n"
    "  leveltool info LEVEL [--data DIR]   size, neighbours, the name's set-up, camera limits\n"
    "  leveltool new OUT.tmx NAME W H SHEET... [--data DIR] [--force]   an empty map with the sheets'\n"
    "      tilesets; an existing OUT is replaced only with --force\n"
    "DIR is the game's data folder. Without --data: the folder above a .ckl's own, else \"data\" or\n"
    "\"build/data\" in the working folder or in a folder above the level.\n";

struct Args {
  std::vector<std::string> files;
  std::string dataDir;
  bool world = false, quiet = false, force = false;
  int scale = 4;
};

// Starts at 2 because argv[1] is the command. Options may stand before, between or after the
// files. A "--data" or "--scale" with nothing behind it fails its own test, falls through to the
// '-' test and is refused.
bool Parse(int argc, char** argv, Args* a) {
  for (int i = 2; i < argc; ++i) {
    std::string s = argv[i];
    if (s == "--data" && i + 1 < argc) {
      a->dataDir = argv[++i];
    } else if (s == "--scale" && i + 1 < argc) {
      a->scale = std::atoi(argv[++i]);
      // A word that is no number comes out of atoi as 0, so the lower bound refuses it too.
      if (a->scale < 1 || a->scale > 64) return false;
    } else if (s == "--world") {
      a->world = true;
    } else if (s == "--quiet") {
      a->quiet = true;
    } else if (s == "--force") {
      a->force = true;
    } else if (!s.empty() && s[0] == '-') {
      return false;
    } else {
      a->files.push_back(s);
    }
  }
  return true;
}

namespace fs = std::filesystem;

bool IsDataFolder(const fs::path& dir) {
  std::error_code ec;
  // With the error code passed in, a folder that is missing or cannot be read gives false instead
  // of an exception.
  return fs::is_directory(dir / "tiles", ec);
}

// The data folder above a level file's own folder, then "data" or "build/data" in the
// working folder and in each folder above the level; empty when there is none.
std::string FoundDataDir(const std::string& level) {
  std::vector<fs::path> candidates;
  // Made absolute first, so that a bare file name still has folders above it to climb through.
  const fs::path folder = fs::absolute(level).parent_path();
  // For D/levels/a.ckl this is D.
  if (HasExtension(level, ".ckl")) candidates.push_back(folder.parent_path());
  candidates.push_back(fs::current_path() / "data");
  candidates.push_back(fs::current_path() / "build" / "data");
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    candidates.push_back(at / "data");
    candidates.push_back(at / "build" / "data");
    // The parent of the root is the root itself, so without this break the climb would not end.
    if (at == at.root_path()) break;
  }
  // The first candidate that passes wins, so the order of the pushes above is the order of
  // preference.
  for (const fs::path& c : candidates) {
    if (IsDataFolder(c)) return c.lexically_normal().string();
  }
  return "";
}

// The data folder given, or else found.
std::string DataDirFor(const std::string& given, const std::string& level) {
  if (!given.empty()) {
    // A folder given by hand is not replaced by a found one when it fails the test; the user is
    // told instead.
    if (!IsDataFolder(given)) throw ToolError{given, "", "this is no data folder (it has no tiles/ folder)"};
    return given;
  }
  const std::string found = FoundDataDir(level);
  if (found.empty())
    throw ToolError{level, "", "cannot find the game's data folder; give it with --data DIR"};
  return found;
}

// A size in tiles: digits only, so that "10x" is no 10.
int TileCount(const std::string& word, int most) {
  // At most three digits, so stoi cannot overflow. 0 stands for every refusal, which the caller
  // catches with its test for less than 1.
  if (word.empty() || word.size() > 3 || word.find_first_not_of("0123456789") != std::string::npos) return 0;
  const int n = std::stoi(word);
  return n <= most ? n : 0;
}

// The level's name becomes its file's name and the game's word for it.
bool PlainName(const std::string& name) {
  return !name.empty() && name.size() <= 64 &&
         name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") ==
             std::string::npos;
}

// An empty map: every sheet named must be one the game has, as its file is named.
int RunNew(const Args& a) {
  // The words are OUT, NAME, W, H and then the sheets; the caller has made sure of the first four,
  // so the subtraction of 4 below cannot wrap.
  const std::string& out = a.files[0];
  std::error_code ec;
  if (fs::exists(out, ec) && !a.force)
    throw ToolError{out, "", "the file exists; give --force to replace it"};
  LevelFile level;
  level.name = a.files[1];
  if (!PlainName(level.name)) {
    throw ToolError{out, "",
                    "the name \"" + level.name + "\" is not a plain name (letters, digits, _ and -)"};
  }
  level.w = TileCount(a.files[2], kMaxMapW);
  level.h = TileCount(a.files[3], kMaxMapH);
  if (level.w < 1 || level.h < 1) {
    throw ToolError{
        out, "",
        FormatText("a level is 1 to %d tiles wide and 1 to %d high, in whole numbers", kMaxMapW, kMaxMapH)};
  }
  const size_t sheets = a.files.size() - 4;
  if (sheets < 1 || sheets > static_cast<size_t>(kMaxSheets)) {
    throw ToolError{out, "", FormatText("a level has 1 to %d tile sheets", kMaxSheets)};
  }
  const std::string dataDir = DataDirFor(a.dataDir, out);
  level.sheets.assign(a.files.begin() + 4, a.files.end());
  for (const std::string& sheet : level.sheets) {
    const fs::path tiles = fs::path(dataDir) / "tiles";
    if (fs::is_regular_file(tiles / sheet, ec)) continue;
    // Asking for "grass" when only grass.png is there gets the hint.
    std::string hint =
        fs::is_regular_file(tiles / (sheet + ".png"), ec) ? "; did you mean \"" + sheet + ".png\"?" : "";
    throw ToolError{out, "", "no tile sheet \"" + sheet + "\" in " + tiles.string() + hint};
  }
  // Each layer gets its full w * h cells, all empty. The cast makes the product a size_t.
  for (auto& layer : level.layers) layer.assign(static_cast<size_t>(level.w) * level.h, std::nullopt);
  // Writing comes last, so a refused name, size or sheet leaves an existing OUT as it was.
  WriteFile(out, WriteTmx(level, out, dataDir, out));
  return 0;
}

int RunCheck(const Args& a) {
  // The first level decides the data folder, and one World then serves all the levels named.
  const std::string dataDir = DataDirFor(a.dataDir, a.files.front());
  World world(dataDir);
  int errors = 0;
  // Errors are counted and printed whatever the options; --quiet hides warnings only. The count
  // sets the exit status, so warnings alone still return 0.
  auto print = [&](const std::string& path, const Finding& f) {
    if (f.severity == Severity::Error) ++errors;
    if (f.severity == Severity::Error || !a.quiet) PrintToolLine(FormatFinding(path, f));
  };
  for (const std::string& path : a.files) {
    try {
      LevelFile level = LoadLevel(path, dataDir);
      for (const Finding& f : CheckLevel(path, level, world)) print(path, f);
    } catch (const ToolError& e) {
      PrintToolLine(e.Text());
      ++errors;
    }
  }
  if (a.world) {
    // World findings go through the same print and so count towards the exit status.
    for (const Finding& f : CheckWorld(world)) print(LevelFolder(world.DataDir()), f);
  }
  return errors ? 1 : 0;
}

}  // namespace

int RunLevelTool(int argc, char** argv) {
  // The reader's faults come back as the tool's own messages.
  SetNoticesHeadless(true);
  SetNoticesSilent(true);
  Args a;
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (!Parse(argc, argv, &a)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    // Convert calls FoundDataDir itself, so finding no folder gives an empty string here and not
    // the error that DataDirFor would throw.
    if (cmd == "convert" && a.files.size() == 2) {
      // A conversion can do without a data folder, but a map's tilesets then lack their
      // sheets' sizes and tile types.
      ConvertFile(a.files[0], a.files[1], a.dataDir.empty() ? FoundDataDir(a.files[0]) : a.dataDir);
      return 0;
    }
    if (cmd == "check" && !a.files.empty()) return RunCheck(a);
    if (cmd == "info" && a.files.size() == 1) {
      const std::string dataDir = DataDirFor(a.dataDir, a.files[0]);
      World world(dataDir);
      std::fputs(DescribeLevel(a.files[0], LoadLevel(a.files[0], dataDir), world).c_str(), stdout);
      return 0;
    }
    // Four words are enough to get in, so a call without sheets gets RunNew's own message about
    // them and not the usage text.
    if (cmd == "new" && a.files.size() >= 4) return RunNew(a);
    if (cmd == "preview" && a.files.size() == 2) {
      const std::string dataDir = DataDirFor(a.dataDir, a.files[0]);
      World world(dataDir);
      LevelFile level = LoadLevel(a.files[0], dataDir);
      DrawPreview(level, world, a.files[1], a.scale);
      return 0;
    }
  } catch (const ToolError& e) {
    PrintToolLine(e.Text());
    return 1;
  }
  // Reached when the command is unknown or its number of files does not fit.
  std::fputs(kUsage, stderr);
  return 2;
}
