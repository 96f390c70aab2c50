// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/Input.h"

#include <string>

#include "cutscenes/Cutscene.h"
#include "engine/Controls.h"
#include "engine/GameEngine.h"
#include "entities/Creature.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "game/SceneSkip.h"
#include "game/TitleMenu.h"
#include "story/StoryState.h"
#include "world/KLevel.h"

namespace {

// Routes each frame's keys: an open menu takes them all, then a running scene, and otherwise they
// move the players. The message window is served before the scene check and does not end the pass.
// A restart requested elsewhere waits in a flag for the next call.
constexpr int kKeyK = 'K';

constexpr int kAnyDirection = 5;

}  // namespace

BOOL talkDel = 0;

namespace {
bool restartRequested = false;
}  // namespace

void RequestLevelRestart() { restartRequested = true; }

void HandleCompanionMenuKeys(GameEngine*) {}

void HandleKeys(GameEngine* gEngine) {
  // Only where K itself would act.
  const bool restart = restartRequested;
  // Cleared ahead of the early returns, so a request that meets the menu or a scene is dropped,
  // not kept for later.
  restartRequested = false;
  if (Data::menuOn) {
    HandleMenuKeys(gEngine);
    return;
  }
  SkipSceneOnPress(gEngine);
  if (Cutscene::MWinOn) HandleMWinKeys(gEngine);
  if (Cutscene::on) {
    HandleCutsceneKeys(gEngine);
    return;
  }

  Player* player = EMan::GetPlayer();
  if (player) {
    if (HKActivateRight()) player->Walk(1, false, 0.0f);
    if (HKActivateLeft()) player->Walk(-1, false, 0.0f);
    if (HKActivateUp() && !talkDel) {
      player->Talk();
      talkDel = 1;
    }
    // Scene frames return before this, so Up still held when a scene ends does not talk again.
    if (!HKActivateUp()) talkDel = 0;
    if (HKActivateJumpKey()) player->Jump(false);
  }

  // Held, it reloads the level on every frame.
  if ((gEngine->keys[kKeyK] || restart) && KLevel::curLevel) {
    KLevel::SwitchLevel(KLevel::curLevel->ReloadPath(), kAnyDirection);
  }

  // The cast gives null for a missing second player as well as for one that is no Creature.
  if (auto* second = dynamic_cast<Creature*>(EMan::GetPlayer2())) {
    if (HKActivateP2Left()) second->Walk(-1, false, 0.0f);
    if (HKActivateP2Right()) second->Walk(1, false, 0.0f);
    if (HKActivateP2Key1()) second->Jump(false);
  }
}
