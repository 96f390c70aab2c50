// SPDX-License-Identifier: GPL-3.0-or-later
// Level edges: the put-back of a closed edge, the crossing into a neighbour and where the
// player and the camera arrive.

#include <gtest/gtest.h>

#include <string>

#include "cutscenes/Cutscene.h"
#include "entities/EMan.h"
#include "level_fixture.h"

namespace {

// Builds the text of a level with no tiles in it, in the layout that Start hands to KLevel as a
// file. A side left at "NONE" has no neighbour, so a test names just the exits it needs.
std::string EmptyLevel(const std::string& name, int w, int h, const std::string& east = "NONE",
                       const std::string& west = "NONE", const std::string& south = "NONE",
                       const std::string& north = "NONE") {
  // The header lists the neighbours as north, south, east, west, while the parameters run east,
  // west, south, north. Swapping two here would send the player through the wrong edge.
  std::string text = name + " #\n" + std::to_string(w) + " " + std::to_string(h) + "\n" + north + " " +
                     south + " " + east + " " + west + "\n0\n";
  // Four layers follow, one "x" a cell: 20 x 14 gives 280 cells a layer and 1120 in all. The
  // counts must agree with the size in the header.
  for (int layer = 0; layer < 4; ++layer) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) text += "x ";
      text += "\n";
    }
  }
  return text + "0\n0\n0\n";
}

// Fixture for the edge tests. It gives the player a fixed collision box, so his centre is at x +
// 40 and y + 60, and the expected numbers below rest on that.
class Borders : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Player* p = EMan::GetPlayer();
    p->cx = 20;
    p->cy = 10;
    p->cw = 40;
    p->ch = 100;
  }
  // Writes the level into the scratch folder and makes it the current one. Neighbours are looked
  // up by file name on crossing, so a test must write those it wants to exist before it calls
  // Borders.
  void Start(const std::string& text) {
    dir.Write("data/klevel/here.ckl", text);
    KLevel::curLevel = new KLevel(&engine, "data/klevel/here.ckl", 0);
    ASSERT_FALSE(KLevel::curLevel->loadFailed);
  }
  // Puts the player's centre at (cx, cy).
  void CentreAt(float cx, float cy) {
    Player* p = EMan::GetPlayer();
    // The reverse of the centre calculation: x = cx - 20 - 20 and y = cy - 10 - 50. Both sizes are
    // even, so halving them loses nothing.
    p->x = cx - p->cx - p->cw / 2;
    p->y = cy - p->cy - p->ch / 2;
  }
  Player* player() { return EMan::GetPlayer(); }
};

TEST_F(Borders, EastCrossingHappensOnePixelPastTheLine) {
  // A level whose set-up leaves the camera's height alone.
  dir.Write("data/klevel/next.ckl", EmptyLevel("DeadWoods_0x0", 30, 14));
  Start(EmptyLevel("here", 20, 14, "next.ckl"));
  // The east line of a level 20 tiles wide is at 1280 - 128 = 1152. A centre exactly on it stays;
  // 1153 crosses.
  CentreAt(64 * 20 - 128, 300);
  KLevel::Borders();
  EXPECT_EQ(KLevel::curLevel->name, "here");
  CentreAt(64 * 20 - 127, 300);
  const float y = player()->y;
  // Camera height and speed get values other than zero first, so that the checks can tell a kept
  // height from a reset one and see the speed cleared.
  EMan::ScrollY = 150;
  EMan::tsVelX = 3;
  KLevel::Borders();
  EXPECT_EQ(KLevel::curLevel->name, "DeadWoods_0x0");
  EXPECT_FLOAT_EQ(player()->x, 96);
  EXPECT_FLOAT_EQ(player()->y, y);
  EXPECT_FLOAT_EQ(EMan::ScrollX, 96);
  EXPECT_FLOAT_EQ(EMan::ScrollY, 150);
  EXPECT_FLOAT_EQ(EMan::tsVelX, 0);
  // The arrival point is also stored in whole pixels: x 96, and y 300 - 60 = 240.
  EXPECT_EQ(KLevel::enterX, 96);
  EXPECT_EQ(KLevel::enterY, static_cast<int>(y));
}

TEST_F(Borders, WestAndNorthArrivals) {
  dir.Write("data/klevel/west.ckl", EmptyLevel("west", 30, 14));
  Start(EmptyLevel("here", 20, 14, "NONE", "west.ckl"));
  // The west line is at 96, so 95 is just past it.
  CentreAt(95, 300);
  KLevel::Borders();
  ASSERT_EQ(KLevel::curLevel->name, "west");
  // The new level is 30 tiles or 1920 pixels wide. At x 1732 his centre is 1772, 20 pixels inside
  // its east line at 1792, and the camera sits at its right limit, 1920 - 768 = 1152.
  EXPECT_FLOAT_EQ(player()->x, 1732);
  EXPECT_FLOAT_EQ(EMan::ScrollX, 1152);

  dir.Write("data/klevel/up.ckl", EmptyLevel("up", 30, 20));
  dir.Write("data/klevel/low.ckl", EmptyLevel("low", 30, 14, "NONE", "NONE", "NONE", "up.ckl"));
  delete KLevel::curLevel;
  KLevel::curLevel = new KLevel(&engine, "data/klevel/low.ckl", 0);
  CentreAt(500, 126);
  KLevel::Borders();
  ASSERT_EQ(KLevel::curLevel->name, "up");
  // His centre lands just inside the new level's south line, so he does not go straight back.
  EXPECT_FLOAT_EQ(player()->GetCenterY(), 64 * 20 - 128 - 1);
  // The camera arrives at the bottom limit: 1280 - 608 = 672.
  EXPECT_FLOAT_EQ(EMan::ScrollY, 64 * 20 - 608);
  KLevel::Borders();
  EXPECT_EQ(KLevel::curLevel->name, "up");
}

