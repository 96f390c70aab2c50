#include "cutscenes/SceneScript.h"

#include "cutscenes/Cutscene.h"
#include "entities/EMan.h"

namespace {

bool Due(const SceneStep& s, int frame) {
  return frame >= s.first && frame <= s.last && (s.every <= 1 || frame % s.every == 0);
}

}  // namespace

void RunSteps(GameEngine* gEngine, const SceneStep* steps, size_t count) {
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
  if (waiting) --Cutscene::curFrame;
}
