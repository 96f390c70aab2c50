// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/GSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/AudioOut.h"
#include "audio/MixerState.h"
#include "engine/DataPath.h"
#include "engine/Notice.h"

namespace {
constexpr int kPlayOnce = 0;
constexpr int kRepeatForever = -1;
}  // namespace

int GSound::master_volume = 50;
int GSound::music_volume = -1;
BOOL GSound::SoundOn = 1;
SOUNDPLAYER GSound::Sdevice = SSDLMIXER;

GSound::GSound(const char* filename) {
  // Only this constructor loads the sample here, so an object made while the mixer is closed keeps
  // a null sound.
  if (!filename || !MixerOpen()) return;
  // The mixer closes the file (freesrc), also when the load fails.
  SDL_RWops* file = SDL_RWFromFile(ResolveDataPath(filename).c_str(), "rb");
  if (file) sound = Mix_LoadWAV_RW(file, 1);
  // Also reached when the file did not open, so both failures give the one notice.
  if (!sound) {
    ShowNotice(FormatText("Could not load sound \"%s\"", filename));
    return;
  }
  Mix_VolumeChunk(sound, master_volume);
}

GSound::~GSound() {
  // Safe with the mixer closed too: it then only releases the memory.
  if (sound) Mix_FreeChunk(sound);
}

void GSound::Play() {
  if (!SoundOn) return;
  // Cleared first, so that without an output no earlier channel is taken for this start.
  playChannel = -1;
  if (AudioOut* out = CurrentAudioOut()) playChannel = out->PlaySound(*this, kPlayOnce);
}

void GSound::PlayIfNot() {
  if (SoundOn && !isPlaying()) Play();
}

void GSound::Loop() {
  // An instance begun by Play also counts: it runs out once and is not turned into a repeat.
  if (!SoundOn || isPlaying()) return;
  playChannel = -1;
  if (AudioOut* out = CurrentAudioOut()) playChannel = out->PlaySound(*this, kRepeatForever);
}

void GSound::Stop() {
  // A true isPlaying means the output is not null, so it is used unchecked.
  if (isPlaying()) CurrentAudioOut()->HaltSound(playChannel);
}

BOOL GSound::isPlaying() {
  AudioOut* out = CurrentAudioOut();
  return out && playChannel != -1 && out->SoundPlaying(*this, playChannel);
}
