// SPDX-License-Identifier: GPL-3.0-or-later
// The tile layer draws exactly the cells that meet the screen, whatever the camera.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "graphics/Quad.h"
#include "unit/level_fixture.h"
#include "world/TileMap.h"

namespace {

using TileMapDraw = LevelTest;

struct Camera {
  float x, y;
};

}  // namespace

TEST_F(TileMapDraw, DrawsEveryCellOnScreenAndNoOther) {
  WriteSheet("data/tiles/plain.png", 2, 2);
  GImage* sheet = GImage::CreateNew("data/tiles/plain.png");
  constexpr int kW = 30, kH = 20;
  TileMap map(&engine, kW, kH);
  for (int x = 0; x < kW; ++x) {
    for (int y = 0; y < kH; ++y) map.SetTile(x, y, new Tile(&engine, sheet, SOLID, 1, 1));
  }
  // Edges of the screen on cell borders, just off them, fractions, and views half or wholly
  // beyond the map on every side.
  const Camera cameras[] = {{0, 0},     {-64, -64}, {-65, -65}, {-63.5f, 0},  {64, 64},     {63.5f, 127.25f},
                            {576, 416}, {577, 417}, {1280, 0},  {1344, 1200}, {-700, -500}, {5000, 5000}};
  for (const Camera& c : cameras) {
    std::vector<std::pair<int, int>> expected;
    for (int x = 0; x < kW; ++x) {
      for (int y = 0; y < kH; ++y) {
        float sx = static_cast<float>(kTileSize * x) - c.x, sy = static_cast<float>(kTileSize * y) - c.y;
        // Off screen at its place, or at that place truncated to whole pixels as drawn.
        int px = static_cast<int>(sx), py = static_cast<int>(sy);
        if (!IsOffScreen(sx, sy, kTileSize, kTileSize) &&
            !IsOffScreen(static_cast<float>(px), static_cast<float>(py), kTileSize, kTileSize)) {
          expected.emplace_back(px, py);
        }
      }
    }
    gfx.quads.clear();
    map.Update(c.x, c.y);
    std::vector<std::pair<int, int>> drawn;
    for (const ImageQuad& q : gfx.quads) {
      drawn.emplace_back(static_cast<int>(q.tx) - kTileSize / 2, static_cast<int>(q.ty) - kTileSize / 2);
    }
    std::sort(expected.begin(), expected.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, expected) << "camera " << c.x << ", " << c.y;
  }
}
