// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/KeyScript.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

struct NamedKey {
  const char* name;
  int vk;
};
// Searched both ways, by name in KeyCodeFromName and by code in KeyName, so a second entry with
// the same code would never be written by a recording.
constexpr NamedKey kNames[] = {
    {"Left", 37}, {"Up", 38},       {"Right", 39}, {"Down", 40}, {"Enter", 13}, {"Escape", 27}, {"Space", 32},
    {"Tab", 9},   {"Backspace", 8}, {"Shift", 16}, {"Ctrl", 17}, {"Alt", 18},   {"Pause", 19},
};

}  // namespace

// Names match in either letter case and are tried before letters and numbers. A single digit is a
// code, not the digit key: "7" gives 7, while "a" and "65" both give 65.
int KeyCodeFromName(const std::string& name) {
  if (name.empty()) return -1;
  for (const NamedKey& k : kNames) {
    if (strcasecmp(k.name, name.c_str()) == 0) return k.vk;
  }
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    return std::toupper(static_cast<unsigned char>(name[0]));
  }
  // The length limit keeps atoi within int: "007" gives 7, "256" and "0007" give -1.
  if (std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
      name.size() <= 3) {
    int v = std::atoi(name.c_str());
    return v <= 255 ? v : -1;
  }
  return -1;
}

// KeyCodeFromName turns each result for 0 to 255 back into the same code, so a recording can be
// played as input.
std::string KeyName(int vk) {
  for (const NamedKey& k : kNames) {
    if (k.vk == vk) return k.name;
  }
  if (vk >= 'A' && vk <= 'Z') return std::string(1, static_cast<char>(vk));
  return std::to_string(vk);
}

// The kind is set only once the whole line has passed, so a refused line leaves Blank in out,
// though its frame may already be filled in.
bool ParseKeyLine(const std::string& text, KeyLine* out, std::string* error) {
  *out = KeyLine();
  // Without a "#" find gives npos and substr keeps the whole line.
  std::string line = text.substr(0, text.find('#'));
  std::istringstream words(line);
  std::string frameText, action, key, extra;
  if (!(words >> frameText)) return true;
  auto fail = [&](const std::string& why) {
    *error = why;
    return false;
  };
  if (!(words >> action)) return fail("expected \"FRAME down KEY\", \"FRAME up KEY\" or \"FRAME go\"");
  // strtoll sets errno on overflow but does not clear it on success, so an old error would refuse
  // a good number. The check of *end refuses "12x".
  errno = 0;
  char* end = nullptr;
  long long frame = std::strtoll(frameText.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || frame < 0) return fail("\"" + frameText + "\" is not a frame number");
  out->event.frame = frame;
  if (action == "go") {
    if (words >> extra) return fail("unexpected \"" + extra + "\" after go");
    out->kind = KeyLine::Go;
    return true;
  }
  if (action != "down" && action != "up") return fail("\"" + action + "\" is neither down, up nor go");
  if (!(words >> key)) return fail("expected a key after \"" + action + "\"");
  if (words >> extra) return fail("unexpected \"" + extra + "\" after the key");
  int vk = KeyCodeFromName(key);
  if (vk < 0) return fail("unknown key \"" + key + "\"");
  out->kind = KeyLine::Event;
  out->event.vk = vk;
  out->event.down = action == "down";
  return true;
}

bool ParseKeyScript(const std::string& text, std::vector<KeyEvent>* out, std::string* error) {
  out->clear();
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    KeyLine parsed;
    std::string why;
    if (!ParseKeyLine(line, &parsed, &why)) {
      *error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    }
    if (parsed.kind == KeyLine::Event) out->push_back(parsed.event);
  }
  // Must be stable: a down and an up of one key in the same frame would otherwise be free to swap
  // and leave the key held.
  std::stable_sort(out->begin(), out->end(),
                   [](const KeyEvent& a, const KeyEvent& b) { return a.frame < b.frame; });
  return true;
}

std::string FormatKeyEvent(const KeyEvent& e) {
  return std::to_string(e.frame) + (e.down ? " down " : " up ") + KeyName(e.vk);
}

std::string KeyRecorder::Frame(long long frame, const bool keys[256]) {
  std::string lines;
  // last_ starts all released, so a key already held at the first call is recorded as a down.
  // Changes within one frame come out in code order, not in the order they happened.
  for (int vk = 0; vk < 256; ++vk) {
    if (keys[vk] == last_[vk]) continue;
    last_[vk] = keys[vk];
    lines += FormatKeyEvent({frame, vk, keys[vk]}) + "\n";
  }
  return lines;
}
