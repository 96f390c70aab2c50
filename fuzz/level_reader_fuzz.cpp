// SPDX-License-Identifier: GPL-3.0-or-later
// The level reader: whatever it accepts, written back and read again, is the same level.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CklWriter.h"
#include "FuzzSupport.h"
#include "world/LevelFileReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  LevelFile first;
  if (!LevelFileReader::Read(FuzzFile(data, size, "fuzz.ckl"), &first)) return 0;
  const std::string written = WriteCkl(first);
  LevelFile second;
  const std::string again =
      FuzzFile(reinterpret_cast<const uint8_t*>(written.data()), written.size(), "written.ckl");
  if (!LevelFileReader::Read(again, &second)) std::abort();
  if (WriteCkl(second) != written) std::abort();
  return 0;
}
