// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture in the data folder loads as the game loads it, keeps to the palette, and the
// sheets the code cuts into cells are big enough and clear behind their figures.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "DataPicture.h"
#include "Palette.h"

namespace {

namespace fs = std::filesystem;

// Loads pictures from the data folder through LoadedPicture, so that transparency is judged by its
// Clear rule, and checks their sizes, colours and figures. Two tables, kSheets and kGrounded,
// drive the tests on cell layout and on feet, with paths relative to DATA_DIR. The palette and
// cell type tests walk the whole folder instead, and count what they visit so that an empty folder
// cannot pass.
struct Sheet {
  const char* path;
  int minW, minH;  // the least the code reads
  // The picture's size is divided by both, so neither may be zero.
  int cellW, cellH;
  bool clearCorners;  // figures on a transparent background: every cell corner is clear
};

// The sizes are lower bounds, and a sheet may grow by whole cells. The player's 960 x 384 at 96 x
// 96, for example, asks for at least 10 columns and 4 rows.
const Sheet kSheets[] = {
    {"Player/Player_Sheet.png", 960, 384, 96, 96, true},
    {"enemy/robot/robot.png", 704, 256, 64, 64, true},
    {"enemy/villager/villager.png", 384, 512, 64, 64, true},
    {"enemy/Trap/Trap.png", 160, 96, 32, 32, true},
    {"enemy/EyeBaby/EyeBaby.png", 224, 64, 32, 32, true},
    {"enemy/GrapeMasher/GrapeMasher.png", 1000, 900, 200, 300, true},
    {"blocks/stoneblock.png", 32, 32, 32, 32, false},
    {"fx/effectsSheet1.png", 256, 160, 32, 32, true},
    {"fx/effectsSheet2.png", 512, 32, 64, 32, true},
    {"hud/health.png", 384, 64, 64, 64, true},
    {"hud/infoFaceSet.png", 64, 64, 64, 64, true},
    {"backent/fire.png", 48, 24, 16, 24, true},
    {"backent/tree.png", 64, 128, 64, 128, true},
    {"backent/boot.png", 64, 32, 64, 32, true},
    {"rain.png", 1, 6, 1, 6, false},
    {"pickups/HealthRestore/HealthRestore_Sheet.png", 11, 12, 11, 12, true},
    {"pickups/HealthRestore/HealthRestore_Pear.png", 11, 18, 11, 18, true},
};

TEST(PictureData, SheetsAreLargeEnoughAndClearBehindTheFigures) {
  for (const Sheet& s : kSheets) {
    const LoadedPicture pic(std::string(DATA_DIR) + "/" + s.path);
    ASSERT_TRUE(pic.ok) << s.path << ": " << IMG_GetError();
    EXPECT_GE(pic.w, s.minW) << s.path;
    EXPECT_GE(pic.h, s.minH) << s.path;
    EXPECT_EQ(pic.w % s.cellW, 0) << s.path << " is not a whole number of cells wide";
    EXPECT_EQ(pic.h % s.cellH, 0) << s.path << " is not a whole number of cells high";
    // The fire is cut into exactly three frames across.
    if (std::string(s.path) == "backent/fire.png") {
      // The lower bound alone would let a fourth frame through: 64 is above 48 and still a
      // multiple of 16.
      EXPECT_EQ(pic.w, 3 * s.cellW);
    }
    if (!s.clearCorners) continue;
    // A cell is visited only if it fits completely. The size checks above record a failure without
    // stopping the test, so this bound is what keeps the corner lookups inside a picture of uneven
    // size.
    for (int y = 0; y + s.cellH <= pic.h; y += s.cellH)
      for (int x = 0; x + s.cellW <= pic.w; x += s.cellW)
        for (auto [cx, cy] : {std::pair{x, y},
                              {x + s.cellW - 1, y},
                              {x, y + s.cellH - 1},
                              {x + s.cellW - 1, y + s.cellH - 1}})
          EXPECT_TRUE(pic.Clear(cx, cy))
              << s.path << " cell at " << x << "," << y << " is not clear at its corner " << cx << "," << cy;
  }
}

TEST(PictureData, EveryPictureLoadsAndUsesOnlyThePalette) {
  Palette palette;
  // Load answers with an error text, and an empty one means success.
  ASSERT_EQ(palette.Load(PALETTE_FILE), "");
  int pictures = 0;
  for (const auto& entry : fs::recursive_directory_iterator(DATA_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".png" && ext != ".pnga") continue;
    const LoadedPicture pic(entry.path().string());
    ASSERT_TRUE(pic.ok) << entry.path() << ": " << IMG_GetError();
    ++pictures;
    // A set keeps one entry for each stray colour however many pixels use it. The entry shown as
    // first is the lowest in text order, not the first one met in the picture.
    std::set<std::string> strays;
    for (int y = 0; y < pic.h; ++y)
      for (int x = 0; x < pic.w; ++x) {
        // Transparent pixels are left out because magenta may not be a palette colour, and the
        // colour under alpha 0 is never seen.
        if (pic.Clear(x, y)) continue;
        const uint8_t* p = pic.At(x, y);
        if (!palette.Contains(Rgba{p[0], p[1], p[2], p[3]}))
          strays.insert(std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + " " +
                        std::to_string(p[3]));
      }
    // The message is only put together when the check fails, and then the set has an entry, so
    // begin() can be dereferenced.
    EXPECT_TRUE(strays.empty()) << entry.path() << " has colours outside the palette, first "
                                << *strays.begin();
  }
  EXPECT_GT(pictures, 0);
}

// Standing and walking cells keep the feet on the ground line: something is drawn on it.
struct Grounded {
  const char* path;
  // The row counts cells down from the top of the sheet, and the frames run from column 0 to the
  // right. Together they must stay inside the picture, because Clear looks up pixels without a
  // bounds check.
  int cellW, cellH, row, frames;
  int groundY;                  // last pixel row of the feet, from the cell's top
  std::set<int> airborne = {};  // frames with both feet up (a run's flight)
};
// In most entries the ground is the cell's last pixel row, such as 95 of 96. The GrapeMasher
// stands at 297 in a cell 300 high, so its rows 298 and 299 must be clear.
const Grounded kGrounded[] = {
    {"Player/Player_Sheet.png", 96, 96, 0, 10, 95},
    {"Player/Player_Sheet.png", 96, 96, 2, 10, 95, {2, 7}},
    {"enemy/robot/robot.png", 64, 64, 0, 6, 63},
    {"enemy/robot/robot.png", 64, 64, 1, 11, 63},
    {"enemy/villager/villager.png", 64, 64, 0, 2, 63},
    {"enemy/villager/villager.png", 64, 64, 6, 2, 63},
    {"enemy/villager/villager.png", 64, 64, 7, 6, 63},
    {"enemy/Trap/Trap.png", 32, 32, 0, 1, 31},
    {"enemy/EyeBaby/EyeBaby.png", 32, 32, 0, 4, 31},
    {"enemy/GrapeMasher/GrapeMasher.png", 200, 300, 0, 4, 297},
};

TEST(PictureData, FeetRestOnTheGroundLine) {
  for (const Grounded& g : kGrounded) {
    const LoadedPicture pic(std::string(DATA_DIR) + "/" + g.path);
    ASSERT_TRUE(pic.ok) << g.path;
    for (int f = 0; f < g.frames; ++f) {
      const int y0 = g.row * g.cellH;
      // Looks for one drawn pixel across the width of this frame only. For robot row 1, frame 10,
      // ground 63, it scans x = 640 to 703 at y = 64 + 63 = 127.
      auto drawnOn = [&](int y) {
        for (int x = f * g.cellW; x < (f + 1) * g.cellW; ++x)
          if (!pic.Clear(x, y0 + y)) return true;
        return false;
      };
      // This works both ways: a grounded frame must touch the line, and an airborne one must leave
      // it empty.
      EXPECT_EQ(drawnOn(g.groundY), !g.airborne.count(f))
          << g.path << " row " << g.row << " frame " << f << " is not on the ground as it should be";
      // Airborne frames are held to this as well. Where the ground is the last row of the cell,
      // the loop has nothing to do.
      for (int y = g.groundY + 1; y < g.cellH; ++y)
        EXPECT_FALSE(drawnOn(y)) << g.path << " row " << g.row << " frame " << f
                                 << " reaches below the ground at " << y;
    }
  }
}

// Each tile sheet's ".types" file describes exactly the sheet's 32 x 32 cells, with names the
// level tool knows.
TEST(PictureData, CellTypeMapsMatchTheirSheets) {
  const std::set<std::string> names = {"NONSOLID",
                                       "SOLID",
                                       "WATER",
                                       "THROUGH_TOP",
                                       "SPIKE_TOP",
                                       "SPIKE_BOTTOM",
                                       "SPIKE_LEFT",
                                       "SPIKE_RIGHT",
                                       "SPIKE_TOPLEFT",
                                       "SPIKE_TOPRIGHT",
                                       "SPIKE_BOTTOMLEFT",
                                       "SPIKE_BOTTOMRIGHT"};
  constexpr int kTile = 32;
  int maps = 0;
  for (const auto& entry : fs::recursive_directory_iterator(DATA_DIR)) {
    if (entry.path().extension() != ".types") continue;
    ++maps;
    fs::path sheet = entry.path();
    sheet.replace_extension(".png");
    // The .png name is tried first, and the .pnga name is used only when there is no such file.
    if (!fs::exists(sheet)) sheet.replace_extension(".pnga");
    const LoadedPicture pic(sheet.string());
    ASSERT_TRUE(pic.ok) << entry.path() << " has no sheet beside it";
    std::ifstream in(entry.path());
    std::string word;
    int cols = 0, rows = 0;
    ASSERT_TRUE(in >> word >> cols >> rows && word == "cells") << entry.path();
    EXPECT_EQ(cols, pic.w / kTile) << entry.path();
    EXPECT_EQ(rows, pic.h / kTile) << entry.path();
    int count = 0;
    // Words are read without regard to line breaks, so the total below is what ties the names to
    // the header: "cells 2 2" needs four of them.
    while (in >> word) {
      EXPECT_TRUE(names.count(word)) << entry.path() << ": \"" << word << "\"";
      ++count;
    }
    EXPECT_EQ(count, cols * rows) << entry.path();
  }
  EXPECT_GT(maps, 0) << "no cell type maps in " << DATA_DIR;
}

}  // namespace
