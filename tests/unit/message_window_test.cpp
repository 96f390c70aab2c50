// SPDX-License-Identifier: GPL-3.0-or-later
// The message window's phases and their frame counts, its key, timed closing, the calls a
// scene ignores, where its pieces are drawn, and a window whose files are missing.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cutscenes/Cutscene.h"
#include "cutscenes/FaceSet.h"
#include "engine/DataPath.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "support/RecordingBackend.h"
#include "support/TestSupport.h"

namespace {

// Steps Cutscene's static message window frame by frame: MWin starts a message, Frame passes the
// key and runs the update, and the tests read the counters and buffers in between. At the default
// pace a message opens for 20 frames, shows its first letter 3 frames later and another every 2.
// WindowDrawing adds MWinDraw, whose boxes and quads land in the recorder; pictures must be
// written before InitMWin. Since the state is static, the fixture resets it before and after a
// test.
constexpr int kKeyX = 'X';

std::vector<unsigned char> Solid(int w, int h) {
  std::vector<unsigned char> px(w * h * 4, 200);
  return px;
}

class Window : public ::testing::Test {
 protected:
  void SetUp() override {
    Cutscene::Reset();
    GameEngine::gEngine = &engine;
    engine.gfx = &rec;
    EMan::ScrollX = EMan::ScrollY = 0;
  }
  void TearDown() override {
    Cutscene::FreeMWin();
    Cutscene::Reset();
    GImage::FreeAll();
    EMan::ScrollX = EMan::ScrollY = 0;
    engine.gfx = nullptr;
    GameEngine::gEngine = nullptr;
  }

  // One frame as the game runs it: the key handler, then the update.
  void Frame(bool keyHeld = false) {
    // The key is a state, not an event: it stays down over frames that pass true, and a frame with
    // false releases it.
    engine.keys[kKeyX] = keyHeld;
    if (Cutscene::MWinOn) HandleMWinKeys(&engine);
    Cutscene::MWinUpdate();
  }
  // Frames until cond holds; the number of frames it took, or -1.
  template <class Cond>
  int FramesUntil(Cond cond, int limit = 1000) {
    // The condition is tested after the frame, so the count includes the frame that made it true
    // and is at least 1 even if it held before. The -1 matches no expected count.
    for (int i = 1; i <= limit; ++i) {
      Frame();
      if (cond()) return i;
    }
    return -1;
  }

