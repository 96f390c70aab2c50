// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An audio back end that remembers what the game started and stopped, for rules tests
// without a sound device. A looped sound sounds until it is stopped; a single play is over
// at once.

#include <functional>
#include <map>
#include <vector>

#include "audio/AudioOut.h"

class RecordingAudio : public AudioOut {
 public:
  enum Kind { kMusicStart, kMusicStop, kSoundStart, kSoundStop };
  struct Event {
    Kind kind;
    const void* what;  // the GMusic or GSound; null for a music stop
    bool loops;
    int stamp;  // what `clock` said when it happened
  };
  std::vector<Event> events;
  std::function<int()> clock = [] { return -1; };

  void PlayMusic(GMusic* music, int times) override { Add(kMusicStart, music, times == -1); }
  void HaltMusic() override { Add(kMusicStop, nullptr, false); }
  int PlaySound(GSound& sound, int loops) override {
    Add(kSoundStart, &sound, loops == -1);
    if (loops == -1) looping_[nextChannel_] = &sound;
    return nextChannel_++;
  }
  void HaltSound(int channel) override {
    auto it = looping_.find(channel);
    if (it == looping_.end()) return;
    Add(kSoundStop, it->second, false);
    looping_.erase(it);
  }
  bool SoundPlaying(const GSound& sound, int channel) override {
    auto it = looping_.find(channel);
    return it != looping_.end() && it->second == &sound;
  }

  // The stamps of the events of that kind (and of that music or sound, unless null).
  std::vector<int> Stamps(Kind kind, const void* what = nullptr) const {
    std::vector<int> stamps;
    for (const Event& e : events) {
      if (e.kind == kind && (!what || e.what == what)) stamps.push_back(e.stamp);
    }
    return stamps;
  }

 private:
  void Add(Kind kind, const void* what, bool loops) { events.push_back({kind, what, loops, clock()}); }
  std::map<int, const GSound*> looping_;
  int nextChannel_ = 0;
};
