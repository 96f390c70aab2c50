#pragma once
// The command line: an optional level path, and the options of headless and scripted runs.

#include <string>
#include <utility>
#include <vector>

struct Options {
  std::string levelPath;  // the first argument that is not an option
  bool headless = false;
  bool noRender = false;
  bool fast = false;
  bool skipIntro = false;  // play at once: no title menu, no opening story
  long long frames = -1;  // -1: until quit
  bool hasSeed = false;
  unsigned seed = 0;
  std::string inputFile;
  std::string recordFile;
  std::string traceFile;
  std::string audioOut;
  std::vector<std::pair<long long, std::string>> screenshots;  // frame, file
};

enum class ParseStatus { Run, Help, Error };

ParseStatus ParseOptions(int argc, const char* const* argv, Options* out, std::string* error);
std::string UsageText();
