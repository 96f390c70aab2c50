// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects/ParticleSystem.h"

#include "effects/Particle.h"
#include "engine/GameRandom.h"
#include "world/TileMap.h"

namespace {

// Keeps a list of particles that it owns, adds to it through the CreateNew of a derived class, and
// moves, draws and deletes its members. Setters only store ranges, which are read when a particle
// is made, so a change leaves living particles alone. With roofsShelter on, UnderRoof checks a
// newborn's column from its own tile up to row 0, and one impassable tile is enough to end it.
bool UnderRoof(TileMap* tMap, const Particle& p) {
  if (!tMap || p.y < 0 || p.x < 0) return false;
  const float column = p.x / kTileSize;
  for (int row = static_cast<int>(p.y / kTileSize); row >= 0; --row) {
    if (!tMap->GetTile(column, static_cast<float>(row))->IsPassable(0, 0)) return true;
  }
  return false;
}

// Velocity and acceleration ranges count in hundredths of a pixel.
constexpr float kHundredths = 100.0f;
}  // namespace

ParticleSystem::~ParticleSystem() { DeleteAll(); }

void ParticleSystem::DeleteAll() {
  for (Particle* p : pList) delete p;
  pList.clear();
}

void ParticleSystem::Init(GameEngine* sEngine, int sx, int sy, int sMax, int ssize, int sage) {
  gEngine = sEngine;
  x = static_cast<float>(sx);
  y = static_cast<float>(sy);
  maxParticles = sMax;
  size = ssize;
  maxAge = sage;
  xRange = yRange = sizeRange = maxAgeRange = 0;
  iVelX = iVelY = iAccX = iAccY = 0;
  iVelXrange = iVelYrange = iAccXrange = iAccYrange = 0;
  fade = 0;
  on = 0;
  // Particles from an earlier use go too, so Init can restart an emitter.
  DeleteAll();
}

void ParticleSystem::SetVelocity(float sVelX, int sVelXrange, float sVelY, int sVelYrange) {
  iVelX = sVelX;
  iVelXrange = sVelXrange;
  iVelY = sVelY;
  iVelYrange = sVelYrange;
}

void ParticleSystem::SetAcceleration(float sAccX, int sAccXrange, float sAccY, int sAccYrange) {
  iAccX = sAccX;
  iAccXrange = sAccXrange;
  iAccY = sAccY;
  iAccYrange = sAccYrange;
}

void ParticleSystem::SetPosition(int sx, int sxr, int sy, int syr) {
  x = static_cast<float>(sx);
  xRange = sxr;
  y = static_cast<float>(sy);
  yRange = syr;
}

void ParticleSystem::SetAge(int sa, int sar) {
  maxAge = sa;
  maxAgeRange = sar;
}

void ParticleSystem::SetSize(int ss, int ssr) {
  size = ss;
  sizeRange = ssr;
}

void ParticleSystem::SetMax(int sm) { maxParticles = sm; }

void ParticleSystem::SetFadeOn() { fade = 1; }

void ParticleSystem::SetFadeOff() { fade = 0; }

void ParticleSystem::Start(BOOL onceOnly) {
  if (onceOnly) {
    // A burst replaces the living particles, so the total stays at maxParticles.
    DeleteAll();
    for (int i = 0; i < maxParticles; ++i) CreateNew();
  }
  // A burst leaves the emitter off, so its particles die without being replaced.
  on = !onceOnly;
}

void ParticleSystem::StartOnce() { Start(1); }

void ParticleSystem::Toggle() { on = !on; }

// Stops new particles only; the living ones play out.
void ParticleSystem::SetOff() { on = 0; }

void ParticleSystem::Move(float sx, float sy) {
  x = sx;
  y = sy;
}

void ParticleSystem::Update(float ScrollX, float ScrollY, TileMap* tMap) {
  // size() is unsigned; without the cast a negative maximum would compare as a huge one.
  if (on && static_cast<int>(pList.size()) < maxParticles) {
    CreateNew();
    // Setting the age to maxAge marks the newborn dead, and the loop below removes it in this same
    // call, before it can be drawn.
    if (roofsShelter && !pList.empty() && UnderRoof(tMap, *pList.front()))
      pList.front()->age = pList.front()->maxAge;
  }
  for (auto it = pList.begin(); it != pList.end();) {
    Particle* p = *it;
    p->Update(ScrollX, ScrollY, tMap);
    if (p->IsDead()) {
      it = pList.erase(it);
      delete p;
    } else {
      ++it;
    }
  }
}

void ParticleSystem::Draw(float ScrollX, float ScrollY) {
  for (Particle* p : pList) p->Draw(ScrollX, ScrollY);
}

// A negative range would divide by zero or below; it counts as no spread at all.
int ParticleSystem::RandomInt(int base, int& range) {
  if (range < 0) range = 0;
  // The wider type keeps range + 1 from overflowing at the largest int.
  long long spread = static_cast<long long>(range) + 1;
  return base + static_cast<int>(GameRandom() % spread);
}

float ParticleSystem::RandomHundredths(float base, int& range) {
  // A base of 1.5 with a range of 50 gives 1.5 to 2.0.
  return base + static_cast<float>(RandomInt(0, range)) / kHundredths;
}

void ParticleSystem::SetMotion(Particle* p) {
  // Each value uses up one random number, y before x, so reordering these calls changes the motion
  // that a given random sequence produces.
  float vy = RandomHundredths(iVelY, iVelYrange);
  float vx = RandomHundredths(iVelX, iVelXrange);
  p->SetVel(vx, vy);
  float ay = RandomHundredths(iAccY, iAccYrange);
  float ax = RandomHundredths(iAccX, iAccXrange);
  p->SetAcc(ax, ay);
  p->fade = fade;
}
