// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoiceKeys.h"

#include <map>

namespace {
// Writes the values of one source line into a Voice. ApplyVoiceKey matches the first word, has
// ExpectValues check the number of values, and reads each through SourceText::Number with the
// range allowed for it. An unknown key returns false with the voice untouched, so a caller can go
// on to keys of its own, while a wrong count or value throws. The count must be checked before
// words[1] is read directly.
constexpr double kMaxSeconds = 60;
// Stays below 22050 Hz, half the sample rate.
constexpr double kMaxHz = 20000;
constexpr double kMaxDb = 24;

const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},     {"triangle", Wave::Triangle},
                                            {"square", Wave::Square}, {"saw", Wave::Saw},
                                            {"noise", Wave::Noise},   {"pluck", Wave::Pluck}};
}  // namespace

void ExpectValues(const SourceText& source, const SourceLine& line, size_t least, size_t most) {
  // The key itself is not counted. The line must have at least one word, or this unsigned
  // subtraction would wrap around.
  const size_t values = line.words.size() - 1;
  const std::string& key = line.words[0];
  if (values < least) throw source.Error(line, "'" + key + "' needs " + std::to_string(least) + " value(s)");
  if (values > most)
    throw source.Error(line, "'" + key + "' takes at most " + std::to_string(most) + " value(s)");
}

bool ApplyVoiceKey(const SourceText& source, const SourceLine& line, Voice& v) {
  const std::string& key = line.words[0];
  auto number = [&](size_t word, double lo, double hi) { return source.Number(line, word, lo, hi); };
  auto one = [&](double& field, double lo, double hi) {
    ExpectValues(source, line, 1, 1);
    field = number(1, lo, hi);
  };

  if (key == "wave") {
    ExpectValues(source, line, 1, 1);
    auto found = kWaves.find(line.words[1]);
    if (found == kWaves.end())
      throw source.Error(line,
                         "unknown wave '" + line.words[1] + "' (sine, triangle, square, saw, noise, pluck)");
    v.wave = found->second;
  } else if (key == "freq") {
    ExpectValues(source, line, 1, 2);
    v.freq = number(1, 1, kMaxHz);
    // Leaving out the second value clears it, so a later plain "freq 440" cancels a slide set
    // earlier. 'lowpass' treats its sweep the same way.
    v.freqEnd = line.words.size() > 2 ? number(2, 1, kMaxHz) : 0;
  } else if (key == "lowpass") {
    ExpectValues(source, line, 1, 2);
    v.lowpass = number(1, 10, kMaxHz);
    v.lowpassEnd = line.words.size() > 2 ? number(2, 10, kMaxHz) : 0;
  } else if (key == "bend") {
    ExpectValues(source, line, 1, 2);
    v.bend = number(1, -48, 48);
    // Here a missing time keeps the one already set, 0.05 s by default. The lower limit stays
    // above zero because RenderVoice divides by it.
    if (line.words.size() > 2) v.bendTime = number(2, 0.001, kMaxSeconds);
  } else if (key == "vibrato") {
    ExpectValues(source, line, 2, 3);
    v.vibratoDepth = number(1, 0, 12);
    v.vibratoRate = number(2, 0.1, 50);
    v.vibratoDelay = line.words.size() > 3 ? number(3, 0, kMaxSeconds) : 0;
  } else if (key == "duty") {
    // At 0 or 1 the square would have no edges left and make no tone.
    one(v.duty, 0.01, 0.99);
  } else if (key == "unison") {
    one(v.unisonCents, -100, 100);
  } else if (key == "slide") {
    // Zero cannot be written: in the voice it stands for a slide over the whole gate, which is
    // what leaving the key out gives.
    one(v.slide, 0.001, kMaxSeconds);
  } else if (key == "attack") {
    one(v.attack, 0, kMaxSeconds);
  } else if (key == "decay") {
    one(v.decay, 0, kMaxSeconds);
  } else if (key == "sustain") {
    one(v.sustain, 0, 1);
  } else if (key == "release") {
    one(v.release, 0, kMaxSeconds);
  } else if (key == "curve") {
    one(v.curve, 0.25, 8);
  } else if (key == "resonance") {
    one(v.resonance, 0.5, 20);
  } else if (key == "highpass") {
    one(v.highpass, 10, kMaxHz);
  } else if (key == "damp") {
    one(v.damp, 0, 1);
  } else if (key == "breath") {
    one(v.breath, 0, 1);
  } else if (key == "gain") {
    one(v.gainDb, -60, kMaxDb);
  } else {
    return false;
  }
  return true;
}
