// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every fault in a sound source is reported as "file:line: what is wrong".

#include <stdexcept>
#include <string>

class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};
