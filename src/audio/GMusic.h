// Before changing this file, read DEVELOPERS.md at the repository root: it binds you.
#pragma once
// One OGG music stream.

#include <string>

typedef struct _Mix_Music Mix_Music;
using BOOL = int;

class GMusic {
 public:
  Mix_Music* data = nullptr;
  std::string filename;

  static BOOL musicOn;

  explicit GMusic(const char* path);
  ~GMusic();
  GMusic(const GMusic&) = delete;
  GMusic& operator=(const GMusic&) = delete;
};
