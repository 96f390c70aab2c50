// SPDX-License-Identifier: GPL-3.0-or-later
// The lake: Bogrin walks to the water, a villager finds him, and the legendary boots rise
// from the lake and float to him. Plays once a run.

#include "cutscenes/Cutscene.h"
#include "cutscenes/SceneScript.h"
#include "cutscenes/Scenes.h"
#include "enemies/Villager.h"
#include "entities/BackEnt.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "story/StoryState.h"
#include "world/KLevel.h"

namespace {

using L = StoryLine;

constexpr int kLength = 500;
constexpr float kShoreX = 56 * 64 - 32;        // where he stops walking
constexpr int kShoreViewX = 56 * 64 - 1 * 64;  // the camera follows him this far
constexpr int kLakeViewX = 56 * 64 - 2 * 64;   // then glides on to here
constexpr float kVillagerX = 52 * 64, kVillagerY = 5 * 64;
constexpr int kVillagerType = 20;
constexpr int kVillagerViewX = 52 * 64;
constexpr float kBootsX = 60 * 64, kBootsY = 11 * 64;
constexpr float kBootsTurnY = 8 * 64;  // he turns to them once they are this high
constexpr float kBootsTopY = 5 * 64;
constexpr float kBootsGlide = 2;
constexpr float kOutOfSight = 99999;
constexpr int kSlowTyping = 5;
constexpr const char* kBootsPicture = "data/backent/boot.png";
constexpr const char* kBrokenCity = "LevelBroken.ckl";

Villager* dVil = nullptr;
BackEnt* boot = nullptr;
bool bootsMade = false;

void Begin(GameEngine*) {
  Cutscene::maxFrames = kLength;
  dVil = nullptr;
  boot = nullptr;
  bootsMade = false;
}

// Keys do not steer him here: the scene walks him, whatever is held.
void WalkToShore(GameEngine*) {
  Player* p = EMan::GetPlayer();
  if (!p) return;
  if (EMan::GetScrollX() < kShoreViewX) EMan::Scroll(p->velX + 1.0f, 0.0f);
  const bool walking = p->x < kShoreX;
  if (walking) p->Walk(1, 0, 0.0f);
  HoldWhile(walking);
}

void LookOverLake(GameEngine*) {
  const bool moving = EMan::GetScrollX() < kLakeViewX;
  if (moving) EMan::Scroll(1.0f, 0.0f);
  HoldWhile(moving);
}

void SlowVoice(GameEngine*) {
  Cutscene::MWinWriteDelayMax = kSlowTyping;
  Say(L::LakeVoice);
}

void TurnToVoice(GameEngine*) {
  Cutscene::MWinClose();
  if (Player* p = EMan::GetPlayer()) p->pos = -1;
}

void VillagerComes(GameEngine* gEngine) {
  dVil = new Villager(gEngine, kVillagerX, kVillagerY, kVillagerType);
  dVil->pos = 1;
  if (EMan::Add(dVil)) return;
  delete dVil;
  dVil = nullptr;
}

void LookAtVillager(GameEngine*) {
  const bool moving = EMan::GetScrollX() > kVillagerViewX;
  if (moving) EMan::Scroll(-2.0f, 0.0f);
  HoldWhile(moving);
}

// This frame runs again and again while the last window shuts: the boots come once.
void BootsAppear(GameEngine* gEngine) {
  if (bootsMade) return;
  bootsMade = true;
  boot = new BackEnt(gEngine, GImage::CreateNew(kBootsPicture), kBootsX, kBootsY, 0, 0);
  boot->ignoreSolids = 1;
  if (EMan::Add(boot)) return;
  delete boot;
  boot = nullptr;
}

void BootsRise(GameEngine*) {
  if (!boot) return;
  Player* p = EMan::GetPlayer();
  if (p && boot->y < kBootsTurnY) p->pos = 1;
  const bool rising = boot->y > kBootsTopY;
  if (rising) boot->y -= 1.0f;
  HoldWhile(rising);
}

void BootsGlide(GameEngine*) {
  Player* p = EMan::GetPlayer();
  if (!boot || !p) return;
  const bool gliding = boot->x > p->GetCenterX();
  if (gliding) boot->x -= kBootsGlide;
  HoldWhile(gliding);
}

void BootsTaken(GameEngine*) {
  Cutscene::MWinWriteDelayMax = kMWinNormalTyping;
  if (boot) boot->y = kOutOfSight;  // the entity stays in the table
}

// A player who died during the scene stays dead: his death scene follows this one.
void Rewarded(GameEngine*) {
  if (KLevel::curLevel) KLevel::curLevel->WestLevel = kBrokenCity;
  Player* p = EMan::GetPlayer();
  if (!p) return;
  if (p->HP >= 1) p->HP = p->MaxHP;
  p->GiveBoots();
}

const SceneStep kSteps[] = {
    At(0, Begin),
    At(1, WalkToShore),
    At(2, LookOverLake),
    Line(121, L::LakeRain),
    Close(122),
    At(150, SlowVoice),
    At(151, TurnToVoice),
    At(153, VillagerComes),
    At(155, LookAtVillager),
    Line(220, L::LakeRobotsCrazy),
    Line(221, L::LakeDoSomething),
    Close(223),
    At(224, BootsAppear),
    At(260, BootsRise),
    Line(300, L::LakeLegendary),
    Line(301, L::LakeWorthyFew),
    Line(302, L::LakeTakeThem),
    Line(303, L::LakeMashThem),
    Close(304),
    At(350, BootsGlide),
    At(351, BootsTaken),
    At(400, Rewarded),
};

}  // namespace

void CutScene_Lake(GameEngine* gEngine) { RunSteps(gEngine, "The lake", kSteps); }

int Trigger_Lake(GameEngine* gEngine) {
  if (!Data::lakeScene) {
    Data::lakeScene = 1;
    Cutscene::StartScene(gEngine, CutScene_Lake);
  }
  return 0;
}