TEST_F(Borders, ClosedEdgesPutThePlayerBack) {
  Start(EmptyLevel("here", 20, 14));
  CentreAt(2000, 300);
  KLevel::Borders();
  EXPECT_FLOAT_EQ(player()->GetCenterX(), 64 * 20 - 128);
  CentreAt(50, 300);
  KLevel::Borders();
  EXPECT_FLOAT_EQ(player()->GetCenterX(), 96);
  CentreAt(500, 2000);
  KLevel::Borders();
  // East and west put back his centre, but top and bottom set y itself. Here y is 896 - 128 = 768,
  // which leaves his centre at 828.
  EXPECT_FLOAT_EQ(player()->y, 64 * 14 - 128);  // his y, not his centre
  CentreAt(500, 20);
  KLevel::Borders();
  EXPECT_FLOAT_EQ(player()->y, 127);
}

// With two edges passed at once, a single call corrects x alone; y is still beyond the bottom line
// afterwards.
TEST_F(Borders, OneEdgeAFrameEastFirst) {
  Start(EmptyLevel("here", 20, 14));
  CentreAt(2000, 2000);
  KLevel::Borders();
  EXPECT_FLOAT_EQ(player()->GetCenterX(), 64 * 20 - 128);
  EXPECT_GT(player()->GetCenterY(), 64 * 14 - 128);
}

// Held at the east edge every frame, he would fall past a closed bottom for ever.
TEST_F(Borders, ScreenBelowAClosedBottomHeIsLostAsInAPit) {
  Start(EmptyLevel("here", 20, 14));
  player()->HP = 3;
  // The centre is 400 pixels under the level's end, less than the 480 of a screen; the 700 used
  // below is more.
  CentreAt(2000, 64 * 14 + 400);
  KLevel::Borders();
  EXPECT_EQ(player()->HP, 3) << "not yet a screen below";
  CentreAt(2000, 64 * 14 + 700);
  KLevel::Borders();
  EXPECT_EQ(player()->HP, 0);
}

TEST_F(Borders, LockedBordersAndMissingNeighboursHold) {
  Start(EmptyLevel("here", 20, 14, "gone.ckl"));
  CentreAt(2000, 300);
  KLevel::Borders();  // the neighbour's file is missing: the level stays, the edge holds
  EXPECT_EQ(KLevel::curLevel->name, "here");
  EXPECT_FLOAT_EQ(player()->GetCenterX(), 64 * 20 - 128);
  EXPECT_NE(NoticeWith("gone.ckl"), "");

  // Now the neighbour can be loaded, so the lock is what keeps him here.
  dir.Write("data/klevel/gone.ckl", EmptyLevel("gone", 30, 14));
  EMan::lockedBorders = 1;
  CentreAt(2000, 300);
  KLevel::Borders();
  EXPECT_EQ(KLevel::curLevel->name, "here");
  EMan::lockedBorders = 0;
}

TEST_F(Borders, DuringASceneEveryEdgeHolds) {
  dir.Write("data/klevel/next.ckl", EmptyLevel("next", 30, 14));
  // All four neighbours exist, so without the scene any of the positions below would lead out of
  // the level.
  Start(EmptyLevel("here", 20, 14, "next.ckl", "next.ckl", "next.ckl", "next.ckl"));
  Cutscene::on = 1;
  const float centres[][2] = {{2000, 300}, {10, 300}, {300, 2000}, {300, 10}};
  for (const auto& c : centres) {
    CentreAt(c[0], c[1]);
    KLevel::Borders();
    EXPECT_EQ(KLevel::curLevel->name, "here");
  }
  Cutscene::on = 0;
  // The same spot as the first case now crosses, which shows that the scene was what held the
  // edge.
  CentreAt(2000, 300);
  KLevel::Borders();
  EXPECT_EQ(KLevel::curLevel->name, "next");
}

TEST_F(Borders, AnArmedExitFadesFirstAndTheCrossingFollows) {
  dir.Write("data/klevel/next.ckl", EmptyLevel("next", 30, 14));
  Start(EmptyLevel("here", 20, 14, "next.ckl"));
  // Arms the right-hand exit. The first Borders call past it then starts the fade instead of
  // loading, drawing the fade moves it on, and a second call after its end does the crossing.
  KLevel::SetExitTransition(1, RIGHT);
  CentreAt(2000, 300);
  const float x = player()->x;
  KLevel::Borders();
  EXPECT_TRUE(KLevel::isTransition());
  EXPECT_FLOAT_EQ(player()->x, x);  // he stays beyond the edge while it fades
  while (KLevel::isTransition()) KLevel::DrawExitFade(&engine);
  KLevel::Borders();
  EXPECT_EQ(KLevel::curLevel->name, "next");
}

}  // namespace
