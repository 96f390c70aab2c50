// SPDX-License-Identifier: GPL-3.0-or-later
// Voices sound at the pitch they are asked for, so chords and melodies stay in tune.

#include <gtest/gtest.h>

#include <cmath>

#include "Voice.h"

namespace {

// Strength of one frequency in the samples (Goertzel).
double Strength(const std::vector<float>& x, double hz) {
  const double c = 2 * std::cos(2 * M_PI * hz / kSampleRate);
  double s1 = 0, s2 = 0;
  for (float v : x) {
    const double s0 = v + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return s1 * s1 + s2 * s2 - c * s1 * s2;
}

// The strongest frequency within a semitone of the expected one, in cents off it.
int CentsOff(const std::vector<float>& x, double hz) {
  int best = 0;
  for (int cents = -100; cents <= 100; cents += 2)
    if (Strength(x, hz * std::pow(2, cents / 1200.0)) > Strength(x, hz * std::pow(2, best / 1200.0)))
      best = cents;
  return best;
}

TEST(Voice, EveryWaveIsInTune) {
  constexpr int kToleranceCents = 6;
  const Wave waves[] = {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw, Wave::Pluck};
  const double pitches[] = {98.0, 440.0, 1318.5};  // g2, a4, e6
  for (Wave wave : waves) {
    for (double hz : pitches) {
      Voice voice;
      voice.wave = wave;
      voice.damp = 0.6;
      VoiceNote note;
      note.pitch = hz;
      note.gate = 0.5;
      const std::vector<float> all = RenderVoice(voice, note);
      const std::vector<float> middle(all.begin() + kSampleRate / 20, all.begin() + kSampleRate * 2 / 5);
      EXPECT_LE(std::abs(CentsOff(middle, hz)), kToleranceCents)
          << "wave " << int(wave) << " at " << hz << " Hz";
    }
  }
}

TEST(Voice, StartsAndEndsAtSilence) {
  for (Wave wave : {Wave::Square, Wave::Noise, Wave::Pluck}) {
    Voice voice;
    voice.wave = wave;
    voice.attack = 0;  // even asked for none, the attack is not a click
    VoiceNote note;
    note.gate = 0.1;
    const std::vector<float> x = RenderVoice(voice, note);
    ASSERT_GT(x.size(), 100u);
    EXPECT_LT(std::fabs(x.front()), 0.01f) << int(wave);
    EXPECT_LT(std::fabs(x.back()), 0.01f) << int(wave);
  }
}

}  // namespace
