// SPDX-License-Identifier: GPL-3.0-or-later
// The picture generator: turns picture sources into the game's data folder, and all of them
// into one contact sheet for review.
//
//   assetgen picture --palette FILE --root DIR --data DIR [--depfile FILE] SOURCE
//   assetgen contact --palette FILE --root DIR --out FILE SOURCE...

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Png.h"
#include "SourceReader.h"
#include "Svg.h"

namespace fs = std::filesystem;

namespace {

// `data` and `depfile` serve the "picture" mode and `out` the "contact" mode; the rest serves
// both.
struct Options {
  std::string mode, palette, root, data, depfile, out;
  std::vector<std::string> sources;
};

// Options and sources may be mixed freely, and a repeated option keeps its last value. True means
// that the chosen mode has what it needs, including exactly one source for "picture".
bool ParseOptions(int argc, char** argv, Options& o) {
  if (argc < 2) return false;
  o.mode = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    std::string* value = a == "--palette"   ? &o.palette
                         : a == "--root"    ? &o.root
                         : a == "--data"    ? &o.data
                         : a == "--depfile" ? &o.depfile
                         : a == "--out"     ? &o.out
                                            : nullptr;
    if (value) {
      // The next argument is taken as the value whatever it looks like; an option at the very end
      // has none and fails.
      if (++i == argc) return false;
      *value = argv[i];
    } else if (a.rfind("--", 0) == 0) {
      return false;
    } else {
      o.sources.push_back(a);
    }
  }
  if (o.palette.empty() || o.root.empty() || o.sources.empty()) return false;
  if (o.mode == "picture") return !o.data.empty() && o.sources.size() == 1;
  if (o.mode == "contact") return !o.out.empty();
  return false;
}

// Binary mode keeps '\n' as one byte on Windows too, so the text is written as it was built.
std::string WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return out ? "" : "cannot write \"" + path.string() + "\"";
}

// The error_code form gives a failure back as a message, where the plain form would throw. Folders
// that already exist are no error.
std::string MakeParent(const fs::path& path) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  return ec ? "cannot create \"" + path.parent_path().string() + "\"" : "";
}

std::string DepfileEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '#' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// Returns the exit code, so callers can report and leave in one statement.
int Fail(const std::string& message) {
  std::fprintf(stderr, "assetgen: %s\n", message.c_str());
  return 1;
}

// Writes the picture, then its side files, then the depfile. The first error stops the later
// steps, so a depfile is written only after the files it speaks for.
int WritePicture(const Options& o, const Picture& pic) {
  const fs::path data(o.data);
  const fs::path file = data / pic.output;
  std::string error = MakeParent(file);
  // An ".svg" output is the scalable icon: the same pixels as squares.
  if (error.empty()) {
    error = file.extension() == ".svg" ? WriteText(file, SvgText(pic.canvas))
                                       : WritePng(file.string(), pic.canvas);
  }
  for (const auto& [path, text] : pic.sideFiles)
    if (error.empty() && (error = MakeParent(data / path)).empty()) error = WriteText(data / path, text);
  if (error.empty() && !o.depfile.empty()) {
    // Paths are made absolute, so the rule does not depend on the folder from which it is read.
    std::string deps = DepfileEscape(fs::absolute(file).string()) + ":";
    for (const std::string& d : pic.dependencies) deps += " \\\n  " + DepfileEscape(fs::absolute(d).string());
    // The palette is added here because the Reader gets it already loaded and does not list it
    // among the dependencies.
    deps += " \\\n  " + DepfileEscape(fs::absolute(o.palette).string()) + "\n";
    if ((error = MakeParent(o.depfile)).empty()) error = WriteText(o.depfile, deps);
  }
  return error.empty() ? 0 : Fail(error);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: assetgen picture --palette FILE --root DIR --data DIR [--depfile FILE] SOURCE\n"
                 "       assetgen contact --palette FILE --root DIR --out FILE SOURCE...\n");
    // Wrong usage exits with 2, a failure while working with 1.
    return 2;
  }
  Palette palette;
  if (std::string error = palette.Load(o.palette); !error.empty()) return Fail(error);
  std::vector<Picture> pictures;
  // All sources are built before anything is written, so a fault in one of them leaves the output
  // files untouched.
  for (const std::string& source : o.sources) {
    try {
      pictures.push_back(BuildPicture(source, palette, o.root));
    } catch (const SourceError& e) {
      return Fail(e.message);
    }
  }
  // ParseOptions let exactly one source through in this mode, so front() is that picture.
  if (o.mode == "picture") return WritePicture(o, pictures.front());
  if (std::string error = MakeParent(o.out); !error.empty()) return Fail(error);
  if (std::string error = WritePng(o.out, BuildContactSheet(pictures)); !error.empty()) return Fail(error);
  return 0;
}
