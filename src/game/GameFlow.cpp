#include "game/GameFlow.h"

#include <cstdlib>
#include <ctime>

#include "audio/GMusic.h"
#include "audio/GSound.h"
#include "engine/GameEngine.h"
#include "engine/Trace.h"

bool GameInit(GameEngine* gEngine) {
  GSound::Sdevice = SSDLMIXER;
  if (!gEngine->Init("Bogrin", 640, 480, true)) return false;
  // The clock in seconds differs from run to run; the tick count since start-up would not.
  std::srand(gEngine->mode.hasSeed ? gEngine->mode.seed : static_cast<unsigned>(std::time(nullptr)));
  return true;
}

void GameStart(GameEngine*) {
  GMusic::musicOn = 1;
  GSound::SoundOn = 1;
  GSound::master_volume = 50;
}

void GameLoop(GameEngine*) {}

void GameDraw(GameEngine* gEngine) { gEngine->ResetColor(); }

void GameEnd(GameEngine*) {}

void AddGameTraceFields(GameEngine*, JsonLine&) {}
