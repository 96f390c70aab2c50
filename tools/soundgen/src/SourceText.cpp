// SPDX-License-Identifier: GPL-3.0-or-later
#include "SourceText.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>

// Loads sound sources, cuts them into numbered lines of words and reads range-checked numbers from
// those words. ReadSource takes in the whole file and passes it to SplitSource, which removes
// comments before splitting at blanks and keeps only lines with at least one word. Number depends
// on that, since it quotes word 0 as the key in its errors.
SourceText SplitSource(const std::string& file, const std::string& text) {
  SourceText source;
  source.file = file;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    // A comment starts with a word beginning with '#'; inside a word ("f#4") it is a sharp.
    for (size_t i = 0; i < raw.size(); ++i)
      if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
        raw.erase(i);
        break;
      }
    SourceLine line;
    line.number = number;
    std::istringstream words(raw);
    for (std::string word; words >> word;) line.words.push_back(word);
    if (!line.words.empty()) source.lines.push_back(std::move(line));
  }
  return source;
}

SourceText ReadSource(const std::string& path) {
  // Binary mode may leave a '\r' at the end of a line; splitting at blanks drops it.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(path, 0, "cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  return SplitSource(path, text.str());
}

double SourceText::Number(const SourceLine& line, size_t word, double lo, double hi) const {
  const std::string& key = line.words[0];
  if (word >= line.words.size() || line.words[word].empty()) throw Error(line, "'" + key + "' needs a value");
  const std::string& text = line.words[word];
  size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  // The whole word must be used up: "12abc" stops after 2 characters and is refused. std::stod
  // also accepts "inf" and "nan", which the finite test turns away; a NaN would slip through the
  // range comparison below.
  if (used != text.size() || !std::isfinite(value))
    throw Error(line, "'" + key + "': '" + text + "' is not a number");
  if (value < lo || value > hi) {
    std::ostringstream range;
    range << "'" << key << "': " << text << " is outside " << lo << " to " << hi;
    throw Error(line, range.str());
  }
  return value;
}
