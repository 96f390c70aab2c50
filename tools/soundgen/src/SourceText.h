// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound sources are plain text: one statement a line, words separated by blanks,
// a word starting with '#' begins a comment. This splits a file into numbered lines of words.

#include <string>
#include <vector>

#include "SourceError.h"

struct SourceLine {
  int number = 0;
  std::vector<std::string> words;
};

struct SourceText {
  std::string file;
  std::vector<SourceLine> lines;  // blank and comment-only lines left out

  SourceError Error(const SourceLine& line, const std::string& what) const {
    return SourceError(file, line.number, what);
  }
  // Number in the given range, or an error naming the key.
  double Number(const SourceLine& line, size_t word, double lo, double hi) const;
};

// Throws SourceError (line 0) when the file cannot be read.
SourceText ReadSource(const std::string& path);
SourceText SplitSource(const std::string& file, const std::string& text);
