// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/Villager.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "cutscenes/Cutscene.h"
#include "cutscenes/StoryLines.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "story/StoryState.h"

namespace {

constexpr int kDrawnSize = 2 * Villager::kCell;
constexpr int kBodyX = 32, kBodyY = 34, kBodyW = 62, kBodyH = 94;
constexpr int kMass = 25;
constexpr float kWalkSpeed = 2.0f;
constexpr float kJumpStrength = 8.0f;

// The villager who asks about Bogrin's feet counts the EyeBabies he has killed.
constexpr int kParentType = 10;
constexpr int kKillsToGrieve = 3;

struct IdleRow {
  int type;
  AnimationData idle;
};
// Each speaking type has a row of its own; the rest share row 0.
constexpr IdleRow kIdleRows[] = {
    {1, {0, 1, 65, 1}}, {2, {0, 1, 65, 2}}, {10, {0, 1, 65, 3}}, {20, {0, 1, 65, 4}},
    {3, {0, 1, 65, 5}}, {5, {0, 1, 65, 6}}, {6, {0, 5, 5, 7}},
};

constexpr AnimationData kSharedIdle = {0, 1, 65, 0};

const AnimationData& IdleOf(int type) {
  for (const IdleRow& row : kIdleRows) {
    if (row.type == type) return row.idle;
  }
  return kSharedIdle;
}

// Types that keep the facing they were given.
constexpr int kFixedFacing[] = {1, 3, 20};

enum class When { Always, NoBoots, Boots, BootsFewKills, BootsManyKills };
constexpr int kAnyPhase = -1;
constexpr int kSamePhase = -1;

struct Remark {
  int type;
  int phase;  // kAnyPhase for single remarks
  When when;
  StoryLine line;
  int delay;      // frames the finished line stays up
  int nextPhase;  // kSamePhase for single remarks
};

// The mother and child (type 1) and the two neighbours (type 3) speak in turn; after the
// neighbours' second line they have nothing more to say until he comes back. Once he has the
// boots the city burns, and those who drove him out beg for his help.
constexpr Remark kRemarks[] = {
    {0, kAnyPhase, When::NoBoots, StoryLine::VillagerGetOut, 200, kSamePhase},
    {0, kAnyPhase, When::Boots, StoryLine::VillagerSaveUs, 200, kSamePhase},
    {1, 0, When::Always, StoryLine::VillagerChildAsks, 40, 1},
    {1, 1, When::Always, StoryLine::VillagerMotherAnswers, 50, 2},
    {1, 2, When::Always, StoryLine::VillagerScared, 100, 0},
    {2, kAnyPhase, When::NoBoots, StoryLine::VillagerDopeyFeet, 200, kSamePhase},
    {2, kAnyPhase, When::Boots, StoryLine::VillagerMachineFears, 200, kSamePhase},
    {3, 0, When::Always, StoryLine::VillagerDropTacks, 40, 1},
    {3, 1, When::Always, StoryLine::VillagerStepOnThem, 100, 2},
    {4, kAnyPhase, When::NoBoots, StoryLine::VillagerRobotsAngry, 200, kSamePhase},
    {4, kAnyPhase, When::Boots, StoryLine::VillagerRobotsTurned, 200, kSamePhase},
    {5, kAnyPhase, When::NoBoots, StoryLine::VillagerLeaveCity, 200, kSamePhase},
    {5, kAnyPhase, When::Boots, StoryLine::VillagerSendAway, 200, kSamePhase},
    {kParentType, kAnyPhase, When::NoBoots, StoryLine::ParentMarvels, 200, kSamePhase},
    {kParentType, kAnyPhase, When::BootsManyKills, StoryLine::ParentGrieves, 200, kSamePhase},
    {kParentType, kAnyPhase, When::BootsFewKills, StoryLine::ParentForgives, 200, kSamePhase},
};

bool Holds(When when, const Player& player) {
  const bool boots = player.bootsOn != 0;
  const bool manyKills = Data::EyeBabyKills >= kKillsToGrieve;
  switch (when) {
    case When::Always: return true;
    case When::NoBoots: return !boots;
    case When::Boots: return boots;
    case When::BootsFewKills: return boots && !manyKills;
    case When::BootsManyKills: return boots && manyKills;
  }
  return false;
}

// Its place in the table, or -1.
int FindRemark(int type, int phase, const Player& player) {
  for (int i = 0; i < static_cast<int>(std::size(kRemarks)); ++i) {
    const Remark& r = kRemarks[i];
    if (r.type == type && (r.phase == kAnyPhase || r.phase == phase) && Holds(r.when, player)) return i;
  }
  return -1;
}

bool KeepsFacing(int type) {
  for (int t : kFixedFacing) {
    if (t == type) return true;
  }
  return false;
}

}  // namespace

