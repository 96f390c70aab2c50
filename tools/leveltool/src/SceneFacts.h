// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Positions the story scenes and the per-level set-up use, fixed in the game's code; the
// story checks and the preview both work from these.

#include "EntityKinds.h"
#include "world/LevelSetupTable.h"

// The lake scene: the player walks right to x 3552; the camera aims for these x; a villager
// drops in at (3328, 320); the boots rise from (3840, 704) to y 320.
constexpr int kLakeStopX = 3552;
constexpr int kLakeCameraTargets[] = {3520, 3456, 3328};
constexpr Point kLakeVillager = {3328, 320};
constexpr int kLakeVillagerSize = 128;
constexpr Point kBootsFrom = {3840, 704}, kBootsTo = {3840, 320};

// The arena: the arrival walk ends at x 1664; the boss drops down x 1998 to 2054.
constexpr int kBossWalkToX = 1664;
constexpr int kBossDropLeft = 1998, kBossDropWidth = 56;
// The boss calls each robot 400 px beyond the player's centre, here after the walk.
constexpr int kBossRobotCall = 400;
constexpr int kPlayerCentreAfterWalk = kBossWalkToX + kPlayerBox.x + kPlayerBox.w / 2;

// The ending: the player is put at x 576, the camera at (526, 160), and the townspeople
// speak in these windows.
constexpr int kEndingX = 576;
struct WorldRect {
  int x, y, w, h;
};
constexpr WorldRect kEndingWindows[] = {
    {876, 360, 250, 200}, {726, 360, 250, 225}, {906, 360, 250, 150}, {806, 360, 250, 225}};

// The fires of the broken city and the arena, drawn behind every tile layer.
constexpr int kFireSize = 48;
constexpr Point kFires[] = {{2056, 377}, {2229, 353}, {2020, 254}, {2290, 476}, {1811, 266}, {1706, 378},
                            {1801, 469}, {1288, 292}, {1375, 398}, {1515, 349}, {1404, 503}, {915, 220},
                            {940, 338},  {868, 462},  {649, 254},  {687, 376},  {570, 458},  {328, 332},
                            {134, 291},  {174, 400},  {172, 476}};
constexpr int kFireCount = static_cast<int>(sizeof kFires / sizeof kFires[0]);

// The camera the per-level set-up gives most levels on load, and what the view never shows.
constexpr int kViewW = 640, kViewH = 480;
constexpr int kHiddenLeft = 96, kHiddenRight = 128, kHiddenTop = 96, kHiddenBottom = 128;
constexpr int kDefaultCameraY = static_cast<int>(kCityCameraY);
