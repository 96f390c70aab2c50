// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One synthesised voice: an oscillator shaped by an envelope, a pitch slide or bend,
// vibrato and filters. Effect layers and music instruments are both voices.

#include <cstdint>
#include <vector>

constexpr int kSampleRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Noise, Pluck };

struct Voice {
  Wave wave = Wave::Square;
  double duty = 0.5;       // square: share of the period spent high
  double unisonCents = 0;  // a second oscillator this far above; 0 = none
  double freq = 0;         // Hz; 0 = the note's pitch
  double freqEnd = 0;      // Hz at the end of the slide; 0 = no slide
  double slide = 0;        // seconds the slide takes; 0 = the whole gate
  double bend = 0;         // semitones off at the start, gliding onto the pitch
  double bendTime = 0.05;
  double vibratoDepth = 0;   // semitones
  double vibratoRate = 5;    // Hz
  double vibratoDelay = 0;   // seconds before vibrato fades in
  double attack = 0.005;     // seconds
  double decay = 0;          // seconds from full level down to the sustain level
  double sustain = 1;        // level held until the gate closes
  double release = 0.02;     // seconds after the gate
  double curve = 2;          // exponent of decay and release (1 = straight line)
  double lowpass = 0;        // Hz; 0 = no low-pass
  double lowpassEnd = 0;     // Hz the low-pass sweeps to over the gate; 0 = fixed
  double resonance = 0.707;  // low-pass Q
  double highpass = 0;       // Hz; 0 = none
  double damp = 0.5;         // pluck: 0 rings bright and long, 1 dull and short
  double breath = 0;         // share of noise blown into a tone, 0..1
  double gainDb = 0;
};

struct VoiceNote {
  double pitch = 440;  // Hz, used when the voice has no pitch of its own
  double gate = 0.1;   // seconds the note is held
  double velocity = 1;
  uint64_t seed = 1;        // noise and pluck excitation
  int64_t noisePeriod = 0;  // samples after which white noise repeats; 0 = never
  double limit = 0;         // seconds worth rendering at most (the rest would be cut); 0 = all
};

// The sound of one note, from its start until the release has died away.
std::vector<float> RenderVoice(const Voice& voice, const VoiceNote& note);

// Seconds from note start until the voice is silent.
double VoiceLength(const Voice& voice, double gate);
