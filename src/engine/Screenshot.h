// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The F12 screenshot: the game's 640 x 480 picture as a PNG in the player's pictures folder,
// named by date and time.

#include <ctime>
#include <string>
#include <vector>

class GameEngine;

// The picture as the player sees it, at 640 x 480 whatever the window's size: RGBA, rows
// top first. False when nothing is drawn (the null back end).
bool CaptureGamePicture(GameEngine* engine, std::vector<unsigned char>* rgba);

// `xdg-user-dir PICTURES` when that names a folder, else ~/Pictures, else fallback.
std::string PicturesFolder(const std::string& fallback);

// "bogrin-YYYY-MM-DD-HHMMSS.png" in folder; a second shot within the same second gets "-2".
std::string ScreenshotPath(const std::string& folder, std::time_t when);

// Captures and writes the picture; "saved PATH" or "could not save: REASON" is noticed.
// The path written goes to saved when given.
bool SaveScreenshot(GameEngine* engine, const std::string& folder, std::string* saved = nullptr);
