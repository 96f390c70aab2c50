// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file's reader: whatever it accepts is written out and read back the same.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  Settings read;
  std::string error;
  if (!ParseSettings(std::string(reinterpret_cast<const char*>(data), size), &read, &error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  if (read.volume < 0 || read.volume > 100) std::abort();
  Settings again;
  if (!ParseSettings(FormatSettings(read), &again, &error) || !(again == read)) std::abort();
  // The file's reader, with its size and kind checks, agrees with the text's.
  if (!(LoadSettings(FuzzFile(data, size, "settings.txt")) == read)) std::abort();
  return 0;
}
