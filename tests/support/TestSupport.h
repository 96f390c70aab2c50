// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared helpers for the tests: a headless engine and small files in a scratch folder.

#include <string>
#include <vector>

#include "engine/GameEngine.h"

// A scratch folder under the system's temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  std::string Write(const std::string& relPath, const std::string& content) const;

 private:
  std::string path_;
};

// Works in another folder while the object lives, then goes back to the one before. Both
// times the game's memory of where its data files are is cleared, as it depends on the folder.
class ScopedWorkingDir {
 public:
  explicit ScopedWorkingDir(const std::string& dir);
  ~ScopedWorkingDir();
  ScopedWorkingDir(const ScopedWorkingDir&) = delete;
  ScopedWorkingDir& operator=(const ScopedWorkingDir&) = delete;
  // Whether the change of folder took place.
  bool ok() const { return ok_; }

 private:
  std::string before_;
  bool ok_ = false;
};

// Starts the engine headless (offscreen window and real OpenGL unless noRender, dummy audio)
// and shuts it down at the end. The working directory is left as it is.
class HeadlessEngine {
 public:
  explicit HeadlessEngine(bool noRender = false);
  ~HeadlessEngine();
  GameEngine* engine() { return &engine_; }
  bool ok() const { return ok_; }
  // Reads the 640 x 480 frame buffer back, rows top first, RGBA.
  std::vector<unsigned char> ReadFrame();

 private:
  GameEngine engine_;
  bool ok_ = false;
};

// The bytes of a file, or "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Writes an RGBA picture (rows top first) as a PNG.
bool WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba);
