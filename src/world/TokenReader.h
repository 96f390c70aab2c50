// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// White-space separated words and whole numbers from a text file. Data files come from
// outside, so every read says what it expected and a shortfall is thrown as a FormatError
// that names it.

#include <string>
#include <string_view>

struct FormatError {
  std::string what;
};

class TokenReader {
 public:
  explicit TokenReader(std::string text) : text_(std::move(text)) {}

  // Reads a whole file through the data path rule. False when it cannot be opened or read;
  // `problem` then says why ("no such file", "it is a folder", ...).
  static bool LoadFile(const std::string& path, std::string* text, std::string* problem = nullptr);

  bool AtEnd();
  // The next word; throws when the text has ended. `what` names the expected item.
  std::string Word(const char* what);
  // The next word as an optionally signed decimal number in int range.
  int Int(const char* what);

  // A word cut to a readable length for a message.
  static std::string Quote(std::string_view word);

 private:
  void SkipSpace();
  std::string text_;
  size_t pos_ = 0;
};

// Parses an optionally signed decimal int; false for anything else or out of range.
bool ParseInt(std::string_view word, int* value);