BOOL Villager::talkBoxes = 1;
GImage* Villager::SpriteSheet = nullptr;

void Villager::InitData() { SpriteSheet = GImage::CreateNew(kSheetPath); }

int Villager::IdleRowOf(int type) { return IdleOf(type).layer; }

Villager::Villager(GameEngine* sEngine, float sx, float sy, int stype) {
  gEngine = sEngine;
  Init();
  sprite = new Sprite(sEngine, SpriteSheet, sx, sy, kCell, kCell, 0, 0);
  x = sx;
  y = sy;
  w = h = kDrawnSize;
  SetColBox(kBodyX, kBodyY, kBodyW, kBodyH);
  mass = kMass;
  alive = true;
  type = stype;
  sprite->CurLayer = stype;
  walkMaxVelX = kWalkSpeed;
  jumpStrength = kJumpStrength;
  holdJump = 0;
  MaxHP = HP = 1;
  phase = 0;
  aIdle = IdleOf(stype);
  SetAnimationData(&aWalk, 0, 0, 5, 1);
  SetAnimationData(&aDead, 0, 4, 6, 2);
  AttackType = ENEMY;
  HitType = NONE;
  canPush = 0;
  SetHitBox(kBodyX, kBodyY, kBodyW, kBodyH);
  SetAttBox(kBodyX, kBodyY, kBodyW, kBodyH);
  outRange = 1;
  aiWalkDir = -1;
  pos = -1;
  talkable = 1;
  CopyBoxValuesToData();
}

void Villager::HitTile(Tile* tile, DIRECTION direction) {
  if (direction == LEFT || direction == RIGHT) aiWalkDir = -aiWalkDir;
  Entity::HitTile(tile, direction);
}

void Villager::AI() {
  // Nobody to look at or talk to.
  if (!EMan::GetPlayer()) return;
  FacePlayer();
  if (!talkBoxes) return;

  const float dist = distToPlayer();
  // He has left only when he is that far along the street: a jump is no farewell.
  const float along = std::fabs(EMan::GetPlayer()->GetCenterX() - GetCenterX());
  if (dist < kTalkRange && outRange) {
    Speak();
    outRange = 0;
  } else if (along > kTalkRange) {
    outRange = 1;
    phase = 0;
  }
  // The next line of an exchange follows once the last one's window has shut.
  if (!outRange && !Cutscene::MWinOn && phase != 0) outRange = 1;
}

void Villager::FacePlayer() {
  if (KeepsFacing(type) || distToPlayer() <= kTurnRange) return;
  pos = EMan::GetPlayer()->x > x ? 1 : -1;
}

void Villager::Speak() {
  const int remark = FindRemark(type, phase, *EMan::GetPlayer());
  if (remark < 0) return;
  Say(remark);
  const Remark& r = kRemarks[remark];
  if (r.nextPhase != kSamePhase) phase = r.nextPhase;
}

// Beside the villager; the window keeps itself in view.
void Villager::Say(int remark) {
  const Remark& r = kRemarks[remark];
  const StoryLineEntry& line = GetStoryLine(r.line);
  Cutscene::MWinSetDrawPos(static_cast<int>(x) + line.dx, static_cast<int>(y) + line.dy, line.w, line.h);
  Cutscene::MWin(line.text, Cutscene::infoFaceSet, IDLE, r.delay);
  lastRemark = remark;
}

void Villager::OnTalk() {
  if (!talkBoxes || Cutscene::on || lastRemark < 0) return;
  // Still being said: it goes on rather than starting again.
  const char* text = StoryText(kRemarks[lastRemark].line);
  if (Cutscene::MWinOn && !Cutscene::MWinClosing && std::strcmp(Cutscene::MWinText, text) == 0) return;
  Say(lastRemark);
}
