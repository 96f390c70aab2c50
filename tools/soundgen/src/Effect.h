// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sound effect patch: a few voice layers mixed into one mono sound.

#include <vector>

#include "SourceText.h"
#include "Voice.h"

struct EffectLayer {
  Voice voice;
  double at = 0;        // seconds from the start of the sound
  double length = 0.1;  // seconds the layer's gate is held
  int scatter = 0;      // > 0: that many copies at random times...
  double within = 0;    // ...spread over this many seconds after 'at'...
  double spread = 0;    // ...each up to this many semitones off pitch
  int line = 0;         // where the layer starts, for messages
};

struct Effect {
  double length = 0;   // seconds; the sound is cut here
  double peakDb = -3;  // the loudest sample after levelling
  bool loop = false;   // the end flows into the start
  uint64_t seed = 1;
  std::vector<EffectLayer> layers;
};

Effect ParseEffect(const SourceText& source);
std::vector<float> RenderEffect(const Effect& effect);
