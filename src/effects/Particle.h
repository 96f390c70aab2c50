// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One short-lived particle: moves by its velocity and acceleration and dies when it grows
// old or enters a tile that a point on its top row cannot pass.

using BOOL = int;

class GameEngine;
class TileMap;

class Particle {
 public:
  GameEngine* gEngine = nullptr;
  float x = 0, y = 0;
  float velX = 0, velY = 0;
  float accX = 0, accY = 0;
  int age = 0;
  int maxAge = 0;
  float size = 0;
  BOOL fade = 0;

  Particle() = default;
  virtual ~Particle() = default;
  Particle(const Particle&) = delete;
  Particle& operator=(const Particle&) = delete;

  virtual void Init();
  virtual void Update(float ScrollX, float ScrollY, TileMap* tMap);
  virtual void Draw(float ScrollX, float ScrollY) = 0;
  virtual void Terminate() {}

  void SetVel(float sVelX, float sVelY);
  void SetAcc(float sAccX, float sAccY);

  bool IsDead() const { return age >= maxAge; }

 protected:
  // Opacity for the age: fades from 1 to 0 over the life when fade is on. A lifetime of 0
  // becomes 1 here rather than divide by it.
  float Alpha();
};
