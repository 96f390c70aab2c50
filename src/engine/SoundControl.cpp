// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SoundControl.h"

#include <SDL_mixer.h>

#include <algorithm>

#include "audio/GSound.h"
#include "engine/GameEngine.h"

namespace {
constexpr int kMixerMax = 128;
// The game's own master volume on the mixer's scale.
constexpr int kGameMasterVolume = 50;
}  // namespace

int SoundControl::DefaultVolume() { return (kGameMasterVolume * 100 + kMixerMax / 2) / kMixerMax; }

int SoundControl::ToMixer(int volume) { return (std::clamp(volume, 0, 100) * kMixerMax + 50) / 100; }

void SoundControl::Set(int volume, bool mute) {
  volume_ = std::clamp(volume, 0, 100);
  mute_ = mute;
  Apply();
}

void SoundControl::SetShares(int music, int effects) {
  music_ = std::clamp(music, 0, 100);
  effects_ = std::clamp(effects, 0, 100);
  Apply();
}

void SoundControl::Apply() const {
  GSound::master_volume = mute_ ? 0 : ToMixer(volume_ * effects_ / 100);
  GSound::music_volume = mute_ ? 0 : ToMixer(volume_ * music_ / 100);
  GameEngine* engine = GameEngine::gEngine;
  if (!engine || !engine->audioOpen) return;
  Mix_VolumeMusic(GSound::music_volume);
  // Sounds already playing (the rain's loop) follow at once: the channel volume scales them.
  Mix_Volume(-1, mute_ ? 0 : kMixerMax);
}
