// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/TokenReader.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/DataPath.h"
#include "engine/Notice.h"

namespace {
// Loads a text file whole and cuts it into words from a position that only moves forward. Int goes
// through Word and then the strict ParseInt, so words and numbers share one cursor. LoadFile and
// ParseInt report failure by returning false, while Word and Int throw a FormatError.
constexpr size_t kQuoteLength = 40;
}

bool TokenReader::LoadFile(const std::string& path, std::string* text, std::string* problem) {
  std::string resolved = ResolveDataPath(path);
  // An empty reason means no fault so far; each later step runs only while it is empty, so the
  // first fault is the one reported.
  std::string why = FileProblem(resolved);
  std::ifstream in;
  if (why.empty()) {
    in.open(resolved, std::ios::binary);
    if (!in) why = "it cannot be opened";
  }
  if (why.empty()) {
    std::ostringstream buf;
    // An empty file leaves the copy failed but is read whole.
    if (in.peek() != std::ifstream::traits_type::eof()) buf << in.rdbuf();
    if (in.bad() || buf.bad()) why = "it cannot be read";
    *text = buf.str();
  }
  if (problem) *problem = why;
  return why.empty();
}

void TokenReader::SkipSpace() {
  while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
}

bool TokenReader::AtEnd() {
  SkipSpace();
  return pos_ >= text_.size();
}

std::string TokenReader::Word(const char* what) {
  // AtEnd also skips the blanks, leaving the position on a word's first character. A returned word
  // therefore has at least one character, and callers use front() on that ground.
  if (AtEnd()) {
    // At the end, and nothing but blanks before it.
    if (text_.find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
      throw FormatError{"the file is empty"};
    }
    throw FormatError{FormatText("the file ends before %s", what)};
  }
  size_t start = pos_;
  while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  return text_.substr(start, pos_ - start);
}

int TokenReader::Int(const char* what) {
  std::string word = Word(what);
  int value = 0;
  if (!ParseInt(word, &value)) {
    throw FormatError{FormatText("%s is not a number: %s", what, Quote(word).c_str())};
  }
  return value;
}

std::string TokenReader::Quote(std::string_view word) {
  std::string q = "\"";
  q += word.substr(0, kQuoteLength);
  // A word of 40 characters is shown whole; one of 41 loses its last character to the dots.
  if (word.size() > kQuoteLength) q += "...";
  return q + "\"";
}

bool ParseInt(std::string_view word, int* value) {
  // std::from_chars does not take a leading plus, so one is removed first: "+5" gives 5.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || word.front() == '+' || (word.front() == '-' && word.size() > 1 && word[1] == '+')) {
    return false;
  }
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *value);
  // The whole word must be used up: "12ab" stops at 'a' and is refused, though *value then already
  // holds 12. Use the value only when the result is true.
  return ec == std::errc() && end == word.data() + word.size();
}
