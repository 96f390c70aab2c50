// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table of live entities (slot 0 is the player for the whole run) and the camera.
// The table owns what it holds: removing an entity destroys it.

#include <list>
#include <vector>

#include "entities/Entity.h"

class HealthManager;
class Player;

class EMan {
 public:
  static constexpr int kMaxEntities = 128;

  static BOOL lockedBorders;
  static HealthManager* bossHealth;
  static int bossHealthX, bossHealthY;
  static float ScrollX, ScrollY, tsVelX, tsVelY, tsDecelX, tsDecelY;
  static Entity* ent[kMaxEntities];
  static Entity* player2;
  static std::list<Entity*> globalEnts;
  static int EntNum;

  // --- the table ---
  // Appends nEnt. On a full table (or for null) nothing is stored and the result is FALSE:
  // the caller still owns nEnt and must delete it (or treat it as absent).
  static BOOL Add(Entity* nEnt);
  // Creates the entity a level file names at (sx, sy), snapped to the tile grid, and adds it
  // (EntityFactory.cpp). An unknown name is reported; FALSE when nothing was stored.
  static BOOL Add(GameEngine* gEngine, const char* name, int sx, int sy);
  // Replaces the entity in a used slot, destroying the old one. Returns FALSE and stores
  // nothing for a slot out of range or empty, or for null; the caller then still owns nEnt.
  static BOOL SwapAdd(int sP, Entity* nEnt);
  // Destroys the entity in slot rE (1 .. EntNum - 1) and closes the gap. Slot 0 stays.
  // True when an entity was removed.
  static bool Remove(int rE);
  static bool Remove(Entity* rEnt);
  // Destroys every entity but the player.
  static void Refresh(const char* levelName);
  static void StopAll();
  // Non-block entities first, then the block-like ones, each keeping its order.
  static void Sort();
  // Inline: every entity's collision pass walks the whole table.
  static Entity* Get(int n) { return n >= 0 && n < EntNum ? ent[n] : nullptr; }
  static int GetNum() { return EntNum; }
  static Entity* GetLast();
  static int FindNum(Entity* e);
  static Player* GetPlayer();
  static Entity* GetPlayer2();

  // The entity of the lowest slot whose type is T or derives from it.
  template <class T>
  static T* FindBody() {
    for (int i = 0; i < EntNum; ++i) {
      if (T* t = dynamic_cast<T*>(ent[i])) return t;
    }
    return nullptr;
  }

  // Draws a set; the player, if in it, is drawn last unless drawnPlayer.
  static void DrawEntitySet(const std::vector<Entity*>& eList, BOOL drawnPlayer);

  // --- entities that live across levels ---
  static BOOL AddGlobal(Entity* e);
  static void AddGlobals(const char* levelName);

  // --- other ---
  static float toTX(float tX);
  static float toTY(float tY);
  static void SetBossHealth(HealthManager* hm, int sx, int sy);
  static void SaveData();

  // --- camera (Camera.cpp) ---
  static int GetScrollX();
  static int GetScrollY();
  static void SetScrollY(float sy);
  // -1 keeps that axis; the camera stops either way.
  static void MoveScrollTo(float sScrollX, float sScrollY);
  // Asks the camera to move; a request never slows it, and near a level edge a faster one
  // is refused.
  static void Scroll(float xSpeed, float ySpeed);
  // Moves the camera one frame, lets its speed decay and keeps it inside the level.
  static void ScrollUpdate();
  // Starts the camera after the player when he leaves the box he may move in freely.
  static void FollowPlayer();

  // Empties the table and resets the camera and globals (end of run, tests).
  static void Clear();

 private:
  static void Destroy(Entity* e);
};
