// SPDX-License-Identifier: GPL-3.0-or-later
// The frame update's entity pass and the draw sets, without a display.

#include <gtest/gtest.h>

#include <algorithm>

#include "cutscenes/Cutscene.h"
#include "effects/Effect.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "entities/Entity.h"
#include "entities/Player.h"
#include "game/DrawSets.h"
#include "game/GameFlow.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "hud/HUD.h"
#include "hud/HealthObject.h"
#include "story/StoryState.h"
#include "support/RecordingBackend.h"
#include "support/TestSupport.h"
#include "world/KLevel.h"
#include "world/Trigger.h"

namespace {

// An entity that counts its updates and can die in one, or add another entity.
class Probe : public Entity {
 public:
  explicit Probe(GameEngine* e, bool dieOnUpdate = false, bool spawn = false)
      : dies(dieOnUpdate), spawns(spawn) {
    // The engine is set before Init runs, so that Init can already use it.
    gEngine = e;
    Init();
  }
  void Update(float, float, TileMap*) override {
    ++updates;
    ++totalUpdates;
    // The probe only marks itself as dead; taking it out of the table is left to the pass that
    // called it.
    if (dies) alive = false;
    if (spawns) {
      // The flag is cleared before adding, so one probe spawns exactly one other, however often it
      // is updated.
      spawns = false;
      EMan::Add(new Probe(gEngine));
    }
  }
  bool dies;
  bool spawns;
  int updates = 0;
  // A total over all probes also counts those a test holds no pointer to, such as a spawned one.
  // It outlives them, so SetUp resets it.
  static int totalUpdates;
};
int Probe::totalUpdates = 0;

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
    EMan::Clear();
    Probe::totalUpdates = 0;
    KLevel::curLevel = nullptr;
    Cutscene::Reset();
    Data::menuOn = 0;
    Data::showScreen = Data::kNoScreen;
    // The player goes in first and takes slot 0, so the entities a test adds start at index 1.
    EMan::Add(new Player(&engine, 600, 400));
  }
  void TearDown() override {
    Cutscene::Reset();
    Trigger::CleanUp();
    Data::menuOn = 0;
    Data::showScreen = Data::kNoScreen;
    EMan::Clear();
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }
  GameEngine engine;
  RecordingBackend rec;
};

TEST_F(GameFlowTest, DeadEntitiesGoInTheSamePassAndTheOneBehindStillUpdates) {
  auto* dying = new Probe(&engine, true);
  auto* behind = new Probe(&engine);
  EMan::Add(dying);
  EMan::Add(behind);
  // Removing the dying probe moves the one behind it into its slot. A pass that stepped on to the
  // next index regardless would skip that one for a frame. The dying pointer must not be used
  // after this call.
  GameLoop(&engine);
  EXPECT_EQ(EMan::GetNum(), 2);
  EXPECT_EQ(EMan::Get(1), behind);
  EXPECT_EQ(behind->updates, 1);
}

TEST_F(GameFlowTest, EntitiesAddedDuringThePassUpdateInIt) {
  EMan::Add(new Probe(&engine, false, true));
  GameLoop(&engine);
  EXPECT_EQ(EMan::GetNum(), 3);
  // The player, the spawner and the spawned probe are in the table; the two probes were updated
  // once each.
  EXPECT_EQ(Probe::totalUpdates, 2);
}

TEST_F(GameFlowTest, ADeadPlayerSlotDoesNotLoopForever) {
  EMan::GetPlayer()->alive = false;
  EMan::Add(new Probe(&engine));
  // A pass that looks at the same slot again after each removal would never get past a dead
  // player, as his slot stays filled.
  GameLoop(&engine);  // returns: the player's slot is never removed
  EXPECT_EQ(EMan::GetNum(), 2);
  EXPECT_EQ(Probe::totalUpdates, 1);
}

TEST_F(GameFlowTest, TheWorldStandsStillDuringAnExitFade) {
  auto* probe = new Probe(&engine);
  EMan::Add(probe);
  KLevel::exitTransitionTimer = 5;
  GameLoop(&engine);
  EXPECT_TRUE(Sprite::pause);
  EXPECT_EQ(probe->updates, 0);
  // This ends the fade for the second half and also keeps the static timer from reaching later
  // tests.
  KLevel::exitTransitionTimer = 0;
  GameLoop(&engine);
  EXPECT_FALSE(Sprite::pause);
  EXPECT_EQ(probe->updates, 1);
}

