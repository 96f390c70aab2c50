// SPDX-License-Identifier: GPL-3.0-or-later
#include "hud/HealthManager.h"

#include <algorithm>

#include "engine/GameEngine.h"
#include "graphics/Sprite.h"

// Keeps a row of fruit whose summed HP is the bar's health, and draws it over the vine. Slot i of
// healthSlot and sprite i belong together, so a change of fruit must also switch its sprite.
// AddHealth and TakeDamage change HP and start animations; Draw moves those on, returns living
// fruit to their still look and drops dead ones once their animation ends.
GImage* HealthManager::bitVine = nullptr;

namespace {

// The look of a fruit by its damage, held still.
void ShowState(Sprite* s, const HealthObject& h) {
  s->SetAnimationOff();
  s->CurLayer = h.StateRow();
  s->CurFrame = h.StateFrame();
}

// Also stops a running animation, through ShowState, so Play has to come after it.
void SwitchTo(Sprite* s, const HealthObject& h) {
  s->LoadImageA(h.image, h.framew, h.frameh, 0, 0);
  ShowState(s, h);
}

void Play(Sprite* s, int lastFrame, int row) {
  AnimationData a;
  SetAnimationData(&a, 0, lastFrame, HealthManager::kAnimationDelay, row);
  s->PlayAnimation(&a);
}

}  // namespace

HealthManager::HealthManager(int size, HEALTH_OBJECT_TYPE ht, HEALTH_OBJECT_TYPE sheader, int sheadOffset,
                             HEALTH_OBJECT_TYPE sfooter, int sfootOffset)
    : count(std::max(size, 0)),
      bkg(std::make_unique<Sprite>(GameEngine::gEngine, bitVine, 1.0f, 1.0f, 0, 0, 0, 0)),
      footOffSet(sfootOffset),
      headOffSet(sheadOffset),
      header(std::make_unique<HealthObject>(sheader)),
      footer(std::make_unique<HealthObject>(sfooter)) {
  for (int i = 0; i < count; ++i) {
    healthSlot.push_back(std::make_unique<HealthObject>(ht));
    auto s = std::make_unique<Sprite>(GameEngine::gEngine, HealthObject::ImageSheet, 1.0f, 1.0f,
                                      HealthObject::kCellSize, HealthObject::kCellSize, 0, 0);
    SwitchTo(s.get(), *healthSlot.back());
    sprite.push_back(std::move(s));
  }
}

HealthManager::~HealthManager() = default;

void HealthManager::AddHealth(HealthObject* h) {
  // Owned from here on, so a refused fruit is freed on return.
  std::unique_ptr<HealthObject> offered(h);
  if (!offered || count == 0) return;
  int weakest = 0;
  for (int i = 1; i < count; ++i) {
    // Strictly less, so among equally weak slots the frontmost is taken.
    if (healthSlot[i]->HP < healthSlot[weakest]->HP) weakest = i;
  }
  if (healthSlot[weakest]->HP >= offered->HP) return;
  healthSlot[weakest] = std::move(offered);
  const HealthObject& fruit = *healthSlot[weakest];
  Sprite* s = sprite[weakest].get();
  SwitchTo(s, fruit);
  Play(s, fruit.growFrameNum, fruit.GrowRow());
}

void HealthManager::TakeDamage(int damage) {
  if (damage <= 0) return;
  for (int i = count - 1; i >= 0; --i) {
    HealthObject& fruit = *healthSlot[i];
    if (fruit.HP <= 0) continue;
    fruit.HP -= damage;
    if (fruit.HP > 0) return;
    Play(sprite[i].get(), fruit.dieFrameNum, fruit.DieRow());
    if (fruit.HP == 0) return;
    // HP is negative here by the damage left over. With fruit of 3 and 2 HP, damage 4 takes the
    // rear one to -2; it is set to 0 and the remaining 2 leave the front one at 1.
    damage = -fruit.HP;
    fruit.HP = 0;
  }
}

int HealthManager::GetHealthCount() const {
  int sum = 0;
  for (const auto& fruit : healthSlot) sum += fruit->HP;
  return sum;
}

void HealthManager::Draw(int x, int y) {
  // Picture pixels are drawn two screen pixels wide.
  constexpr int kScale = 2;
  if (bitVine) {
    // Reloaded on each call because bkg may still hold the header or footer picture from the last
    // drawing.
    bkg->LoadImageA(bitVine, 0, 0, 0, 0);
    bkg->x = static_cast<float>(x);
    bkg->y = static_cast<float>(y);
    bkg->Update();
  }
  auto drawDecoration = [&](const HealthObject& d, int dx, int dy) {
    if (d.IsNothing()) return;
    SwitchTo(bkg.get(), d);
    bkg->x = static_cast<float>(dx);
    bkg->y = static_cast<float>(dy);
    bkg->Update();
  };
  drawDecoration(*header, x, y + headOffSet);

  for (int i = 0; i < count; ++i) {
    const HealthObject& fruit = *healthSlot[i];
    Sprite* s = sprite[i].get();
    // A dead fruit shows its die animation to the end, then vanishes.
    if (fruit.HP <= 0 && !s->AnimationOn) continue;
    // A dying fruit is still drawn in this call; with its animation off, the check above skips it
    // from the next call on.
    if (s->isAnimationFinishedNext()) s->SetAnimationOff();
    if (fruit.HP > 0 && !s->AnimationOn) ShowState(s, fruit);
    // Slot offsets are in picture pixels and doubled: slot 2 starts at 2 * (39 + 19 * 2) = 154
    // screen pixels from x, less twice the fruit's own offX.
    s->x = static_cast<float>(x + kScale * (startPosX + objectW * i) - kScale * fruit.offX);
    s->y = static_cast<float>(y + kScale * startPosY - kScale * fruit.offY);
    s->Update();
  }

  // Drawn last, so it lies over the fruit where they overlap. Its distance grows with the slots,
  // living or dead: three slots put it 2 * 4 = 8 footer widths from x, plus footOffSet.
  drawDecoration(*footer, x + kScale * footer->framew * (count + 1) + footOffSet, y);
}
