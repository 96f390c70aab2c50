// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Trigger.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Notice.h"
#include "entities/EMan.h"
#include "world/LevelFile.h"

std::list<Trigger*> Trigger::man;

namespace {
// The end placement's whole tile cell lies inside the rectangle.
constexpr int kCornerCell = 64;
// A level pairs at most as many corner records as its file may hold; the rest are left out,
// with a notice.
constexpr size_t kMaxCorners = kMaxTriggerRecords;
// Counts the clean-ups, so an action that rebuilds the level ends the walk over the old list.
unsigned generation = 0;
}  // namespace

Trigger::Trigger(int sx, int sy, int sw, int sh, Action sActivate)
    : x(sx), y(sy), w(sw), h(sh), Activate(sActivate) {}

Trigger::Trigger(int sx, int sy, int sw, int sh, int slnum)
    : x(sx), y(sy), w(sw), h(sh), lNum(slnum), Activate(DefaultTrigger) {}

void Trigger::InitData() { CleanUp(); }

int Trigger::DefaultTrigger(GameEngine*) {
  ShowNotice("Default Trigger Called!");
  return 0;
}

void Trigger::InterpretTriggerData(std::vector<TriggerData> dataList) {
  if (dataList.size() > kMaxCorners) {
    ShowNotice(FormatText("More than %zu trigger corners in a level: only the first %zu are used",
                          kMaxCorners, kMaxCorners));
    dataList.erase(dataList.begin() + kMaxCorners, dataList.end());
  }
  for (size_t i = 0; i < dataList.size(); ++i) {
    TriggerData& s = dataList[i];
    if (!s.start || s.used) continue;
    for (size_t j = i + 1; j < dataList.size(); ++j) {
      TriggerData& e = dataList[j];
      if (e.start || e.used || e.num != s.num) continue;
      // An end corner left of or above its start still spans both corners' cells.
      int left = std::min(s.x, e.x);
      int top = std::min(s.y, e.y);
      int w = std::abs(e.x - s.x) + kCornerCell;
      int h = std::abs(e.y - s.y) + kCornerCell;
      man.push_front(new Trigger(left, top, w, h, s.num));
      s.used = 1;
      e.used = 1;
    }
  }
}

void Trigger::TriggerUpdate(GameEngine* gEngine) {
  Entity* player = EMan::Get(0);
  if (!player) return;
  for (Trigger* t : man) {
    if (!t->on) continue;
    if (!player->boxCollide(static_cast<float>(t->x), static_cast<float>(t->y), static_cast<float>(t->w),
                            static_cast<float>(t->h)))
      continue;
    // Off first: an action may start a scene that looks at the triggers again.
    t->on = 0;
    unsigned before = generation;
    if (t->Activate) t->Activate(gEngine);
    if (generation != before) return;
  }
}

void Trigger::SetTriggers(int sLNum, Action sActivate) {
  for (Trigger* t : man) {
    if (t->lNum == sLNum) t->Activate = sActivate;
  }
}

void Trigger::CleanUp() {
  for (Trigger* t : man) delete t;
  man.clear();
  ++generation;
}
