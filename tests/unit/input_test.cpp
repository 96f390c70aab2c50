// SPDX-License-Identifier: GPL-3.0-or-later
// The controls: which key or stick answers each control, what a held key does, and K.

#include "game/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutscenes/Cutscene.h"
#include "engine/Controls.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "level_fixture.h"
#include "support/Listener.h"

namespace {

// A player that remembers how it was steered.
class SteeredPlayer : public Player {
 public:
  using Player::Player;
  // Only notes the call and moves nobody, so a test sees what HandleKeys asked for without any
  // physics. A dir of 0 would be noted as "left".
  void Walk(int dir, BOOL, float) override { calls.push_back(dir > 0 ? "right" : "left"); }
  BOOL Jump(BOOL) override {
    calls.push_back("jump");
    return 1;
  }
  std::vector<std::string> calls;
};

class Input : public LevelTest {
 protected:
  // Clearing the entities first drops the fixture's own player, so the steered one is the player
  // HandleKeys finds. talkDel and the scene state are global and would otherwise carry over from
  // an earlier test.
  void SetUp() override {
    LevelTest::SetUp();
    EMan::Clear();
    player = new SteeredPlayer(&engine, 600, 400);
    EMan::Add(player);
    talkDel = 0;
    Cutscene::Reset();
  }
  void TearDown() override {
    Cutscene::Reset();
    LevelTest::TearDown();
  }
  // Sets only the key's state in the engine's table. It stays down over any number of frames until
  // Release, which is how these tests hold a key.
  void Press(int vk) { engine.keys[vk] = true; }
  void Release(int vk) { engine.keys[vk] = false; }
  SteeredPlayer* player = nullptr;
};

TEST_F(Input, EachControlAnswersToItsKey) {
  const struct {
    int vk;
    BOOL (*control)();
  } cases[] = {
      {38, HKActivateUp},           {40, HKActivateDown},     {37, HKActivateLeft},
      {39, HKActivateRight},        {'X', HKActivateJumpKey}, {'X', HKActivateActKey1},
      {'X', HKActivateActKey2},     {'V', HKActivateActKey3}, {'R', HKActivateRecord},
      {9, HKActivateCompanionMenu}, {'T', HKActivateP2Up},    {'G', HKActivateP2Down},
      {'F', HKActivateP2Left},      {'H', HKActivateP2Right}, {'A', HKActivateP2Key1},
      {'S', HKActivateP2Key2},      {'V', HKActivateP2Key3},  {' ', HKActivateJumpKey},
      {'Z', HKActivateJumpKey},     {' ', HKActivateActKey1}, {'Z', HKActivateActKey1},
      {13, HKActivateActKey1},      {'P', HKActivatePause},   {19, HKActivatePause},
  };
  // Each control is asked before its key goes down as well, so one that is stuck on, or a key left
  // down by the row before, fails too. A key may answer several controls, as X does here.
  for (const auto& c : cases) {
    EXPECT_FALSE(c.control()) << c.vk;
    Press(c.vk);
    EXPECT_TRUE(c.control()) << c.vk;
    Release(c.vk);
  }
  // Return confirms but does not jump; with Alt it switches full screen and confirms nothing.
  Press(13);
  EXPECT_FALSE(HKActivateJumpKey());
  // Return is still down from above, so this is Alt with Return, not Alt alone.
  Press(18);
  EXPECT_FALSE(HKActivateActKey1());
}

// Bindings are looked up when a control is asked, against the keys held at that moment. X is held
// throughout: it does nothing while jump is on C, and jumps again without a new press once the
// defaults are back. J shows that a later key in a control's list counts as much as the first.
TEST_F(Input, BoundKeysReplaceTheDefaultsUntilTheDefaultsAreBack) {
  Bindings b = DefaultBindings();
  b[Control::Jump].keys = {'C'};
  b[Control::Left].keys = {'A', 'J'};
  SetBindings(b);
  Press('X');
  Press('J');
  EXPECT_FALSE(HKActivateJumpKey());
  EXPECT_TRUE(HKActivateLeft());
  Press('C');
  EXPECT_TRUE(HKActivateJumpKey());
  EXPECT_TRUE(HKActivateActKey1()) << "the jump control confirms too";
  Release('C');
  // The bindings are not part of the fixture, so putting the defaults back also keeps this test's
  // keys out of the ones that follow.
  SetBindings(DefaultBindings());
  EXPECT_TRUE(HKActivateJumpKey());
  EXPECT_FALSE(HKActivateLeft());
}

// Two frames give the same three calls twice: opposite arrows do not cancel out, and jump has no
// once-per-press rule here, unlike talking.
TEST_F(Input, BothArrowsWalkRightFirstAndAHeldJumpJumpsEveryFrame) {
  Press(37);
  Press(39);
  Press('X');
  HandleKeys(&engine);
  HandleKeys(&engine);
  EXPECT_EQ(player->calls, (std::vector<std::string>{"right", "left", "jump", "right", "left", "jump"}));
}

TEST_F(Input, HoldingUpTalksOncePerPress) {
  auto* listener = new Listener(&engine);
  EMan::Add(listener);
  // No collision pass runs in this test, so the touch that makes talking possible is set by hand.
  player->collisionEnt = listener;
  Press(38);
  for (int i = 0; i < 5; ++i) HandleKeys(&engine);
  EXPECT_EQ(listener->talks, 1);
  Release(38);
  // A frame with the key up is needed between the presses: HandleKeys sees keys only when it is
  // called, and a release and press between two calls would look like one long hold.
  HandleKeys(&engine);
  Press(38);
  HandleKeys(&engine);
  EXPECT_EQ(listener->talks, 2);
}

TEST_F(Input, HeldKReloadsTheLevelEveryFrame) {
  dir.Write("data/klevel/here.ckl", "here #\n1 1\nNONE NONE NONE NONE\n0\nx\nx\nx\nx\n0\n0\n0\n");
  KLevel::curLevel = new KLevel(&engine, "data/klevel/here.ckl", 0);
  ASSERT_FALSE(KLevel::curLevel->loadFailed);
  Press('K');
  // A mark on the level in hand: a rebuilt level comes without it.
  for (int frame = 0; frame < 3; ++frame) {
    // The mark is set through curLevel anew each frame, because the reload replaces the object.
    // Comparing addresses would prove nothing, since a new level may be allocated where the old
    // one was.
    KLevel::curLevel->br = 0.5f;
    HandleKeys(&engine);
    EXPECT_NE(KLevel::curLevel->br, 0.5f) << "frame " << frame;
    EXPECT_EQ(KLevel::curLevel->name, "here");
  }
  EXPECT_EQ(NoticeWith("Could not open"), "");
  Release('K');
  // With K up the same level must survive the frame, mark and all.
  KLevel::curLevel->br = 0.5f;
  HandleKeys(&engine);
  EXPECT_FLOAT_EQ(KLevel::curLevel->br, 0.5f);
}

// A modder's file, named unlike the level inside it, and a copy of a shipped level elsewhere:
// K reads the file that was opened, not the game's level of that name.
TEST_F(Input, KReloadsTheFileThatWasOpened) {
  const std::string level = "Mine #\n1 1\nNONE NONE NONE NONE\n0\nx\nx\nx\nx\n0\n0\n0\n";
  dir.Write("data/klevel/Mine.ckl", "Mine #\n2 1\nNONE NONE NONE NONE\n0\nx x\nx x\nx x\nx x\n0\n0\n0\n");
  // The first file's name differs from the level name inside it; the second shares both with the
  // game's own level. Only the width, 1 against 2, shows which file was read.
  for (const char* file : {"mods/Manytest.ckl", "mods/Mine.ckl"}) {
    SCOPED_TRACE(file);
    dir.Write(file, level);
    KLevel::curLevel = new KLevel(&engine, dir.path() + "/" + file, 1);
    Press('K');
    HandleKeys(&engine);
    Release('K');
    EXPECT_EQ(NoticeWith("Could not open"), "");
    ASSERT_NE(KLevel::curLevel, nullptr);
    EXPECT_EQ(KLevel::curLevel->w, 1) << "the shipped Mine is 2 wide";
    // Each case makes its own level, and the null keeps later code from reaching the deleted one.
    delete KLevel::curLevel;
    KLevel::curLevel = nullptr;
  }
}

void IdleScript(GameEngine*) {}

TEST_F(Input, XReachesTheWindowAndSteersThePlayerOnlyOutsideAScene) {
  const struct {
    bool scene;
    std::vector<std::string> calls;
  } cases[] = {{true, {}}, {false, {"right", "jump"}}};
  for (const auto& c : cases) {
    Cutscene::Reset();
    player->calls.clear();
    if (c.scene) Cutscene::StartScene(&engine, IdleScript);
    Cutscene::MWinOn = 1;
    // X may still be down from the case before. One frame with it up makes the next frame a fresh
    // press, and with no arrow held either that first frame adds no calls.
    Release('X');
    HandleKeys(&engine);
    Press('X');
    Press(39);
    HandleKeys(&engine);
    Release(39);
    EXPECT_TRUE(Cutscene::MWinKeyDown) << "scene " << c.scene;
    EXPECT_EQ(player->calls, c.calls) << "scene " << c.scene;
  }
}

// The threshold itself still counts as centred, on both sides: 10000 gives 0 and 10001 gives 1.
TEST(Joystick, AxisThresholds) {
  EXPECT_EQ(GameEngine::AxisDirection(10000), 0);
  EXPECT_EQ(GameEngine::AxisDirection(10001), 1);
  EXPECT_EQ(GameEngine::AxisDirection(-10000), 0);
  EXPECT_EQ(GameEngine::AxisDirection(-10001), -1);
  EXPECT_EQ(GameEngine::AxisDirection(32767), 1);
}

}  // namespace

