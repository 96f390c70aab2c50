// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The player's volume (0..100) and mute, laid over the mixer's master volume: sounds take
// it at their next start, music and every sounding channel at once. The music and the
// effects each take a share of it (0..100).

class SoundControl {
 public:
  static constexpr int kStep = 10;

  // The volume the game starts with when neither the settings nor the options give one.
  static int DefaultVolume();
  // The mixer's 0..128 for a volume of 0..100.
  static int ToMixer(int volume);

  void Set(int volume, bool mute);
  void SetShares(int music, int effects);
  void ToggleMute() { Set(volume_, !mute_); }
  void Step(int steps) { Set(volume_ + steps * kStep, mute_); }
  int volume() const { return volume_; }
  bool mute() const { return mute_; }
  int music() const { return music_; }
  int effects() const { return effects_; }

 private:
  void Apply() const;
  int volume_ = DefaultVolume();
  bool mute_ = false;
  int music_ = 100;
  int effects_ = 100;
};
