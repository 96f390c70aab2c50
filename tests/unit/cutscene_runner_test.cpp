// SPDX-License-Identifier: GPL-3.0-or-later
// The scene runner: lengths, restarts, held frames, the wait on a key-wait message and the
// catch-up after it, and a scene started from inside a running script.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "cutscenes/Cutscene.h"

namespace {

// Every frame number a script was called with, in order.
std::vector<int> seen;
// Kept apart from ScriptA's list, so a test can tell which script a frame went to.
std::vector<int> seenB;
// While false, ScriptA holds itself on frame 1. SetUp turns it on, so only a test that asks for
// the hold gets it.
bool conditionMet = false;
int messageFrame = -1;  // the frame that opens a key-wait message, closed on the next
// The frame on which ScriptA starts ScriptB; -1 matches no frame a script is called with.
int startBOnFrame = -1;

// The length is set on frame 0 only, so a maxFrames of 150 proves that this script's frame 0
// really ran.
void ScriptB(GameEngine*) {
  seenB.push_back(Cutscene::curFrame);
  if (Cutscene::curFrame == 0) Cutscene::maxFrames = 150;
}

void ScriptA(GameEngine* e) {
  seen.push_back(Cutscene::curFrame);
  // The runner adds one for the next frame, so taking one off here makes it call frame 1 again.
  // The checks below then see the lowered number.
  if (Cutscene::curFrame == 1 && !conditionMet) Cutscene::curFrame -= 1;
  if (Cutscene::curFrame == messageFrame) {
    Cutscene::MWinSetDrawPos(10, 10, 200, 100);
    Cutscene::MWin("Hi", nullptr, IDLE, kMWinWaitForKey);
  }
  // With messageFrame at -1 this also matches frame 0, where closing has to be harmless with no
  // window open.
  if (Cutscene::curFrame == messageFrame + 1) Cutscene::MWinClose();
  // This comes after the message is opened, so one call can both open a message and start the
  // other scene on the same frame.
  if (Cutscene::curFrame == startBOnFrame) Cutscene::StartScene(e, ScriptB);
}

// (frame, number of consecutive calls with it)
std::vector<std::pair<int, int>> Runs(const std::vector<int>& frames) {
  // Only neighbours are merged: 0, 1, 1, 2 gives (0,1), (1,2), (2,1), and a number that came back
  // later would start a new run.
  std::vector<std::pair<int, int>> runs;
  for (int f : frames) {
    if (!runs.empty() && runs.back().first == f) {
      ++runs.back().second;
    } else {
      runs.push_back({f, 1});
    }
  }
  return runs;
}

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    Cutscene::Reset();
    seen.clear();
    seenB.clear();
    conditionMet = true;
    messageFrame = -1;
    startBOnFrame = -1;
  }
  void TearDown() override { Cutscene::Reset(); }

  // One game frame of the runner and the window, in the game loop's order.
  void Frame(bool pressKey = false) {
    // The key is set before both updates, but the window reads it after the scene has run. The
    // script therefore gets one more call on the held frame before the acknowledgement counts.
    if (pressKey) Cutscene::MWinKeyDown = 1;
    Cutscene::UpdateScene(nullptr);
    Cutscene::MWinUpdate();
  }
};

TEST_F(Runner, AScriptThatSetsNoLengthRunsFrames0To99) {
  Cutscene::StartScene(nullptr, ScriptA);
  for (int i = 0; i < 100; ++i) Frame();
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
  EXPECT_TRUE(Cutscene::on);
  Frame();  // sees 100: ends without running the script
  EXPECT_EQ(seen.size(), 100u);
  EXPECT_FALSE(Cutscene::on);
  EXPECT_EQ(Cutscene::cScene, nullptr);
  EXPECT_EQ(Cutscene::curFrame, -1);
}

TEST_F(Runner, ASceneWithoutAScriptJustRunsOut) {
  Cutscene::StartScene(nullptr, nullptr);
  // One hundred frames of the default length, and one more update that notices the end.
  for (int i = 0; i < 101; ++i) Frame();
  EXPECT_FALSE(Cutscene::on);
}

TEST_F(Runner, StartingAgainRestartsAtFrame0WithTheNewScript) {
  Cutscene::StartScene(nullptr, ScriptA);
  for (int i = 0; i < 5; ++i) Frame();
  Cutscene::StartScene(nullptr, ScriptB);
  // The frame number is reset by StartScene itself, not by the next update.
  EXPECT_EQ(Cutscene::curFrame, 0);
  Frame();
  Frame();
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(seenB, (std::vector<int>{0, 1}));
  EXPECT_EQ(Cutscene::maxFrames, 150);
}

TEST_F(Runner, AFrameIsHeldWhileItsConditionFails) {
  conditionMet = false;
  Cutscene::StartScene(nullptr, ScriptA);
  // These six calls are frame 0 once and frame 1 five times. The next call is still frame 1, now
  // with the condition met, and only the one after it reaches frame 2.
  for (int i = 0; i < 6; ++i) Frame();
  conditionMet = true;
  Frame();
  Frame();
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 2}));
}

