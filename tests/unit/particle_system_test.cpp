// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "effects/ColorParticle.h"
#include "effects/ColorParticleSystem.h"
#include "effects/ImgParticle.h"
#include "effects/ImgParticleSystem.h"
#include "engine/GameEngine.h"
#include "engine/GameRandom.h"
#include "graphics/Sprite.h"
#include "support/RecordingBackend.h"
#include "world/TileMap.h"

namespace {

// Remembers the colour each box and quad was drawn in.
class ColourRecorder : public RecordingBackend {
 public:
  // Holds the RGBA in force at the moment of drawing, copied because the drawing code resets the
  // colour afterwards. Entry i belongs to the i-th box or quad.
  std::vector<std::vector<float>> boxColours, quadColours;
  void DrawBox(float cx, float cy, float w, float h) override {
    RecordingBackend::DrawBox(cx, cy, w, h);
    boxColours.push_back({color[0], color[1], color[2], color[3]});
  }
  void DrawQuad(const ImageQuad& q) override {
    RecordingBackend::DrawQuad(q);
    quadColours.push_back({color[0], color[1], color[2], color[3]});
  }
};

// One particle at (10, 0) falling straight down at 12 pixels per frame.
ColorParticleSystem* Dropper(int lifetime) {
  // Room for one particle only, so StartOnce gives exactly one drop to follow. The caller deletes
  // the system.
  auto* ps = new ColorParticleSystem(nullptr, 10, 0, 1, 1, lifetime);
  ps->SetVelocity(0, 0, 12, 0);
  return ps;
}

TEST(ParticleSystem, ParticleLivesItsLifetimeInUpdates) {
  ColorParticleSystem* ps = Dropper(30);
  ps->StartOnce();
  ASSERT_EQ(ps->pList.size(), 1u);
  // 29 updates, one short of the lifetime of 30: the particle is still there with age 29, and the
  // next update removes it.
  for (int i = 1; i < 30; ++i) ps->Update(0, 0, nullptr);
  ASSERT_EQ(ps->pList.size(), 1u);
  EXPECT_EQ(ps->pList.front()->age, 29);
  ps->Update(0, 0, nullptr);
  EXPECT_TRUE(ps->pList.empty());
  delete ps;
}

TEST(ParticleSystem, DropsStopOnGroundAndPlatformsNotInWaterOrAir) {
  struct Case {
    TILETYPE floor;
    bool stops;
  };
  const Case cases[] = {{SOLID, true},  {THROUGH_TOP, true}, {SPIKE_TOP, true}, {SPIKE_BOTTOMLEFT, true},
                        {WATER, false}, {NONSOLID, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    TileMap map(nullptr, 1, 4);
    map.SetTile(0, 2, new Tile(nullptr, nullptr, c.floor, 0, 0));  // y 128 to 191
    ColorParticleSystem* ps = Dropper(100);
    ps->StartOnce();
    // Update 11 moves the drop to y 132, inside the floor tile.
    for (int i = 0; i < 10; ++i) ps->Update(0, 0, &map);
    // Ten updates of 12 pixels put the drop at y 120, still above the floor. Finding it alive here
    // ties a later disappearance to the eleventh update.
    ASSERT_EQ(ps->pList.size(), 1u);
    ps->Update(0, 0, &map);
    EXPECT_EQ(ps->pList.empty(), c.stops);
    delete ps;
  }
}

TEST(ParticleSystem, ContinuousEmissionAddsOnePerFrameUpToTheMaximum) {
  auto* ps = new ColorParticleSystem(nullptr, 0, 0, 3, 1, 100);
  ps->Start(0);
  // A second start must not double the rate: the next update still adds a single particle.
  ps->Start(0);
  EXPECT_TRUE(ps->pList.empty());  // nothing at once
  ps->Update(0, 0, nullptr);
  EXPECT_EQ(ps->pList.size(), 1u);
  ps->Update(0, 0, nullptr);
  // Newest first.
  EXPECT_EQ(ps->pList.front()->age, 1);
  // A particle is also aged in the update that emits it, so after two updates the older one is 2
  // and the newer 1.
  EXPECT_EQ(ps->pList.back()->age, 2);
  for (int i = 0; i < 10; ++i) ps->Update(0, 0, nullptr);
  EXPECT_EQ(ps->pList.size(), 3u);

  // Toggle stops the emission. A hundred more updates outlast the lifetime of 100, so the list
  // empties only if nothing new is added.
  ps->Toggle();
  for (int i = 0; i < 100; ++i) ps->Update(0, 0, nullptr);
  EXPECT_TRUE(ps->pList.empty());
  delete ps;
}

TEST(ParticleSystem, NoMaximumMeansNoParticles) {
  auto* ps = new ColorParticleSystem(nullptr, 0, 0, 4, 1, 100);
  ps->StartOnce();
  EXPECT_EQ(ps->pList.size(), 4u);
  ps->SetMax(0);
  ps->StartOnce();  // only clears
  EXPECT_TRUE(ps->pList.empty());
  ps->Start(0);
  for (int i = 0; i < 5; ++i) ps->Update(0, 0, nullptr);
  EXPECT_TRUE(ps->pList.empty());
  delete ps;
}

TEST(ParticleSystem, RandomRanges) {
  SeedGameRandom(7);
  auto* ps = new ColorParticleSystem(nullptr, 100, 50, 400, 5, 30);
  // The second number of a pair is the spread above the first; -1 asks for none.
  ps->SetAge(30, -1);
  ps->SetPosition(100, 20, 50, -1);
  // Velocity spread counts in hundredths: 1200 allows up to 12 above the base of -6, hence -6 to
  // 6.
  ps->SetVelocity(-6.0f, 1200, 2.0f, -1);
  // Base and spread for red, green and blue in turn. Red could reach 200 + 100, so its spread is
  // cut to 55; blue ends at 250 + 3 and keeps its 3.
  ps->SetColor(200, 100, 0, 0, 250, 3);
  EXPECT_EQ(ps->rRange, 55);  // red never above 255
  EXPECT_EQ(ps->bRange, 3);
  ps->StartOnce();

  EXPECT_EQ(ps->maxAgeRange, 0);  // -1 is stored back as 0
  EXPECT_EQ(ps->yRange, 0);
  EXPECT_EQ(ps->iVelYrange, 0);
  for (Particle* base : ps->pList) {
    auto* p = static_cast<ColorParticle*>(base);
    EXPECT_EQ(p->maxAge, 30);
    EXPECT_EQ(p->y, 50);
    EXPECT_GE(p->x, 100);
    EXPECT_LE(p->x, 120);
    EXPECT_EQ(p->velY, 2.0f);
    EXPECT_GE(p->velX, -6.0f);
    EXPECT_LE(p->velX, 6.0f);
    // Steps of a hundredth above the base.
    float steps = (p->velX + 6.0f) * 100.0f;
    EXPECT_NEAR(steps, std::round(steps), 0.01f);
    EXPECT_GE(p->r, 200);
    EXPECT_LE(p->r, 255);
    EXPECT_LE(p->b, 253);
  }
  delete ps;
}

TEST(ParticleSystem, ColouredParticleIsAFadingStreak) {
  ColourRecorder rec;
  GameEngine engine;
  engine.gfx = &rec;

  ColorParticle p(&engine, 30, 100.7f, 50.2f, 5.9f, 255, 0, 51);
  // Half of the lifetime of 30 is gone, so the streak drawn with fade on has alpha 0.5, while the
  // first one stays opaque.
  p.age = 15;
  p.Draw(0.5f, 0);
  p.fade = 1;
  p.Draw(0.5f, 0);
  ASSERT_EQ(rec.boxes.size(), 2u);
  // Top-left (100, 50), 5 wide, 125 tall.
  EXPECT_EQ(rec.boxes[0].w, 5);
  EXPECT_EQ(rec.boxes[0].h, 125);
  // Boxes are recorded by their centre, after the fractions are dropped: 100 + 5 / 2 here and 50 +
  // 125 / 2 below.
  EXPECT_EQ(rec.boxes[0].cx, 102.5f);
  EXPECT_EQ(rec.boxes[0].cy, 112.5f);
  EXPECT_EQ(rec.boxColours[0], (std::vector<float>{1, 0, 0.2f, 1}));
  EXPECT_FLOAT_EQ(rec.boxColours[1][3], 0.5f);
  EXPECT_EQ(rec.color[3], 1);  // reset after drawing

  // A lifetime of 0 draws as 1 instead of dividing by it.
  ColorParticle still(&engine, 0, 10, 10, 1, 0, 0, 0);
  still.fade = 1;
  still.Draw(0, 0);
  EXPECT_EQ(still.maxAge, 1);
  // The recorder is a local of this test, so the engine's pointer to it is cleared before either
  // is destroyed.
  engine.gfx = nullptr;
}

TEST(ParticleSystem, PictureParticlesReleaseTheirSprites) {
  // Bursts replace live particles, particles die of age, and the system goes with some
  // still alive: the leak checker sees every sprite freed.
  auto* ps = new ImgParticleSystem(nullptr, nullptr, 0, 0, 20, 1, 3);
  ps->StartOnce();
  // The first 20 are still alive, so this call has to free them before making its own.
  ps->StartOnce();
  for (int i = 0; i < 3; ++i) ps->Update(0, 0, nullptr);
  EXPECT_TRUE(ps->pList.empty());
  ps->Start(0);
  ps->Update(0, 0, nullptr);
  EXPECT_EQ(ps->pList.size(), 1u);
  delete ps;

  Particle* p = new ImgParticle(nullptr, nullptr, 5, 0, 0, 1, 0, 0, 0);
  // Deleting through the base pointer has to reach ImgParticle's own destructor, or its sprite
  // would stay behind.
  delete p;
}

}  // namespace
