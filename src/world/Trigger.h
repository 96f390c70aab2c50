// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Invisible rectangles of a level that run an action once, the first time the player
// touches them. A level file marks one by a start corner and a later end corner sharing a
// number; the level's set-up binds an action to that number.

#include <list>
#include <vector>

#include "world/TriggerData.h"

class GameEngine;

using BOOL = int;

class Trigger {
 public:
  // A trigger action; its result is not used.
  using Action = int (*)(GameEngine*);

  Trigger(int sx, int sy, int sw, int sh, Action sActivate);
  // A numbered trigger with the default action, as the level loader builds them.
  Trigger(int sx, int sy, int sw, int sh, int slnum);

  int x = 0, y = 0, w = 0, h = 0;
  BOOL on = 1;  // TRUE until it has fired
  int lNum = 0;
  Action Activate = nullptr;

  // The current level's triggers, owned; the newest first.
  static std::list<Trigger*> man;

  // Empties the list (game start).
  static void InitData();
  // The action of a trigger nothing was bound to: a warning.
  static int DefaultTrigger(GameEngine* gEngine);
  // Pairs each start record with every later unpaired end record of its number, one
  // trigger per pair; records left unpaired make nothing. Only the first kMaxTriggerRecords
  // (what a level file may hold) count.
  static void InterpretTriggerData(std::vector<TriggerData> dataList);
  // Fires each trigger the player's collision box overlaps, once.
  static void TriggerUpdate(GameEngine* gEngine);
  // Binds sActivate to every trigger numbered sLNum.
  static void SetTriggers(int sLNum, Action sActivate);
  // Destroys every trigger (level teardown).
  static void CleanUp();
};