// Scripts and triggers are handed over as plain functions, which cannot capture a test's
// variables, so the counts live outside and each test that uses one resets it.
int scriptRuns = 0;
void CountingScript(GameEngine*) { ++scriptRuns; }
int triggerFires = 0;
int CountingTrigger(GameEngine*) { return ++triggerFires; }

TEST_F(GameFlowTest, TheMenuHoldsTheWorldAndTheOpeningAtItsFirstFrame) {
  scriptRuns = 0;
  auto* probe = new Probe(&engine);
  EMan::Add(probe);
  // The scene is started before the menu opens, so the fifty passes have a script they could run.
  // The first pass without the menu runs it once and moves from frame 0 to 1.
  Cutscene::StartScene(&engine, CountingScript);
  Data::menuOn = 1;
  for (int i = 0; i < 50; ++i) GameLoop(&engine);
  EXPECT_EQ(scriptRuns, 0);
  EXPECT_EQ(Cutscene::curFrame, 0);
  EXPECT_EQ(probe->updates, 0);
  Data::menuOn = 0;
  GameLoop(&engine);
  EXPECT_EQ(scriptRuns, 1);
  EXPECT_EQ(Cutscene::curFrame, 1);
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(GameFlowTest, TriggersWaitWhileASceneRuns) {
  triggerFires = 0;
  // The area covers the player at 600, 400, so only the running scene can hold the trigger back.
  // The list is emptied by CleanUp in TearDown.
  Trigger::man.push_front(new Trigger(0, 0, 4000, 4000, CountingTrigger));
  Cutscene::StartScene(&engine, CountingScript);
  GameLoop(&engine);
  EXPECT_EQ(triggerFires, 0);
  Cutscene::EndScene();
  // Two passes follow the scene but one firing is expected, so a trigger that has fired must not
  // fire again while the player stays inside.
  GameLoop(&engine);
  GameLoop(&engine);
  EXPECT_EQ(triggerFires, 1);
}

TEST_F(GameFlowTest, StoryPictureUnderTheWindowAndTheFade) {
  struct Case {
    int screen;
    bool black;
  } cases[] = {{8, true}, {-1, false}, {7, false}, {9, false}, {-2, false}, {1000, false}};
  // Window and fade are set up again for each screen, and the recorded boxes are cleared just
  // before drawing, so each comparison sees one frame only.
  for (const Case& c : cases) {
    Data::showScreen = c.screen;
    Cutscene::MWinOn = 1;
    Cutscene::MWinOpenDelay = Cutscene::MWinOpenDelayMax;
    Cutscene::MWinSetDrawPos(0, 0, 400, 100);
    Cutscene::FadeIn(10, GColor(0, 0, 0, 1));
    rec.boxes.clear();
    GameDraw(&engine);
    std::vector<std::pair<float, float>> sizes;
    for (const auto& b : rec.boxes) sizes.emplace_back(b.w, b.h);
    std::vector<std::pair<float, float>> want = {{400, 100}, {660, 500}};  // window, then the fade
    // Of these screens only 8 fills the 640 by 480 view with a box. It goes to the front of the
    // list because it is drawn before the window. The other values, negative and far too large
    // ones included, must add no box.
    if (c.black) want.insert(want.begin(), {640, 480});
    EXPECT_EQ(sizes, want) << "screen " << c.screen;
  }
}

TEST_F(GameFlowTest, EffectsDrawOverTheMiddleSetAndUnderTheFrontSet) {
  TempDir dir;
  std::vector<unsigned char> px(32 * 32 * 4, 255);
  // Each picture gets a texture of its own, so the recorded binds tell which one was drawn and
  // when.
  auto picture = [&](const char* name) {
    EXPECT_TRUE(WritePng(dir.path() + "/" + name, 32, 32, px));
    return GImage::CreateNew(dir.path() + "/" + name);
  };
  auto body = [&](GImage* image, int drawLayer) {
    auto* e = new Entity();
    e->gEngine = &engine;
    e->Init();
    e->x = e->y = 100;
    e->drawLayer = drawLayer;
    e->sprite = new Sprite(&engine, image, 0, 0, 32, 32, 0, 0);
    EMan::Add(e);
  };
  GImage* front = picture("front.png");
  GImage* middle = picture("middle.png");
  body(front, 3);
  body(middle, 2);
  Effect::sheet1 = picture("fx.png");
  Effect::Add(new Effect(&engine, SMOKEPUFF, 100, 100, 0, 0));

  rec.binds.clear();
  GameDraw(&engine);
  EXPECT_EQ(rec.binds, (std::vector<unsigned>{middle->data, Effect::sheet1->data, front->data}));
  // The effects go before their sheet is freed, and the static pointer is cleared so that nothing
  // later uses the freed image.
  Effect::CleanUp();
  Effect::sheet1 = nullptr;
  GImage::FreeAll();
}

TEST_F(GameFlowTest, TheHealthIconDrawsUnderTheStoryPicture) {
  TempDir dir;
  // The icon is loaded by a path relative to the working folder, so the test moves into the
  // temporary one before InitHUD runs.
  ScopedWorkingDir inDir(dir.path());
  ASSERT_TRUE(inDir.ok());
  const std::vector<unsigned char> px(64 * 64 * 4, 255);
  ASSERT_TRUE(WritePng(dir.Write("data/hud/health.png", ""), 64, 64, px));
  ASSERT_TRUE(WritePng(dir.Write("opening.png", ""), 64, 64, px));
  InitHUD(&engine);
  Data::opening[0] = GImage::CreateNew("opening.png");
  Data::showScreen = 0;
  rec.binds.clear();
  GameDraw(&engine);
  const auto& binds = rec.binds;
  // This gives the position of the first bind of an image, or the size of the list if it was never
  // bound.
  auto at = [&](GImage* image) { return std::find(binds.begin(), binds.end(), image->data) - binds.begin(); };
  EXPECT_LT(at(hudSprite->image), at(Data::opening[0]));
  // A story picture that was never bound would sit at the end of the list and pass the check
  // above, so this makes sure it was drawn.
  EXPECT_LT(at(Data::opening[0]), static_cast<long>(binds.size()));
  FreeHUD();
  Data::opening[0] = nullptr;
  GImage::FreeAll();
}

TEST(DrawSets, EachEntityInItsSet) {
  struct Case {
    int drawLayer;
    BOOL onThroughTop, ignoreSolids, forceFront, forceBack;
    int set;
  } cases[] = {
      {-1, 1, 0, 0, 0, kBackSet},
      {-1, 0, 0, 0, 0, kMidSet},
      {-1, 1, 1, 0, 0, kFrontSet},
      {-1, 0, 0, 0, 1, kForceBackSet},
      {-1, 0, 1, 1, 1, kForceFrontSet},
      {0, 0, 0, 1, 0, kForceBackSet},
      {3, 0, 0, 0, 0, kFrontSet},
      {4, 0, 0, 0, 0, kForceFrontSet},
      {5, 0, 0, 0, 0, -1},
      {-2, 0, 0, 0, 0, -1},
  };
  // With layer -1 the flags decide: forceFront beats forceBack, and either beats the rest.
  // onThroughTop alone gives the back set, but together with ignoreSolids the front set. A layer
  // from 0 up overrides the flags, so layer 0 with forceFront still lands in the forced back set.
  // Layers outside the range give -1, no set at all.
  for (const Case& c : cases) {
    Entity e;
    e.drawLayer = c.drawLayer;
    e.onThroughTop = c.onThroughTop;
    e.ignoreSolids = c.ignoreSolids;
    e.forceFront = c.forceFront;
    e.forceBack = c.forceBack;
    EXPECT_EQ(DrawSetOf(e), c.set) << "layer " << c.drawLayer << " top " << c.onThroughTop << " solids "
                                   << c.ignoreSolids << " front " << c.forceFront << " back " << c.forceBack;
  }
}

TEST_F(GameFlowTest, SetsListEntitiesInReverseTableOrder) {
  auto* a = new Probe(&engine);
  auto* b = new Probe(&engine);
  EMan::Add(a);
  EMan::Add(b);
  const DrawSets& sets = SortIntoDrawSets();
  // The table holds the player, a and b in that order, and the set lists them from the last to the
  // first.
  std::vector<Entity*> want = {b, a, EMan::GetPlayer()};
  EXPECT_EQ(sets[kMidSet], want);
}

}  // namespace
