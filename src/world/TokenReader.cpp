#include "world/TokenReader.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/DataPath.h"
#include "engine/Notice.h"

namespace {
constexpr size_t kQuoteLength = 40;
}

bool TokenReader::LoadFile(const std::string& path, std::string* text) {
  std::ifstream in(ResolveDataPath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  // A folder opens but cannot be read.
  if (in.bad() || buf.fail()) return false;
  *text = buf.str();
  return true;
}

void TokenReader::SkipSpace() {
  while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
}

bool TokenReader::AtEnd() {
  SkipSpace();
  return pos_ >= text_.size();
}

std::string TokenReader::Word(const char* what) {
  if (AtEnd()) throw FormatError{FormatText("the file ends before %s", what)};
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
  if (word.size() > kQuoteLength) q += "...";
  return q + "\"";
}

bool ParseInt(std::string_view word, int* value) {
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (word.empty() || word.front() == '+' || (word.front() == '-' && word.size() > 1 && word[1] == '+')) {
    return false;
  }
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), *value);
  return ec == std::errc() && end == word.data() + word.size();
}
