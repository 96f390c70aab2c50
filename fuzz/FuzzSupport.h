// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the fuzz targets: the fuzzed bytes as a file the game's readers can open, and a
// quiet, headless set-up.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/Notice.h"

// One scratch file per process, rewritten for every input.
inline std::string FuzzFile(const uint8_t* data, size_t size, const std::string& name) {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/bogrin-fuzz-XXXXXX";
    const char* made = mkdtemp(tmpl);
    return std::string(made ? made : "/tmp");
  }();
  std::string path = dir + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

// Notices go nowhere: every input has its own, and each must be new to be logged.
inline void QuietNotices() {
  SetNoticesHeadless(true);
  ClearNoticeLog();
}
