// SPDX-License-Identifier: GPL-3.0-or-later
// Screen shake and screen capture.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/GameEngine.h"
#include "graphics/RenderBackend.h"
#include "graphics/backend/PictureIO.h"

// Swings the view along a sine wave for a set number of updates, and saves a rectangle of the
// frame buffer as a picture. Shake only stores the settings; each ShakeUpd turns them into the
// offsets ShakeX and ShakeY and counts the timer down. TakeScreenShot and StartMovie just leave a
// name and flags in static fields, while ScreenShot reads and writes at once, using the rectangle
// from SetRecordBox.
int GameEngine::recordDelay = 2;
BOOL GameEngine::takeScreen = 0;
BOOL GameEngine::recordMovie = 0;
char GameEngine::screenFName[256] = {};
int GameEngine::recordX = 0;
int GameEngine::recordY = 0;
int GameEngine::recordW = 640;
int GameEngine::recordH = 480;

void GameEngine::Shake(float ampX, float ampY, float speed, float dur) {
  // The speed is a divisor of the phase step.
  if (speed == 0) return;
  // Only a shake that starts from rest resets the phase; one that replaces a running shake goes on
  // from the current phase.
  if (ShakeTimer <= 0) {
    ShakeX = ShakeY = 0;
    ShakeCounter = 0;
  }
  ShakeAmpX = ampX;
  ShakeAmpY = ampY;
  ShakeSpeed = speed;
  ShakeTimer = dur;
}

void GameEngine::ShakeUpd() {
  if (ShakeTimer <= 0) {
    ShakeX = ShakeY = 0;
    return;
  }
  ShakeX = static_cast<float>(std::sin(static_cast<double>(ShakeCounter)) * ShakeAmpX);
  ShakeY = static_cast<float>(std::sin(static_cast<double>(ShakeCounter)) * ShakeAmpY);
  // Half a wave takes ShakeSpeed updates: at 10 the phase grows by 0.314, so a full swing lasts
  // about 20 updates.
  ShakeCounter += static_cast<float>(3.14 / ShakeSpeed);
  if (ShakeCounter > 6.28f) ShakeCounter = 0;
  ShakeTimer -= 1;
  // The shake still runs its course, so that whatever waits on it waits as long.
  if (mode.noShake) ShakeX = ShakeY = 0;
}

bool GameEngine::ScreenShot(const char* filename, std::string* error) {
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(recordW, 0)) * std::max(recordH, 0) * 4, 0);
  if (!gEngine || !gEngine->gfx || recordW <= 0 || recordH <= 0 ||
      !gEngine->gfx->ReadPixels(recordX, recordY, recordW, recordH, pixels.data())) {
    *error = "nothing is drawn";
    return false;
  }
  // The frame buffer's rows run bottom-up; the file's top row is the top of the screen.
  size_t rowBytes = static_cast<size_t>(recordW) * 4;
  std::vector<uint8_t> row(rowBytes);
  // With 5 rows, 0 and 4, then 1 and 3 change places; row 2 stays.
  for (int y = 0; y < recordH / 2; ++y) {
    uint8_t* a = &pixels[y * rowBytes];
    uint8_t* b = &pixels[(recordH - 1 - y) * rowBytes];
    std::memcpy(row.data(), a, rowBytes);
    std::memcpy(a, b, rowBytes);
    std::memcpy(b, row.data(), rowBytes);
  }
  return SaveBmp(filename, recordW, recordH, pixels.data(), error);
}

void GameEngine::TakeScreenShot(const char* filename) {
  std::snprintf(screenFName, sizeof screenFName, "%s", filename);
  takeScreen = 1;
}

void GameEngine::StartMovie(const char* filename) {
  recordMovie = 1;
  std::snprintf(screenFName, sizeof screenFName, "%s", filename);
  takeScreen = 1;
}

void GameEngine::EndMovie() { recordMovie = 0; }

void GameEngine::SetRecordBox(int sx, int sy, int sw, int sh) {
  recordX = sx;
  recordY = sy;
  recordW = sw;
  recordH = sh;
}
