// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A rectangular field (a wind, a current) that pushes every entity inside it one way, with
// a strength falling linearly from full at one edge to nothing at the opposite one. The
// corner given to the constructor is the full-strength corner, whatever the signs of the
// size.

#include <list>

class Entity;

using BOOL = int;

class WorldForce {
 public:
  WorldForce(int sx, int sy, int sw, int sh, float sforce, double sdir, BOOL srepeat);
  ~WorldForce();
  WorldForce(const WorldForce&) = delete;
  WorldForce& operator=(const WorldForce&) = delete;

  float x = 0, y = 0;
  int w = 0, h = 0;               // never negative
  BOOL repeat = 0;                // FALSE: acts on one frame, then goes
  BOOL reverseX = 0;              // full strength at the right edge
  BOOL reverseY = 0;              // full strength at the bottom edge
  std::list<Entity*> ignoreList;  // never pushed; not owned
  float force = 0;
  double dir = 0;  // radians, y downwards

  float GetForce() { return force; }
  float GetDirection() { return static_cast<float>(dir); }
  void AddIgnore(Entity* ent);

  // The live forces, owned, in the order they act.
  static std::list<WorldForce*> forces;

  // The list takes the force over (null is ignored).
  static void Add(WorldForce* f);
  // One frame of every force over the entity table. A force of no width or height pushes
  // nothing.
  static void Update();
  static void CleanUp();
};
