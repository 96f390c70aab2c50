// SPDX-License-Identifier: GPL-3.0-or-later
// The --input key script: parsed, written in the record's form and parsed again alike.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/KeyScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<KeyEvent> events;
  std::string error;
  if (!ParseKeyScript(std::string(reinterpret_cast<const char*>(data), size), &events, &error)) return 0;
  std::string again;
  for (const KeyEvent& e : events) again += FormatKeyEvent(e) + "\n";
  std::vector<KeyEvent> second;
  if (!ParseKeyScript(again, &second, &error) || second.size() != events.size()) std::abort();
  for (size_t i = 0; i < events.size(); ++i) {
    if (second[i].frame != events[i].frame || second[i].vk != events[i].vk ||
        second[i].down != events[i].down) {
      std::abort();
    }
  }
  return 0;
}
