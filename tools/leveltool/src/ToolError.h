// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fault in a level source that stops the tool: which file, which cell or object, and what
// is wrong with it.

#include <cstdio>
#include <string>

#include "engine/Notice.h"

struct ToolError {
  std::string file;
  std::string where;  // "layer 1, column 3, row 4", "object 7 \"ROBOT\"", or empty
  std::string what;
  std::string rule = "";  // for a fault that breaks one of the check's rules

  std::string Text() const {
    return file + ": error: " + (where.empty() ? "" : where + ": ") + what +
           (rule.empty() ? "" : " [" + rule + "]");
  }
};

// One line of the tool's output on standard error; names and words in it may come from a
// broken file or the command line, so control bytes go out escaped.
inline void PrintToolLine(const std::string& text) {
  std::fprintf(stderr, "%s\n", EscapeNoticeText(text).c_str());
}
