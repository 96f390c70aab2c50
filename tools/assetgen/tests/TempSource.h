// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch assets folder for generator tests: write a few files, build one of them.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SourceReader.h"

// Gives each test its own folder under the system's temporary directory and deletes it with all
// its contents when the object dies. Sources go in through Write, and Build then reads one of them
// with this folder as root and a palette of just ink, red and white. Whatever a source includes or
// uses must therefore be written before Build is called.
class TempSource {
 public:
  TempSource() {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("assetgen-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_);
    std::string error = palette_.Parse("ink 34 32 52\nred 172 50 50\nwhite 255 255 255\n", "test palette");
    (void)error;
  }
  ~TempSource() { std::filesystem::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) const {
    const auto path = dir_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path.string();
  }
  Picture Build(const std::string& name) const {
    return BuildPicture((dir_ / name).string(), palette_, dir_.string());
  }
  const std::filesystem::path& Dir() const { return dir_; }
  const Palette& Colours() const { return palette_; }

 private:
  std::filesystem::path dir_;
  Palette palette_;
};
