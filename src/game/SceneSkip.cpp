// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/SceneSkip.h"

#include <memory>

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "engine/Controls.h"
#include "engine/GameEngine.h"
#include "game/GameFlow.h"
#include "graphics/RenderBackend.h"

namespace {

// Far beyond the longest scene with every hold at its limit: a scene that somehow never
// ends stops being skipped here, and plays on as usual.
constexpr int kMostSkippedFrames = 100000;

BOOL skipKeyHeld = 0;

bool WaitingForKey() {
  return Cutscene::MWinOn && Cutscene::MWinDelayMax == kMWinWaitForKey && !Cutscene::MWinNext;
}

// One frame in the frame's own order, with no keys but the message key, which reads every
// line to its end and acknowledges it.
void RunUnseenFrame(GameEngine* gEngine) {
  if (WaitingForKey()) Cutscene::MWinKeyDown = 1;
  GameLoop(gEngine);
  gEngine->ShakeUpd();
  // Drawing advances animations and fades, so it runs too, into nothing.
  GameDraw(gEngine);
}

}  // namespace

bool SkipSceneOnPress(GameEngine* gEngine) {
  const bool pressed = HKActivateSkipScene() && !skipKeyHeld;
  skipKeyHeld = HKActivateSkipScene();
  if (!pressed || !Cutscene::MaySkip()) return false;
  SkipScene(gEngine);
  return true;
}

void SkipScene(GameEngine* gEngine) {
  const unsigned scene = Cutscene::startedScenes;
  auto skipping = [scene] {
    return Cutscene::on && Cutscene::startedScenes == scene && Cutscene::curFrame < Cutscene::maxFrames;
  };
  RenderBackend* shown = gEngine->gfx;
  std::unique_ptr<RenderBackend> unseen(CreateDrawlessBackend(shown));
  gEngine->gfx = unseen.get();
  const BOOL soundOn = GSound::SoundOn;
  GSound::SoundOn = 0;
  for (int i = 0; i < kMostSkippedFrames && skipping(); ++i) RunUnseenFrame(gEngine);
  GSound::SoundOn = soundOn;
  gEngine->gfx = shown;
  // What the engine thinks is bound was bound into nothing.
  gEngine->curImage = nullptr;
  gEngine->ResetColor();
}
