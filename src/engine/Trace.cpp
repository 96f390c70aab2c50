// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Trace.h"

#include <cmath>
#include <cstdio>

// Builds the members of one JSON object as text in body_, in call order; Text adds the braces.
// Every add goes through Key, which puts a comma before all but the first member and writes the
// name unescaped, so names must need no escaping.
void JsonLine::Key(const char* key) {
  if (!body_.empty()) body_ += ",";
  body_ += "\"";
  body_ += key;
  body_ += "\":";
}

void JsonLine::Add(const char* key, long long v) {
  Key(key);
  body_ += std::to_string(v);
}

void JsonLine::AddInts(const char* key, std::initializer_list<long long> values) {
  Key(key);
  body_ += "[";
  for (long long v : values) {
    // The text ends in '[' only before the first number.
    if (body_.back() != '[') body_ += ",";
    body_ += std::to_string(v);
  }
  body_ += "]";
}

void JsonLine::Add(const char* key, double v) {
  Key(key);
  if (!std::isfinite(v)) {
    body_ += "null";
    return;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  body_ += buf;
}

void JsonLine::Add(const char* key, bool v) {
  Key(key);
  body_ += v ? "true" : "false";
}

void JsonLine::Add(const char* key, const std::string& v) {
  Key(key);
  body_ += "\"";
  // Unsigned, so bytes from 0x80 up are not taken for control characters.
  for (unsigned char c : v) {
    if (c == '"' || c == '\\') {
      body_ += '\\';
      body_ += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      body_ += buf;
    } else {
      body_ += static_cast<char>(c);
    }
  }
  body_ += "\"";
}
