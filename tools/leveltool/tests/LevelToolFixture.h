// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch folder per test and process (two builds may test at once), and whole-file reads, for the level
// tool's tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

inline std::string Fixture(const std::string& name) { return std::string(LEVELTOOL_FIXTURES) + "/" + name; }

// Binary mode keeps the bytes as they are, so two files can be compared exactly. A file that
// cannot be opened reads as an empty string.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  // The stream is a temporary, closed at the end of this statement, so the file can be read back
  // at once.
  std::ofstream(path, std::ios::binary) << text;
}

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("leveltool_" + std::string(info->test_suite_name()) + "_" +
                                        info->name() + "_" + std::to_string(::getpid()));
    // An earlier process with the same id may have left its folder behind; the test must start
    // with an empty one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  fs::path dir_;
};
