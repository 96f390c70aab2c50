// SPDX-License-Identifier: GPL-3.0-or-later
#include "Palette.h"

#include <fstream>
#include <sstream>

// Turns palette text into a map from names to colours and answers lookups on it. Load reads the
// file and passes it to Parse, which empties the map and adds a colour per line until the first
// bad one. Colours from before that line stay in the map, so callers must check the returned
// message before using Find or Contains.
std::string Palette::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return path + ": cannot open the palette";
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), path);
}

std::string Palette::Parse(const std::string& text, const std::string& fileName) {
  colours_.clear();
  colours_["key"] = kTransparent;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // Done before the name is read, so a line with only a remark is skipped but still counted.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) continue;
    const std::string where = fileName + ":" + std::to_string(number) + ": ";
    // Alpha starts at 255, so three numbers give an opaque colour.
    int v[4] = {0, 0, 0, 255};
    int count = 0;
    std::string word;
    while (words >> word) {
      if (count == 4) return where + "too many numbers for colour \"" + name + "\"";
      try {
        size_t used = 0;
        v[count] = std::stoi(word, &used);
        // stoi stops at the first character that does not fit: "12x" gives 12 with used at 2. Its
        // own exceptions, overflow included, end in the same catch.
        if (used != word.size()) throw std::invalid_argument(word);
      } catch (const std::exception&) {
        return where + "\"" + word + "\" is not a number";
      }
      if (v[count] < 0 || v[count] > 255) return where + "\"" + word + "\" is outside 0..255";
      ++count;
    }
    if (count < 3) return where + "colour \"" + name + "\" needs r g b [a]";
    if (name == "key") return where + "\"key\" is reserved for transparency";
    if (colours_.count(name)) return where + "colour \"" + name + "\" is defined twice";
    if (v[0] == 255 && v[1] == 0 && v[2] == 255)
      return where + "magenta is the transparent key and cannot be a colour";
    colours_[name] = Rgba{static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                          static_cast<uint8_t>(v[3])};
  }
  return "";
}

std::optional<Rgba> Palette::Find(const std::string& name) const {
  auto it = colours_.find(name);
  if (it == colours_.end()) return std::nullopt;
  return it->second;
}

bool Palette::Contains(Rgba colour) const {
  // Alpha is compared too, and the entry for "key" makes the transparent pixel count as contained.
  for (const auto& [name, c] : colours_)
    if (c == colour) return true;
  return false;
}
