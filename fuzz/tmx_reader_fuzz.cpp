// SPDX-License-Identifier: GPL-3.0-or-later
// The Tiled reader, the conversion to a level file and every check of the level tool.

#include <cstdint>
#include <string>

#include "Check.h"
#include "CklWriter.h"
#include "FuzzSupport.h"
#include "TmxReader.h"
#include "ToolError.h"
#include "World.h"
#include "world/LevelFileReader.h"

#ifndef BOGRIN_FUZZ_DATA
#define BOGRIN_FUZZ_DATA "data"
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  const std::string path = FuzzFile(data, size, "Fuzz.tmx");
  try {
    LevelFile level = ReadTmx(path, ConvertOptions{BOGRIN_FUZZ_DATA, nullptr});
    LevelFile back;
    // What the converter writes, the game reads.
    const std::string ckl = WriteCkl(level);
    if (!LevelFileReader::Read(FuzzFile(reinterpret_cast<const uint8_t*>(ckl.data()), ckl.size(), "c.ckl"),
                               &back)) {
      std::abort();
    }
    World world(BOGRIN_FUZZ_DATA);
    CheckLevel(path, level, world);
  } catch (const ToolError&) {
  }
  return 0;
}
