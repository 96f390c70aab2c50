// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fields of one line of the game's trace (one JSON object a frame), read the way the tests
// need them: by key, without a JSON parser.

#include <cmath>
#include <cstdlib>
#include <string>

// The number after "key":, or NaN when the line has no such key (so that any comparison fails).
inline double TraceNumber(const std::string& line, const std::string& key) {
  const size_t at = line.find("\"" + key + "\":");
  if (at == std::string::npos) return NAN;
  return std::strtod(line.c_str() + at + key.size() + 3, nullptr);
}

// The text between the quotes after "key":, or "" when the line has no such key.
inline std::string TraceText(const std::string& line, const std::string& key) {
  const std::string open = "\"" + key + "\":\"";
  size_t at = line.find(open);
  if (at == std::string::npos) return "";
  at += open.size();
  return line.substr(at, line.find('"', at) - at);
}

// Whether "key" is true in the line.
inline bool TraceFlag(const std::string& line, const std::string& key) {
  return line.find("\"" + key + "\":true") != std::string::npos;
}
