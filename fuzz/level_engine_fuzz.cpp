// SPDX-License-Identifier: GPL-3.0-or-later
// A fuzzed level built in the engine on the null back end and played for 30 frames, with
// the shipped data around it.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/GameEngine.h"
#include "game/GameFlow.h"
#include "world/LevelFileReader.h"

#ifndef BOGRIN_FUZZ_DATA
#define BOGRIN_FUZZ_DATA "data"
#endif

namespace {

constexpr int kFrames = 30;

GameEngine* StartEngine() {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string data = BOGRIN_FUZZ_DATA;
  if (chdir((data + "/..").c_str()) != 0) std::abort();
  static GameEngine engine;
  GameEngine::gEngine = &engine;
  engine.mode.headless = true;
  engine.mode.noRender = true;
  engine.mode.skipIntro = true;
  engine.mode.hasSeed = true;
  if (!GameInit(&engine)) std::abort();
  return &engine;
}

}  // namespace

// Each input is a start in test mode on the fuzzed level, as from the command line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static GameEngine* engine = StartEngine();
  QuietNotices();
  const std::string path = FuzzFile(data, size, "fuzz.ckl");
  LevelFile file;
  if (!LevelFileReader::Read(path, &file)) return 0;
  std::snprintf(engine->cmdLine, sizeof engine->cmdLine, "%s", path.c_str());
  GameStart(engine);
  for (int frame = 0; frame < kFrames; ++frame) {
    GameLoop(engine);
    GameDraw(engine);
  }
  GameEnd(engine);
  return 0;
}
