// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/WorldForce.h"

#include <cmath>

#include "entities/EMan.h"

// Keeps the live force fields and applies them to the entity table on each Update. A field handed
// to Add belongs to the list, which deletes it after one Update unless it repeats, and otherwise
// in CleanUp.
std::list<WorldForce*> WorldForce::forces;

WorldForce::WorldForce(int sx, int sy, int sw, int sh, float sforce, double sdir, BOOL srepeat)
    : x(static_cast<float>(sx)),
      y(static_cast<float>(sy)),
      w(sw),
      h(sh),
      repeat(srepeat),
      force(sforce),
      dir(sdir) {
  // A width of -100 from 300 becomes x 200, width 100; the flag keeps full strength at 300.
  if (w < 0) {
    x += static_cast<float>(w);
    w = -w;
    reverseX = 1;
  }
  if (h < 0) {
    y += static_cast<float>(h);
    h = -h;
    reverseY = 1;
  }
}

WorldForce::~WorldForce() { ignoreList.clear(); }

void WorldForce::AddIgnore(Entity* ent) {
  if (ent) ignoreList.push_back(ent);
}

void WorldForce::Add(WorldForce* f) {
  if (f) forces.push_back(f);
}

namespace {
void Push(WorldForce& f, Entity& e) {
  float fx = std::fabs(e.GetCenterX() - f.x) / static_cast<float>(f.w);
  float fy = std::fabs(e.GetCenterY() - f.y) / static_cast<float>(f.h);
  // With x 100 and w 200, a centre at 150 gives 0.25, turned here into 0.75.
  if (!f.reverseX) fx = 1 - fx;
  if (!f.reverseY) fy = 1 - fy;
  // Each axis fades only its own component, so at dir 0 the height within the field has no effect.
  float ax = static_cast<float>(fx * f.force * std::cos(f.dir));
  float ay = static_cast<float>(fy * f.force * std::sin(f.dir));
  e.ApplyForce(std::sqrt(ax * ax + ay * ay), f.dir);
}
}  // namespace

void WorldForce::Update() {
  for (auto it = forces.begin(); it != forces.end();) {
    WorldForce* f = *it;
    // No width or height would divide by zero: such a field pushes nothing.
    if (f->w > 0 && f->h > 0) {
      for (int i = 0; i < EMan::GetNum(); ++i) {
        Entity* e = EMan::Get(i);
        if (!e || listContains(f->ignoreList, e)) continue;
        if (e->boxCollide(f->x, f->y, static_cast<float>(f->w), static_cast<float>(f->h))) Push(*f, *e);
      }
    }
    if (f->repeat) {
      ++it;
    } else {
      // Goes even if it touched nothing; pointers kept elsewhere dangle from here.
      delete f;
      it = forces.erase(it);
    }
  }
}

void WorldForce::CleanUp() {
  for (WorldForce* f : forces) delete f;
  forces.clear();
}