// The options screen's binding: the key pressed takes the first one's place, the others stay.
TEST(Bindings, AKeyBoundOnTheOptionsScreenReplacesOnlyTheFirst) {
  const struct {
    std::vector<int> before;
    int key;
    std::vector<int> after;
  } cases[] = {
      {{'X', ' ', 'Z'}, 'C', {'C', ' ', 'Z'}},  // X no longer jumps; Space and Z still do
      {{'X', ' ', 'Z'}, ' ', {' ', 'Z'}},       // a key already there is not listed twice
      {{'X', ' ', 'Z'}, 'X', {'X', ' ', 'Z'}},
      {{}, 'C', {'C'}},
  };
  for (const auto& c : cases) {
    std::vector<int> codes = c.before;
    // Changes the list in place, hence the copy. Binding Space over X, Space, Z puts Space first
    // and drops its old entry, leaving two keys; an empty list simply gains the key.
    ReplaceFirst(&codes, c.key);
    EXPECT_EQ(codes, c.after) << c.key;
  }
}

// A button without a name of its own falls back to its number, as 7 does.
TEST(Bindings, PadButtonsHaveNames) {
  EXPECT_EQ(ButtonName(1), "south");
  EXPECT_EQ(ButtonName(9), "Start");
  EXPECT_EQ(ButtonName(7), "button 7");
}
