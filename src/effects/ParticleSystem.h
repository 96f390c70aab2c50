// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An emitter: either keeps up to maxParticles alive, adding one per frame, or bursts its
// whole maximum at once. Every randomised value is base + GameRandom() % (range + 1); for
// velocities and accelerations the random part is in hundredths.

#include <list>

using BOOL = int;

class GameEngine;
class Particle;
class TileMap;

class ParticleSystem {
 public:
  GameEngine* gEngine = nullptr;
  float x = 0, y = 0;
  int xRange = 0, yRange = 0;
  BOOL on = 0;
  BOOL fade = 0;
  int size = 0, sizeRange = 0;
  int maxAge = 0, maxAgeRange = 0;
  int maxParticles = 0;
  float iVelX = 0;
  int iVelXrange = 0;
  float iVelY = 0;
  int iVelYrange = 0;
  float iAccX = 0;
  int iAccXrange = 0;
  float iAccY = 0;
  int iAccYrange = 0;
  std::list<Particle*> pList;  // owned, newest first
  // A particle born with a solid tile above it in its column never starts (rain under a roof).
  BOOL roofsShelter = 0;

  ParticleSystem() = default;
  virtual ~ParticleSystem();
  ParticleSystem(const ParticleSystem&) = delete;
  ParticleSystem& operator=(const ParticleSystem&) = delete;

  void Init(GameEngine* sEngine, int sx, int sy, int sMax, int ssize, int sage);
  void SetVelocity(float sVelX, int sVelXrange, float sVelY, int sVelYrange);
  void SetAcceleration(float sAccX, int sAccXrange, float sAccY, int sAccYrange);
  void SetPosition(int sx, int sxr, int sy, int syr);
  void SetAge(int sa, int sar);
  void SetSize(int ss, int ssr);
  void SetMax(int sm);
  void SetFadeOn();
  void SetFadeOff();
  void Start(BOOL onceOnly);
  void StartOnce();
  void Toggle();
  void SetOff();
  void Move(float sx, float sy);
  void Update(float ScrollX, float ScrollY, TileMap* tMap);
  void Draw(float ScrollX, float ScrollY);

 protected:
  virtual void CreateNew() {}

  // base + GameRandom() % (range + 1), a range of -1 counting (and stored back) as 0.
  static int RandomInt(int base, int& range);
  // base + (GameRandom() % (range + 1)) / 100, the same rule for the range.
  static float RandomHundredths(float base, int& range);
  // Sets the velocity, acceleration and fade of a particle just made.
  void SetMotion(Particle* p);

 private:
  void DeleteAll();
};
