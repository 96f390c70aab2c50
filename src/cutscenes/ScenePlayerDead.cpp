// SPDX-License-Identifier: GPL-3.0-or-later
// After a death: fade to black, then a fresh player at the level's entry point in the rebuilt
// level.

#include <string>

#include "cutscenes/Cutscene.h"
#include "cutscenes/SceneScript.h"
#include "cutscenes/Scenes.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "world/KLevel.h"
#include "world/Tile.h"

namespace {

constexpr int kLength = 110;
constexpr int kFade = 100;
constexpr float kNewPlayerX = 600, kNewPlayerY = 400;
constexpr int kRestartDirection = 5;

void Begin(GameEngine*) {
  Cutscene::FadeOut(kFade, kSceneBlack);
  Cutscene::maxFrames = kLength;
}

// A level with an exit fade armed keeps itself and only fades; the player is new either way.
void Restart(GameEngine* gEngine) {
  KLevel* level = KLevel::curLevel;
  if (!level) return;
  const std::string path = level->ReloadPath();

  Player* dead = EMan::GetPlayer();
  const bool hadBoots = dead && dead->bootsOn;
  auto* fresh = new Player(gEngine, kNewPlayerX, kNewPlayerY);
  if (!EMan::SwapAdd(0, fresh)) {
    delete fresh;
    return;
  }
  // The boots are won once a run; dying does not take them away.
  if (hadBoots) fresh->GiveBoots();
  fresh->MoveTo(static_cast<float>(KLevel::enterX), static_cast<float>(KLevel::enterY), 0);
  KLevel::SwitchLevel(path, kRestartDirection);

  if (!KLevel::curLevel) return;
  const int middle = KLevel::curLevel->w / 2 * kTileSize;
  fresh->pos = fresh->x < middle ? 1 : -1;
  EMan::MoveScrollTo(static_cast<float>(KLevel::enterScrollX), static_cast<float>(KLevel::enterScrollY));
}

const SceneStep kSteps[] = {
    At(0, Begin),
    At(99, Restart),
};

}  // namespace

void CutScene_PlayerDead(GameEngine* gEngine) { RunSteps(gEngine, "Bogrin's death", kSteps); }
