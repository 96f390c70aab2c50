// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sound effects: WAV samples played on the mixer's channels.

struct Mix_Chunk;
using BOOL = int;

enum SOUNDPLAYER { SSDLMIXER = 0, SOPENAL = 1 };

class GSound {
 public:
  Mix_Chunk* sound = nullptr;  // null when the file could not be loaded: every call is then silent
  int playChannel = -1;        // channel of the newest start, -1 when none

  static int master_volume;  // 0..128, written into the sample at every start
  static int music_volume;   // 0..128 for the music stream; -1 follows master_volume
  static BOOL SoundOn;
  static SOUNDPLAYER Sdevice;

  explicit GSound(const char* filename);
  ~GSound();
  GSound(const GSound&) = delete;
  GSound& operator=(const GSound&) = delete;

  // Each call starts another instance, even while the last one still sounds.
  void Play();
  void PlayIfNot();
  void Loop();
  // Halts the newest instance only; works whether sound is on or off.
  void Stop();
  // Whether the newest instance still sounds (its channel may since have gone to another sample).
  BOOL isPlaying();
};
