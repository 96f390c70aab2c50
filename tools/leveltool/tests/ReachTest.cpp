// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "Envelope.h"
#include "Reachability.h"

namespace {

// A level's collision layer drawn as text: '#' solid, '=' through-top, '~' water.
LevelFile Drawn(const std::vector<std::string>& rows) {
  // The rows must be of equal width, as the first sets it for the whole level. Every layer gets w
  // * h empty cells, and only the collision layer is then filled. Any character other than '.',
  // '#' and '=' becomes water.
  LevelFile f;
  f.h = static_cast<int>(rows.size());
  f.w = static_cast<int>(rows[0].size());
  f.sheets = {"Street.png"};
  for (auto& layer : f.layers) layer.assign(static_cast<size_t>(f.w) * f.h, std::nullopt);
  for (int r = 0; r < f.h; ++r) {
    for (int c = 0; c < f.w; ++c) {
      const char ch = rows[r][c];
      if (ch == '.') continue;
      f.layers[kCollisionLayer][static_cast<size_t>(r) * f.w + c] = LevelCell{0,
                                                                              ch == '#'   ? SOLID
                                                                              : ch == '=' ? THROUGH_TOP
                                                                                          : WATER,
                                                                              1, 1};
    }
  }
  return f;
}

// The level and its grid are static, so they outlive the call, but the next call replaces both.
// The level is set first because the grid is built from it.
ReachResult Search(const std::vector<std::string>& rows, bool boots = false) {
  static LevelFile f;
  static std::unique_ptr<LevelGrid> grid;
  f = Drawn(rows);
  grid = std::make_unique<LevelGrid>(f);
  ReachProblem p;
  p.grid = grid.get();
  p.boots = boots;
  p.eastOpen = true;
  // The drawing needs something to land on in column 2.
  p.starts.push_back({2, 0, false});  // dropped in over column 2
  return SearchReach(p);
}

bool Has(const std::vector<ReachCell>& cells, int column, int row) {
  return std::any_of(cells.begin(), cells.end(),
                     [&](const ReachCell& c) { return c.column == column && c.row == row; });
}

TEST(Envelope, JumpNumbersMatchTheMovementTable) {
  EXPECT_EQ(AirFrames(0), 68);
  // Widths are in world pixels, 64 to a tile. At equal height 180 clears two tiles (128) but not
  // three (192); the boots' 282 clears three and, just, four (256). A positive first argument is a
  // landing further down, which widens the gap, and a negative one is a landing higher up.
  EXPECT_EQ(WidestGap(0, false), 180);
  EXPECT_EQ(WidestGap(0, true), 282);
  EXPECT_EQ(WidestGap(64, false), 194);
  EXPECT_EQ(WidestGap(128, false), 206);
  EXPECT_LT(WidestGap(-136, false), 0);  // higher than a full jump
}

// A three-deep ditch beside the path is a pocket; the ledge two rows up and the two-deep
// dip are not.
TEST(Reach, PocketIsFlaggedAndReachableLedgeIsNot) {
  // A cell is named by the tile stood on. The ledge is (4, 4), two rows above the path on row 6.
  // The dip at column 14 lacks rows 6 and 7, so its bottom is row 8. The ditch at columns 7 and 8
  // lacks rows 6 to 8, so its bottom is row 9.
  const auto r = Search({
      "....................",
      "....................",
      "....................",
      "....................",
      "....##..............",
      "....................",
      "#######..#####..####",
      "#######..#####..####",
      "#######..###########",
      "####################",
      "####################",
      "####################",
  });
  EXPECT_TRUE(r.goalReached);
  EXPECT_TRUE(Has(r.reached, 4, 4));
  EXPECT_FALSE(Has(r.pockets, 4, 4));
  EXPECT_TRUE(Has(r.reached, 14, 8));
  EXPECT_FALSE(Has(r.pockets, 14, 8));
  EXPECT_TRUE(Has(r.pockets, 7, 9));
  EXPECT_TRUE(Has(r.pockets, 8, 9));
  // The count shows that nothing beyond the two ditch cells is flagged.
  EXPECT_EQ(r.pockets.size(), 2u);
}

// Gaps at the same height: two tiles without the boots, three (and a barely fourth) with.
TEST(Reach, GapsFollowTheEnvelope) {
  struct Case {
    const char* floor;
    bool boots;
    bool across;
  };
  // The gaps are 2, 3, 3 and 5 tiles: 128, 192, 192 and 320 pixels. Against 180 without the boots
  // and 282 with them, the first and third can be jumped.
  const Case cases[] = {
      {"########..##########", false, true},
      {"#######...##########", false, false},
      {"#######...##########", true, true},
      {"######.....#########", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.floor) + (c.boots ? " with boots" : ""));
    const auto r = Search({"....................", "....................", "....................",
                           "....................", c.floor, std::string(20, '#')},
                          c.boots);
    // Column 15 lies beyond the gap in each case, the furthest of which ends at column 10.
    EXPECT_EQ(Has(r.reached, 15, 4), c.across);
  }
}

// Water with a flush bank is left by swimming; a bank higher than the surface is not.
TEST(Reach, WaterIsLeftOnlyOverAFlushBank) {
  // The water is six tiles wide, 384 pixels, too far to jump, so the way east leads through it.
  // Here its surface on row 3 is level with the banks.
  const auto flush = Search({"....................", "....................", "....................",
                             "#####~~~~~~#########", "#####~~~~~~#########", std::string(20, '#')});
  EXPECT_TRUE(flush.goalReached);
  EXPECT_TRUE(flush.pockets.empty());
  // The surface is now on row 4, and the wall at column 11 rises over it through rows 2 and 3. The
  // east edge lies behind that wall, so the goal is lost.
  const auto walled =
      Search({"....................", "....................", "...........#........", "...........#........",
              "#####~~~~~~#########", "#####~~~~~~#########", std::string(20, '#')});
  EXPECT_FALSE(walled.goalReached);
}

}  // namespace
