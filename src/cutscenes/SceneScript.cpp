// SPDX-License-Identifier: GPL-3.0-or-later
#include "cutscenes/SceneScript.h"

#include "cutscenes/Cutscene.h"
#include "engine/Notice.h"
#include "entities/EMan.h"

namespace {

// Runs a scene's step table against Cutscene::curFrame: each step due on the current frame calls
// its action or, with none, shows its line. HoldWhile steps the counter back so that the same
// frame comes round again, and gScene keeps the scene's name for its notice.
const char* gScene = "";

bool Due(const SceneStep& s, int frame) {
  // The modulo counts from frame 0, not from first: 3 to 12 with every 5 runs on 5 and 10.
  return frame >= s.first && frame <= s.last && (s.every <= 1 || frame % s.every == 0);
}

}  // namespace

void RunSteps(GameEngine* gEngine, const char* scene, const SceneStep* steps, size_t count) {
  gScene = scene;
  for (size_t i = 0; i < count; ++i) {
    const SceneStep& s = steps[i];
    if (!Due(s, Cutscene::curFrame)) continue;
    if (s.act) {
      s.act(gEngine);
    } else {
      Say(s.line);
    }
  }
}

void Say(StoryLine id) {
  const StoryLineEntry& e = GetStoryLine(id);
  Cutscene::MWinSetDrawPos(EMan::GetScrollX() + e.dx, EMan::GetScrollY() + e.dy, e.w, e.h);
  Cutscene::MWin(e.text, Cutscene::infoFaceSet, IDLE, -1);
}

void CloseWindow(GameEngine*) { Cutscene::MWinClose(); }

void HoldWhile(bool waiting) {
  if (!waiting) {
    Cutscene::heldFrames = 0;
    return;
  }
  // kLongestHold is 10 * 1000 / 16 = 625, so the 626th waiting call in a row gives up.
  if (++Cutscene::heldFrames > kLongestHold) {
    ShowNotice(
        FormatText("%s: the scene waited %d seconds for something this level does not allow, "
                   "and goes on.",
                   gScene, kLongestHoldSeconds));
    Cutscene::heldFrames = 0;
    return;
  }
  --Cutscene::curFrame;
}
