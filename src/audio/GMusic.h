// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One music stream; the engine plays one at a time (MusicLoop, MusicPlay, MusicStop).

#include <string>

typedef struct _Mix_Music Mix_Music;
using BOOL = int;

class GMusic {
 public:
  Mix_Music* data = nullptr;  // null when the file could not be loaded: it then plays as silence
  std::string filename;

  static BOOL musicOn;

  explicit GMusic(const char* path);
  ~GMusic();
  GMusic(const GMusic&) = delete;
  GMusic& operator=(const GMusic&) = delete;
};
