// Before changing this file, read DEVELOPERS.md at the repository root: it binds you.
#pragma once
// Sound effects: WAV samples played on the mixer's channels.

struct Mix_Chunk;
using BOOL = int;

enum SOUNDPLAYER { SSDLMIXER = 0, SOPENAL = 1 };

class GSound {
 public:
  Mix_Chunk* sound = nullptr;
  int playChannel = -1;  // channel of the newest start, -1 when none

  static int master_volume;  // 0..128
  static BOOL SoundOn;
  static SOUNDPLAYER Sdevice;

  explicit GSound(const char* filename);
  ~GSound();
  GSound(const GSound&) = delete;
  GSound& operator=(const GSound&) = delete;

  void Play();
  void PlayIfNot();
  void Loop();
  void Stop();
  BOOL isPlaying();
};
