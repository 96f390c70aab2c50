// SPDX-License-Identifier: GPL-3.0-or-later
#include "entities/EMan.h"

#include <cstring>
#include <typeinfo>
#include <vector>

#include "engine/Notice.h"
#include "entities/Player.h"
#include "world/Tile.h"

// Holds the live entities in one static array, packed from slot 0 up to EntNum, together with the
// camera and boss health values. Add appends at the end, while SwapAdd and Remove change the table
// first and then hand the old entity to Destroy, which clears references to it and deletes it.
// Remove refuses slot 0, so the player survives Refresh and only Clear empties that slot by
// deletion. Pointers kept elsewhere dangle after a removal.
BOOL EMan::lockedBorders = 0;
HealthManager* EMan::bossHealth = nullptr;
int EMan::bossHealthX = 0;
int EMan::bossHealthY = 0;
float EMan::ScrollX = 0;
float EMan::ScrollY = 0;
float EMan::tsVelX = 0;
float EMan::tsVelY = 0;
float EMan::tsDecelX = 0.25f;
float EMan::tsDecelY = 0.25f;
Entity* EMan::ent[EMan::kMaxEntities] = {};
Entity* EMan::player2 = nullptr;
std::list<Entity*> EMan::globalEnts;
int EMan::EntNum = 0;

// Nothing may keep pointing at an entity once it is gone: the touch and the blocks
// remembered from the previous frame are read again before the next update.
void EMan::Destroy(Entity* e) {
  if (!e) return;
  for (int i = 0; i < EntNum; ++i) {
    if (!ent[i]) continue;
    if (ent[i]->collisionEnt == e) ent[i]->collisionEnt = nullptr;
    ent[i]->bList.remove(e);
  }
  if (player2 == e) player2 = nullptr;
  globalEnts.remove(e);
  delete e;
}

// A null slot would be dereferenced by every walk over the table.
BOOL EMan::Add(Entity* nEnt) {
  if (!nEnt || EntNum >= kMaxEntities) return 0;
  ent[EntNum] = nEnt;
  EntNum += 1;
  return 1;
}

BOOL EMan::SwapAdd(int sP, Entity* nEnt) {
  if (!nEnt || sP < 0 || sP >= EntNum || !ent[sP]) return 0;
  Entity* old = ent[sP];
  // The new entity is in its slot before Destroy walks the table, so any reference it holds to the
  // old one is cleared too.
  ent[sP] = nEnt;
  Destroy(old);
  return 1;
}

bool EMan::Remove(int rE) {
  if (rE < 1 || rE >= EntNum) return false;
  Entity* gone = ent[rE];
  // Later entities move down one slot and keep their order: removing slot 1 of 4 moves slots 2 and
  // 3 to 1 and 2, and slot 3 becomes null. A forward loop that removes must look at the same index
  // again.
  for (int i = rE; i < EntNum - 1; ++i) ent[i] = ent[i + 1];
  EntNum -= 1;
  ent[EntNum] = nullptr;
  Destroy(gone);
  return true;
}

bool EMan::Remove(Entity* rEnt) {
  if (!rEnt) return false;
  for (int i = 1; i < EntNum; ++i) {
    if (ent[i] == rEnt) return Remove(i);
  }
  return false;
}

// The level name is ignored. Removing from the end means nothing has to be shifted.
void EMan::Refresh(const char*) {
  if (EntNum <= 0) return;
  while (EntNum > 1) Remove(EntNum - 1);
}

void EMan::StopAll() {
  for (int i = 0; i < EntNum; ++i) {
    if (!ent[i]) continue;
    ent[i]->velX = 0;
    ent[i]->velY = 0;
  }
}

void EMan::Sort() {
  std::vector<Entity*> others, blocks;
  for (int i = 1; i < EntNum; ++i) {
    if (ent[i] && ent[i]->BlockLike) {
      blocks.push_back(ent[i]);
    } else {
      others.push_back(ent[i]);
    }
  }
  // Slot 0 is never collected, so refilling starts at 1. With block A, enemy B, block C, enemy D
  // in slots 1 to 4, the result is B, D, A, C.
  int slot = 1;
  for (Entity* e : others) ent[slot++] = e;
  for (Entity* e : blocks) ent[slot++] = e;
}

Entity* EMan::GetLast() { return EntNum > 0 ? ent[EntNum - 1] : nullptr; }

int EMan::FindNum(Entity* e) {
  if (!e) return -1;
  for (int i = 0; i < EntNum; ++i) {
    if (ent[i] == e) return i;
  }
  return -1;
}

Player* EMan::GetPlayer() {
  if (EntNum <= 0 || !ent[0]) return nullptr;
  // Asked many times a frame; the exact type is the quick answer, a derived one the general.
  if (typeid(*ent[0]) == typeid(Player)) return static_cast<Player*>(ent[0]);
  return dynamic_cast<Player*>(ent[0]);
}

Entity* EMan::GetPlayer2() { return player2; }

void EMan::DrawEntitySet(const std::vector<Entity*>& eList, BOOL drawnPlayer) {
  Entity* player = GetPlayer();
  float sx = static_cast<float>(GetScrollX());
  float sy = static_cast<float>(GetScrollY());
  bool holdsPlayer = false;
  for (Entity* e : eList) {
    if (!e) continue;
    if (player && e == player) {
      holdsPlayer = true;
      continue;
    }
    e->Draw(sx, sy);
  }
  if (holdsPlayer && !drawnPlayer) player->Draw(sx, sy);
}

BOOL EMan::AddGlobal(Entity* e) {
  if (!e || listContains(globalEnts, e)) return 0;
  e->global = 1;
  return Add(e);
}

void EMan::AddGlobals(const char* levelName) {
  const char* name = levelName ? levelName : "";
  for (auto it = globalEnts.begin(); it != globalEnts.end();) {
    Entity* e = *it;
    // An entry whose global flag was cleared leaves the list but is not deleted here. erase
    // already returns the next entry, hence the continue.
    if (!e->global) {
      it = globalEnts.erase(it);
      continue;
    }
    if (std::strcmp(e->global_loc, name) == 0) Add(e);
    ++it;
  }
}

float EMan::toTX(float tX) { return tX * kTileSize; }

float EMan::toTY(float tY) { return tY * kTileSize; }

void EMan::SetBossHealth(HealthManager* hm, int sx, int sy) {
  bossHealth = hm;
  bossHealthX = sx;
  bossHealthY = sy;
}

void EMan::SaveData() { ShowNotice("SAVE GAME!"); }

void EMan::Clear() {
  while (EntNum > 1) Remove(EntNum - 1);
  // Slot 0 needs its own path because Remove refuses it. The table already reads as empty while
  // the destructor runs.
  if (EntNum == 1) {
    Entity* first = ent[0];
    ent[0] = nullptr;
    EntNum = 0;
    delete first;
  }
  player2 = nullptr;
  globalEnts.clear();
  bossHealth = nullptr;
  bossHealthX = bossHealthY = 0;
  lockedBorders = 0;
  ScrollX = ScrollY = tsVelX = tsVelY = 0;
  tsDecelX = tsDecelY = 0.25f;
}
