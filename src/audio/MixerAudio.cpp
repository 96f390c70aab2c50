// SPDX-License-Identifier: GPL-3.0-or-later
// The audio back end that plays through SDL_mixer.

#include <SDL_mixer.h>

#include "audio/AudioOut.h"
#include "audio/GMusic.h"
#include "audio/GSound.h"

namespace {

constexpr int kFirstFreeChannel = -1;

class MixerAudio : public AudioOut {
 public:
  void PlayMusic(GMusic* music, int times) override {
    if (music && music->data) {
      Mix_PlayMusic(music->data, times);
    } else {
      Mix_HaltMusic();
    }
    Mix_VolumeMusic(GSound::music_volume >= 0 ? GSound::music_volume : GSound::master_volume);
  }
  void HaltMusic() override { Mix_HaltMusic(); }
  int PlaySound(GSound& sound, int loops) override {
    if (!sound.sound) return -1;
    // The volume is written into the sample at every start: it may have changed since.
    Mix_VolumeChunk(sound.sound, GSound::master_volume);
    return Mix_PlayChannel(kFirstFreeChannel, sound.sound, loops);
  }
  void HaltSound(int channel) override { Mix_HaltChannel(channel); }
  bool SoundPlaying(const GSound& sound, int channel) override {
    return sound.sound && channel != -1 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == sound.sound;
  }
};

}  // namespace

AudioOut* MixerAudioOut() {
  static MixerAudio mixer;
  return &mixer;
}
