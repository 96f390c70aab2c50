// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One trigger corner placed in a level file. Pairs of them (a start and a later end with
// the same number) become a trigger's rectangle.

using BOOL = int;

struct TriggerData {
  TriggerData(int sx, int sy, int snum, BOOL sstart) : x(sx), y(sy), num(snum), start(sstart) {}

  int x, y;  // world pixels, not snapped
  int num;
  BOOL start;
  BOOL used = 0;  // set once paired
};
