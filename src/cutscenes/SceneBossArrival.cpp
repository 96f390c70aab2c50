// SPDX-License-Identifier: GPL-3.0-or-later
// The boss drops into its level: the player steps back, the machine lands with a shake and
// speaks. Runs every time the level is built.

#include "cutscenes/Cutscene.h"
#include "cutscenes/SceneScript.h"
#include "cutscenes/Scenes.h"
#include "enemies/GrapeMasher.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "entities/Player.h"

namespace {

using L = StoryLine;

constexpr int gD = 50;  // the boss appears here; the rest of the scene counts from it
constexpr float kStepBackToX = 26 * 64;
constexpr float kBossX = 29 * 64, kBossY = -300;  // above the top of the screen

GrapeMasher* gM = nullptr;

void Begin(GameEngine*) {
  Cutscene::maxFrames = gD + 100;
  gM = nullptr;
}

void StepBack(GameEngine*) {
  Player* p = EMan::GetPlayer();
  const bool far = p && p->x > kStepBackToX;
  if (far) p->Walk(-1, 0, 0.0f);
  HoldWhile(far);
}

void DropIn(GameEngine* gEngine) {
  gM = new GrapeMasher(gEngine, kBossX, kBossY);
  if (EMan::Add(gM)) return;
  delete gM;  // no room: the scene goes on without a boss
  gM = nullptr;
}

void AwaitLanding(GameEngine*) { HoldWhile(gM && !gM->grounded); }

void Landed(GameEngine* gEngine) {
  if (Player* p = EMan::GetPlayer()) p->pos = 1;
  gEngine->Shake(0, 5, 5, 10);
}

const SceneStep kSteps[] = {
    At(0, Begin),       At(1, StepBack),
    At(gD, DropIn),     At(gD + 1, AwaitLanding),
    At(gD + 2, Landed), Line(gD + 25, L::BossOwnsCity),
    Close(gD + 26),     Line(gD + 50, L::BossPrepareToDie),
    Close(gD + 51),
};

}  // namespace

void CutScene_GrapeRuzi(GameEngine* gEngine) { RunSteps(gEngine, "The boss's arrival", kSteps); }
