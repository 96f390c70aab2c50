// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one picture source produces: the picture itself, what the contact sheet needs to
// explain it, and the small text files that travel beside it.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Canvas.h"

struct Picture {
  std::string source;  // the source file it came from
  std::string output;  // path inside the data folder
  Canvas canvas;
  int cellW = 0;  // 0: the picture is one cell
  int cellH = 0;
  std::map<int, std::string> rowLabels;
  // Side files, path inside the data folder -> text.
  std::map<std::string, std::string> sideFiles;
  // Every file the result depends on, the source included.
  std::set<std::string> dependencies;
};

struct SourceError {
  std::string message;  // "file:line: why"
};
