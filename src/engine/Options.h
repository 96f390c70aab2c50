// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line: an optional level path, and the options of headless and scripted runs.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct Options {
  std::string levelPath;  // the first argument that is not an option
  bool headless = false;
  bool noRender = false;
  bool fast = false;
  bool skipIntro = false;  // play at once: no title menu, no opening story
  long long frames = -1;   // -1: until quit
  bool hasSeed = false;
  unsigned seed = 0;
  std::string inputFile;
  std::string recordFile;
  std::string traceFile;
  std::string audioOut;
  std::string settingsFile;  // read instead of the player's, and never written
  std::vector<std::pair<long long, std::string>> screenshots;  // frame, file

  // Window and comfort. Unset ones come from the settings file.
  std::optional<bool> fullscreen;
  std::optional<int> scale;  // the window opens at scale times 640 x 480
  bool integerScale = false;
  std::optional<bool> mute;
  std::optional<int> volume;  // 0..100
  bool noShake = false;
  bool gles = false;  // OpenGL ES 2 at once
};

enum class ParseStatus { Run, Help, Version, Error };

ParseStatus ParseOptions(int argc, const char* const* argv, Options* out, std::string* error);
const char* UsageLine();  // the first line of UsageText
std::string UsageText();
const char* VersionText();