TEST_F(Runner, AKeyWaitMessageHoldsItsFrameThenTheCatchUpAndTheCloseHold) {
  messageFrame = 2;
  Cutscene::StartScene(nullptr, ScriptA);
  // 0, 1, then the message: 20 opening frames, and its two letters are typed well before 40.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_TRUE(Cutscene::MWinAllWritten());
  Frame(/*pressKey=*/true);  // acknowledges
  EXPECT_TRUE(Cutscene::MWinNext);
  // Thirty frames cover the close frame, the 18 held ones and the frame after them, with some to
  // spare.
  for (int i = 0; i < 30; ++i) Frame();

  auto runs = Runs(seen);
  ASSERT_GE(runs.size(), 6u);
  EXPECT_EQ(runs[0], std::make_pair(0, 1));
  EXPECT_EQ(runs[1], std::make_pair(1, 1));
  // Two of the first 40 frames went to 0 and 1, which leaves 38 here; the frame of the key press
  // is the extra one.
  EXPECT_EQ(runs[2], std::make_pair(2, 38 + 1)) << "held until the key, the frame of the press included";
  EXPECT_EQ(runs[3], std::make_pair(3, 1)) << "the close frame runs once, right after the key";
  EXPECT_EQ(runs[4], std::make_pair(4, 18)) << "the next frame is held while the window closes";
  EXPECT_EQ(runs[5], std::make_pair(5, 1));
  EXPECT_FALSE(Cutscene::MWinOn);
}

TEST_F(Runner, ATimedMessageHoldsItsFrameOnlyUntilTheFirstLetter) {
  Cutscene::StartScene(nullptr, [](GameEngine*) {
    seen.push_back(Cutscene::curFrame);
    if (Cutscene::curFrame == 0) Cutscene::MWin("Hello", nullptr, IDLE, 10);
  });
  // Exactly 24 held frames and one each for frames 1 and 2.
  for (int i = 0; i < 26; ++i) Frame();
  auto runs = Runs(seen);
  ASSERT_GE(runs.size(), 3u);
  EXPECT_EQ(runs[0], std::make_pair(0, 24));
  EXPECT_EQ(runs[1], std::make_pair(1, 1));
  EXPECT_EQ(runs[2], std::make_pair(2, 1));
  EXPECT_TRUE(Cutscene::MWinOn) << "the text goes on typing while the scene moves on";
}

TEST_F(Runner, ASceneStartedByTheRunningScriptKeepsItsFrame0) {
  struct Case {
    const char* name;
    int message;  // a key-wait message opened first, or -1
    int startOn;
  };
  const Case cases[] = {{"from a plain frame", -1, 5}, {"from a frame held for a message", 3, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up once per test, so the second case needs this call to start from clean
    // lists and a reset scene.
    SetUp();
    messageFrame = c.message;
    startBOnFrame = c.startOn;
    Cutscene::StartScene(nullptr, ScriptA);
    // The limit of 30 turns a scene that never starts into a failed assertion instead of an
    // endless loop.
    for (int i = 0; i < 30 && seenB.empty(); ++i) Frame();
    ASSERT_FALSE(seenB.empty());
    Frame();
    // If the runner still advanced the counter after the starting script returned, the new scene
    // would begin at 1 and never set its length.
    EXPECT_EQ(seenB, (std::vector<int>{0, 1}));
    EXPECT_EQ(Cutscene::maxFrames, 150) << "frame 0 set the new scene's length";
    EXPECT_FALSE(Cutscene::MWinOn) << "the old scene's message went with it";
  }
}

TEST_F(Runner, StartingASceneShutsAWindowShowingARemark) {
  // A duration of 200 keeps the window open past the 40 frames below, so it is StartScene that
  // shuts it.
  Cutscene::MWin("A remark", nullptr, IDLE, 200);
  for (int i = 0; i < 40; ++i) Frame();
  ASSERT_TRUE(Cutscene::MWinOn);
  messageFrame = 0;
  Cutscene::StartScene(nullptr, ScriptA);
  EXPECT_FALSE(Cutscene::MWinOn);
  Frame();
  EXPECT_STREQ(Cutscene::MWinText, "Hi") << "the scene's first line is shown, not swallowed";
}

TEST_F(Runner, OutsideAScenesAnAcknowledgedMessageClosesOnTheNextFrame) {
  Cutscene::MWin("Read me", nullptr, IDLE, kMWinWaitForKey);
  for (int i = 0; i < 40; ++i) Frame();
  Frame(/*pressKey=*/true);
  ASSERT_TRUE(Cutscene::MWinNext);
  EXPECT_FALSE(Cutscene::MWinClosing);
  // No script is there to call MWinClose, so the window closes by itself, one frame after MWinNext
  // was raised.
  Frame();
  EXPECT_TRUE(Cutscene::MWinClosing);
  EXPECT_STREQ(Cutscene::MWinTextBuffer, "");
}

// Only a script started before in this run may be skipped; a new game forgets them.
TEST_F(Runner, OnlyAScriptSeenBeforeMayBeSkipped) {
  EXPECT_FALSE(Cutscene::MaySkip()) << "no scene runs";
  Cutscene::StartScene(nullptr, ScriptA);
  EXPECT_FALSE(Cutscene::MaySkip());
  Cutscene::StartScene(nullptr, ScriptB);
  EXPECT_FALSE(Cutscene::MaySkip());
  // ScriptB ran in between, so this shows that more than the latest script is remembered.
  Cutscene::StartScene(nullptr, ScriptA);
  EXPECT_TRUE(Cutscene::MaySkip());
  Cutscene::EndScene();
  EXPECT_FALSE(Cutscene::MaySkip()) << "an ended scene";
  Cutscene::Reset();
  Cutscene::StartScene(nullptr, ScriptA);
  EXPECT_FALSE(Cutscene::MaySkip()) << "a new game";
}

}  // namespace