  GameEngine engine;
  RecordingBackend rec;
};

TEST_F(Window, OpensTypesAndClosesInItsFrameCounts) {
  struct Case {
    int writeDelay;
    int firstLetter;  // frames after the opening has ended
  };
  // The first letter takes one frame more than the write delay, the next ones exactly the delay.
  // At delay 5, letters appear 6, 11 and 16 frames after the opening.
  const Case cases[] = {{1, 2}, {2, 3}, {5, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writeDelay);
    Cutscene::MWinWriteDelayMax = c.writeDelay;
    Cutscene::MWin("abc", nullptr, IDLE, 0);
    EXPECT_EQ(FramesUntil([] { return Cutscene::MWinOpenDelay == 20; }), 20);
    EXPECT_EQ(FramesUntil([] { return Cutscene::MWinWriteCur == 1; }), c.firstLetter);
    EXPECT_EQ(FramesUntil([] { return Cutscene::MWinWriteCur == 2; }), c.writeDelay);
    EXPECT_EQ(FramesUntil([] { return Cutscene::MWinWriteCur == 3; }), c.writeDelay);
    EXPECT_TRUE(Cutscene::MWinAllWritten());
    // Delay 0: closing begins on the first frame after the last letter.
    Frame();
    EXPECT_TRUE(Cutscene::MWinClosing);
    EXPECT_STREQ(Cutscene::MWinTextBuffer, "");
    // With the frame that began the closing this makes 20, as many as the opening took.
    EXPECT_EQ(FramesUntil([] { return !Cutscene::MWinOn; }), 19);
  }
}

// The player's text speed: fast writes three letters a step, instant the whole line at once;
// the steps keep the story's pace.
TEST_F(Window, TheTextSpeedSetsTheLettersOfEachStep) {
  const struct {
    TextSpeed speed;
    // For the seven letters, Normal needs its first step at frame 3 and six more of 2 frames, 15
    // in all; Fast has 3, 6, then 7 letters written and ends at frame 7; Instant needs the first
    // step only.
    int framesToWrite;  // after the opening, at two frames a letter
  } cases[] = {{TextSpeed::Normal, 3 + 2 * 6}, {TextSpeed::Fast, 3 + 2 * 2}, {TextSpeed::Instant, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(TextSpeedName(c.speed));
    // The previous message waits for a key that never comes, so it must be cleared before the next
    // speed is tried.
    Cutscene::Reset();
    Cutscene::textSpeed = c.speed;
    Cutscene::MWin("abcdefg", nullptr, IDLE, kMWinWaitForKey);
    FramesUntil([] { return Cutscene::MWinOpenDelay == 20; });
    EXPECT_EQ(FramesUntil([] { return Cutscene::MWinAllWritten() != 0; }), c.framesToWrite);
  }
  Cutscene::textSpeed = TextSpeed::Normal;
}

TEST_F(Window, APressDuringTheOpeningCompletesTheTextAndTheNextAcknowledgesIt) {
  Cutscene::MWin("A longer line of text", nullptr, IDLE, kMWinWaitForKey);
  // One press, held through the whole message.
  for (int i = 0; i < 19; ++i) Frame(/*keyHeld=*/true);
  EXPECT_EQ(Cutscene::MWinWriteCur, 0) << "the press waits for the window to open";
  // The first of these two frames ends the opening, the second writes all 21 characters; typed
  // normally, the first letter would need one frame more.
  Frame(true);
  Frame(true);
  EXPECT_TRUE(Cutscene::MWinAllWritten()) << "completed on the first frame after the opening";
  for (int i = 0; i < 300; ++i) Frame(true);
  EXPECT_FALSE(Cutscene::MWinNext) << "a held key is one press";
  EXPECT_TRUE(Cutscene::MWinOn);
  Frame();
  Frame(true);
  EXPECT_TRUE(Cutscene::MWinNext);
  // 50 frames are more than closing takes, so the window would be gone had the press closed it.
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_TRUE(Cutscene::MWinOn) << "only the runner closes it";
}

TEST_F(Window, ATimedMessageStaysItsDelayThenClosesAndIgnoresTheKey) {
  Cutscene::MWin("Hm", nullptr, IDLE, 200);
  // 20 frames to open, 3 to the first letter and 2 to the second.
  ASSERT_EQ(FramesUntil([] { return Cutscene::MWinAllWritten(); }), 25);
  for (int i = 0; i < 200; ++i) {
    Frame(i % 2 == 0);
    ASSERT_FALSE(Cutscene::MWinClosing) << "frame " << i;
  }
  EXPECT_FALSE(Cutscene::MWinNext);
  Frame();
  EXPECT_TRUE(Cutscene::MWinClosing);
}

TEST_F(Window, DuringASceneABusyWindowIgnoresANewMessageOutsideOneItIsReplaced) {
  EXPECT_FALSE(Cutscene::MWinAllWritten()) << "an empty message is never all written";
  Cutscene::MWin("first", nullptr, IDLE, kMWinWaitForKey);
  // At the default pace 4 of the 5 letters of "first" are typed by now, so the window is open but
  // still busy.
  for (int i = 0; i < 30; ++i) Frame();
  Cutscene::on = 1;
  Cutscene::MWin("second", nullptr, IDLE, kMWinWaitForKey);
  EXPECT_STREQ(Cutscene::MWinText, "first");
  EXPECT_EQ(Cutscene::MWinOpenDelay, 20);
  Cutscene::MWinNext = 1;  // acknowledged: the scene may show its next line
  Cutscene::MWin("third", nullptr, IDLE, kMWinWaitForKey);
  EXPECT_STREQ(Cutscene::MWinText, "third");
  Cutscene::on = 0;
  for (int i = 0; i < 30; ++i) Frame();
  Cutscene::MWin("fourth", nullptr, IDLE, 10);
  EXPECT_STREQ(Cutscene::MWinText, "fourth");
  EXPECT_EQ(Cutscene::MWinOpenDelay, 0) << "a new message grows open again";
  EXPECT_STREQ(Cutscene::MWinTextBuffer, "");
}

TEST_F(Window, AFaceSetLoadsItsExpressions) {
  FaceSet face(&engine, nullptr);
  // Happy gets layer 1 so that the later steps can be told apart: an unknown value must leave it
  // at 1, and scared must bring it back to 0.
  SetAnimationData(&face.aHappy, 2, 4, 7, 1);
  face.SetExpression(HAPPY);
  EXPECT_EQ(face.sprite->CurFrame, 2);
  EXPECT_EQ(face.sprite->NumFrames, 4);
  EXPECT_EQ(face.sprite->CurLayer, 1);
  face.SetExpression(static_cast<EXPRESSION>(9));
  EXPECT_EQ(face.sprite->CurLayer, 1) << "no expression: nothing changes";
  face.SetExpression(SCARED);
  EXPECT_EQ(face.sprite->CurLayer, 0) << "scared looks like idle";
  EXPECT_EQ(face.voice, nullptr);
}

// Writes the window's pictures into a scratch data folder and works from there.
class WindowDrawing : public Window {
 protected:
  void SetUp() override {
    Window::SetUp();
    ASSERT_TRUE(getcwd(oldDir, sizeof oldDir));
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // Relative data/ paths now resolve in the scratch folder; the cache is cleared after each
    // chdir so that no lookup from the other folder carries over.
    ClearDataPathCache();
    ClearNoticeLog();
  }
  void TearDown() override {
    Window::TearDown();
    ASSERT_EQ(chdir(oldDir), 0);
    ClearDataPathCache();
  }
  void WritePictures() {
    dir.Write("data/hud/.keep", "");
    // The bars are drawn at twice their size: 5 and 4 rows here become the 10 and 8 that the
    // drawing test expects.
    ASSERT_TRUE(WritePng(dir.path() + "/data/hud/MWinTop.png", 16, 5, Solid(16, 5)));
    ASSERT_TRUE(WritePng(dir.path() + "/data/hud/MWinBottom.png", 16, 4, Solid(16, 4)));
    ASSERT_TRUE(WritePng(dir.path() + "/data/hud/MWinMid.png", 4, 4, Solid(4, 4)));
    ASSERT_TRUE(WritePng(dir.path() + "/data/hud/MWinFaceBox.png", 68, 68, Solid(68, 68)));
    ASSERT_TRUE(WritePng(dir.path() + "/data/hud/infoFaceSet.png", 64, 64, Solid(64, 64)));
  }
  TempDir dir;
  char oldDir[4096];
};

TEST_F(WindowDrawing, TheBoxAndBarsFollowTheLevelAndTheMiddleWaitsForRoom) {
  WritePictures();
  Cutscene::InitMWin(&engine);
  // The fraction must cancel between setting the position and drawing, so the box still starts at
  // 148.
  EMan::ScrollX = 1000.7f;
  EMan::ScrollY = 200;
  Cutscene::MWinSetDrawPos(EMan::GetScrollX() + 145, EMan::GetScrollY() + 80, 300, 100);
  Cutscene::MWin("Hello", Cutscene::infoFaceSet, IDLE, kMWinWaitForKey);
  Frame();  // a twentieth open: 5 pixels, smaller than both bars
  Cutscene::MWinDraw(&engine);
  ASSERT_EQ(rec.boxes.size(), 1u);
  // Boxes are recorded by their centre: the left edge is 3 right of the position set, 145 + 3, and
  // half of the 300 width is added.
  EXPECT_FLOAT_EQ(rec.boxes[0].cx, 148 + 150);
  EXPECT_FLOAT_EQ(rec.boxes[0].cy, 80 + 2.5f);
  EXPECT_FLOAT_EQ(rec.boxes[0].h, 5);
  EXPECT_EQ(rec.quads.size(), 2u) << "top and bottom only";

  while (Cutscene::MWinOpenDelay < 20) Frame();
  rec.quads.clear();
  rec.boxes.clear();
  Cutscene::MWinDraw(&engine);
  ASSERT_EQ(rec.quads.size(), 3u) << "no letter typed yet: the bars and the middle";
  struct Piece {
    float top, bottom;
  };
  // Top 10 high, middle between the bars, bottom 8 high at the box's foot.
  const Piece want[] = {{80, 90}, {90, 172}, {172, 180}};
  for (int i = 0; i < 3; ++i) {
    const ImageQuad& q = rec.quads[i];
    // Takes the extent as positive whichever corner comes first, so the check doesn't depend on
    // the direction the corners run.
    float halfH = q.v[2].y > q.v[0].y ? (q.v[2].y - q.v[0].y) / 2 : (q.v[0].y - q.v[2].y) / 2;
    float halfW = q.v[0].x > q.v[1].x ? (q.v[0].x - q.v[1].x) / 2 : (q.v[1].x - q.v[0].x) / 2;
    EXPECT_FLOAT_EQ(q.ty - halfH, want[i].top) << "piece " << i;
    EXPECT_FLOAT_EQ(q.ty + halfH, want[i].bottom) << "piece " << i;
    EXPECT_FLOAT_EQ(q.tx - halfW, 148) << "piece " << i;
    EXPECT_FLOAT_EQ(2 * halfW, 300) << "piece " << i;
  }
  EXPECT_FLOAT_EQ(MWinFace->x, 145);
  EXPECT_FLOAT_EQ(MWinFace->y, 80);

  // The camera moves: the window stays with the level.
  EMan::ScrollX += 40;
  rec.boxes.clear();
  Cutscene::MWinDraw(&engine);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_FLOAT_EQ(rec.boxes[0].cx, 108 + 150);
}

TEST_F(WindowDrawing, ThePortraitMovesWhileTypingAndRestsOnFrame0After) {
  WritePictures();
  Cutscene::InitMWin(&engine);
  SetAnimationData(&Cutscene::infoFaceSet->aHappy, 0, 3, 0, 0);
  Cutscene::MWinSetDrawPos(0, 0, 300, 100);
  Cutscene::MWin("abcdefgh", Cutscene::infoFaceSet, HAPPY, 0);
  std::vector<int> frames;
  while (!Cutscene::MWinAllWritten()) {
    Frame();
    Cutscene::MWinDraw(&engine);
    frames.push_back(MWinFace->CurFrame);
  }
  // Frame 2 is the last of the three, so seeing it means the portrait went through its animation.
  EXPECT_NE(std::count(frames.begin(), frames.end(), 2), 0) << "it animated";
  Frame();
  Cutscene::MWinDraw(&engine);
  EXPECT_FALSE(MWinFace->AnimationOn);
  EXPECT_EQ(MWinFace->CurFrame, 0);
}

TEST_F(WindowDrawing, MissingFilesAreNoticedAndTheWindowStillRuns) {
  Cutscene::InitMWin(&engine);
  const std::vector<std::string>& log = NoticeLog();
  for (const char* name :
       {"MWinTop.png", "MWinBottom.png", "MWinMid.png", "infoFaceSet.png", "core_font.cff"}) {
    bool found = false;
    for (const std::string& line : log) found = found || line.find(name) != std::string::npos;
    EXPECT_TRUE(found) << name;
  }
  Cutscene::MWinSetDrawPos(10, 10, 200, 60);
  Cutscene::MWin("100% silent", Cutscene::infoFaceSet, IDLE, 0);
  // The 11 characters take 20 + 3 + 10 * 2 = 43 frames and the closing 20, so the window is gone
  // after 63 of the 80.
  for (int i = 0; i < 80; ++i) {
    Frame();
    Cutscene::MWinDraw(&engine);
  }
  EXPECT_FALSE(Cutscene::MWinOn) << "typed, shown and closed without its files";
  EXPECT_TRUE(rec.quads.empty());
}

}  // namespace
