// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game looks for its data, and how a level named on the command line is found.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/GameFolder.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(GameFolder, EachPlaceAloneIsFound) {
  // The layout: start/ (where the player starts), PREFIX/games (the executable) and
  // PREFIX/share/games/bogrin; each case puts the data folder in one of them only.
  struct Case {
    const char* dataIn;
    const char* expected;  // "" stays in the working folder
  } cases[] = {
      {"start", ""},
      {"prefix/games", "prefix/games"},
      {"prefix/share/games/bogrin", "prefix/share/games/bogrin"},
      {nullptr, ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    fs::create_directories(dir.path() + "/start");
    fs::create_directories(dir.path() + "/prefix/games");
    if (c.dataIn) fs::create_directories(dir.path() + "/" + c.dataIn + "/data/klevel");
    std::string found = FindGameFolder(dir.path() + "/start", dir.path() + "/prefix/games/");
    std::string want = *c.expected ? (fs::path(dir.path()) / c.expected).string() : "";
    EXPECT_EQ(found, want) << (c.dataIn ? c.dataIn : "nowhere");
  }
}

TEST(GameFolder, TheWorkingFolderWinsOverTheOthers) {
  TempDir dir;
  for (const char* d :
       {"start/data/Klevel", "prefix/games/data/klevel", "prefix/share/games/bogrin/data/klevel"}) {
    fs::create_directories(dir.path() + "/" + d);
  }
  EXPECT_EQ(FindGameFolder(dir.path() + "/start", dir.path() + "/prefix/games"), "");
  fs::remove_all(dir.path() + "/start/data");
  EXPECT_EQ(FindGameFolder(dir.path() + "/start", dir.path() + "/prefix/games"),
            dir.path() + "/prefix/games");
}

TEST(GameFolder, AnUnrelatedDataFolderIsPassedOver) {
  // A desktop launch starts in the home folder, whose "data" may be anybody's.
  TempDir dir;
  fs::create_directories(dir.path() + "/start/data/photos");
  dir.Write("start/data/klevel", "a file, not the levels folder");
  fs::create_directories(dir.path() + "/prefix/share/games/bogrin/data/klevel");
  EXPECT_EQ(FindGameFolder(dir.path() + "/start", dir.path() + "/prefix/games"),
            dir.path() + "/prefix/share/games/bogrin");
}

TEST(GameFolder, ALevelOnTheCommandLineIsSeenFromTheStartFolder) {
  TempDir dir;
  dir.Write("mine.ckl", "x");
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir.path().c_str()), 0);
  EXPECT_EQ(PathFromStartFolder("mine.ckl"), fs::path(dir.path()) / "mine.ckl");
  // Not here: left for the game folder's path rule.
  EXPECT_EQ(PathFromStartFolder("data/klevel/Level2.ckl"), "data/klevel/Level2.ckl");
  EXPECT_EQ(PathFromStartFolder(""), "");
  ASSERT_EQ(chdir(old), 0);
}
