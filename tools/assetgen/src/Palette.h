// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shared named palette: one colour a line, "name r g b [a]". The name "key" is
// reserved for transparency.

#include <map>
#include <optional>
#include <string>

#include "Canvas.h"

class Palette {
 public:
  // Returns an empty string on success, otherwise "file:line: why".
  std::string Load(const std::string& path);
  std::string Parse(const std::string& text, const std::string& fileName);
  std::optional<Rgba> Find(const std::string& name) const;
  bool Contains(Rgba colour) const;

 private:
  std::map<std::string, Rgba> colours_;
};
