// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the game's music and sound starts and stops go: the mixer once it is open, or a
// recorder a test puts in its place to see them without a sound device.

class GMusic;
class GSound;

class AudioOut {
 public:
  virtual ~AudioOut() = default;

  // times -1 repeats for ever; a null or unloaded music silences what played before.
  virtual void PlayMusic(GMusic* music, int times) = 0;
  virtual void HaltMusic() = 0;
  // The channel the sound went to, or -1 when it did not start; loops -1 repeats for ever.
  virtual int PlaySound(GSound& sound, int loops) = 0;
  virtual void HaltSound(int channel) = 0;
  // Whether the sound still sounds on the channel it was given.
  virtual bool SoundPlaying(const GSound& sound, int channel) = 0;
};

// The one mixer back end; it needs the mixer open.
AudioOut* MixerAudioOut();
