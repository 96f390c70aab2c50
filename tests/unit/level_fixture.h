// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A scratch working folder with a data tree, an engine drawing into a recorder, and the
// player in slot 0, as a level expects to find them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/DataPath.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "support/RecordingBackend.h"
#include "support/TestSupport.h"
#include "world/AnimatedTileSet.h"
#include "world/KLevel.h"

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(getcwd(oldDir, sizeof oldDir));
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    ClearDataPathCache();
    ClearNoticeLog();
    engine.gfx = &gfx;
    GameEngine::gEngine = &engine;
    EMan::Add(new Player(&engine, 600, 400));
  }
  void TearDown() override {
    delete KLevel::curLevel;
    KLevel::curLevel = nullptr;
    KLevel::exitTransitionType = 0;
    KLevel::exitTransitionTimer = 0;
    EMan::Clear();
    AnimatedTileSet::FreeAll();
    GImage::FreeAll();
    GameEngine::gEngine = nullptr;
    engine.gfx = nullptr;
    ASSERT_EQ(chdir(oldDir), 0);
    ClearDataPathCache();
  }

  static std::string Fixture(const std::string& name) {
    return std::string(BOGRIN_FIXTURES) + "/levels/" + name;
  }

  // The notice that mentions `part`, or an empty text.
  static std::string NoticeWith(const std::string& part) {
    for (const std::string& n : NoticeLog()) {
      if (n.find(part) != std::string::npos) return n;
    }
    return "";
  }

  void WriteSheet(const std::string& relPath, int cellsX, int cellsY) {
    dir.Write(relPath, "");
    std::vector<unsigned char> px(static_cast<size_t>(cellsX) * 32 * cellsY * 32 * 4, 255);
    ASSERT_TRUE(WritePng(dir.path() + "/" + relPath, cellsX * 32, cellsY * 32, px));
  }

  TempDir dir;
  char oldDir[4096] = {};
  RecordingBackend gfx;
  GameEngine engine;
};
