// SPDX-License-Identifier: GPL-3.0-or-later
#include "Voice.h"

#include <algorithm>
#include <cmath>

#include "Filter.h"
#include "Random.h"

namespace {

// No voice starts at full level in one sample: that would click.
constexpr double kMinAttack = 0.001;
// About 0.36 ms at 44100 Hz.
constexpr int kFilterUpdate = 16;  // samples between cutoff updates while sweeping

// The clamp keeps the base from going negative, where a fractional exponent would give NaN, and
// holds the curve at 0 once its time has passed.
double Power(double x, double curve) { return std::pow(std::clamp(x, 0.0, 1.0), curve); }

// Level while the note is held. With attack 0.01, decay 0.1, sustain 0.5 and curve 2, at 0.06 s
// half the decay is left: 0.5 + 0.5 * 0.25 = 0.625.
double HeldLevel(const Voice& v, double t) {
  const double attack = std::max(v.attack, kMinAttack);
  if (t < attack) return t / attack;
  t -= attack;
  if (v.decay <= 0 || t >= v.decay) return v.sustain;
  return v.sustain + (1 - v.sustain) * Power(1 - t / v.decay, v.curve);
}

double Envelope(const Voice& v, double t, double gate) {
  if (t < gate) return HeldLevel(v, t);
  if (v.release <= 0) return 0;
  // The release falls from the level reached when the gate closed, so a note let go in mid-attack
  // does not jump to full level first.
  return HeldLevel(v, gate) * Power(1 - (t - gate) / v.release, v.curve);
}

// Band-limited step correction for the square and saw edges.
double PolyBlep(double phase, double step) {
  // Nonzero only within one step of the wrap: it runs up to 1 just before it and from -1 back to 0
  // just after, which rounds off the jump.
  if (phase < step) {
    const double x = phase / step;
    return x + x - x * x - 1;
  }
  if (phase > 1 - step) {
    const double x = (phase - 1) / step;
    return x * x + x + x + 1;
  }
  return 0;
}

double Oscillator(Wave wave, double phase, double step, double duty) {
  switch (wave) {
    case Wave::Sine: return std::sin(2 * M_PI * phase);
    case Wave::Triangle: return 4 * std::fabs(phase - 0.5) - 1;
    case Wave::Saw: return 2 * phase - 1 - PolyBlep(phase, step);
    case Wave::Square: {
      double s = phase < duty ? 1 : -1;
      s += PolyBlep(phase, step);
      // The falling edge sits at phase == duty. Shifting the phase by 1 - duty moves that edge to
      // the wrap, where PolyBlep expects it.
      s -= PolyBlep(std::fmod(phase + 1 - duty, 1.0), step);
      return s - (2 * duty - 1);  // centred on zero whatever the duty
    }
    default: return 0;
  }
}

// Plucked string: a burst of noise circulating in a delay line one period long.
class String {
 public:
  String(double hz, double damp, uint64_t seed) {
    shift_ = 0.5 * std::clamp(damp, 0.0, 1.0);
    // The smoothing in Next delays the loop by about shift_ samples, so the line is shortened by
    // as much to stay in tune: 441 Hz with damp 0.5 gives 100 - 0.25 = 99.75.
    delay_ = std::max(2.0, kSampleRate / hz - shift_);
    // The spare cells keep both cells read in Next clear of the one being written.
    line_.resize(static_cast<size_t>(delay_) + 3);
    double smooth = 0, sum = 0;
    for (size_t i = 0; i < line_.size(); ++i) {
      smooth += (Random::Hash(seed, i) - smooth) * (1 - shift_);
      line_[i] = smooth;
      sum += smooth;
    }
    // An offset would circulate for the whole note: take it out.
    const double mean = sum / static_cast<double>(line_.size());
    for (double& x : line_) x -= mean;
  }
  double Next() {
    // Adding the line's size keeps the position positive before the modulo, even when write_ is 0.
    const double read = static_cast<double>(write_) - delay_ + static_cast<double>(line_.size());
    const size_t i0 = static_cast<size_t>(read) % line_.size();
    const size_t i1 = (i0 + 1) % line_.size();
    const double frac = read - std::floor(read);
    const double out = line_[i0] * (1 - frac) + line_[i1] * frac;
    // A weighted mean of this output and the last one dulls the tone on every trip, and the
    // feedback just below 1 lets the string die away.
    const double looped = kFeedback * ((1 - shift_) * out + shift_ * last_);
    last_ = out;
    line_[write_] = looped;
    write_ = (write_ + 1) % line_.size();
    return out;
  }

 private:
  static constexpr double kFeedback = 0.9995;
  std::vector<double> line_;
  double delay_ = 2, shift_ = 0, last_ = 0;
  size_t write_ = 0;
};

}  // namespace

double VoiceLength(const Voice& voice, double gate) {
  // A voice that decays to zero ends there without a release. Attack 0.005, decay 0.1 and sustain
  // 0 under a gate of 0.5 give 0.105 s; with sustain 1 and release 0.02 it is 0.52 s.
  const bool diesEarly = voice.sustain <= 0 && voice.decay > 0;
  const double heldEnd = diesEarly ? std::min(gate, std::max(voice.attack, kMinAttack) + voice.decay) : gate;
  return heldEnd < gate ? heldEnd : gate + std::max(voice.release, 0.0);
}

// Works out the pitch afresh for each sample, takes one sample from the string, noise or
// oscillator, and passes it through breath, low-pass, high-pass and envelope in that order. Phases
// and filters carry over from sample to sample, so the samples must be made in sequence.
std::vector<float> RenderVoice(const Voice& v, const VoiceNote& note) {
  double length = VoiceLength(v, note.gate);
  if (note.limit > 0) length = std::min(length, note.limit);
  const size_t count = static_cast<size_t>(std::ceil(length * kSampleRate)) + 1;
  std::vector<float> out(count);

  const double baseHz = v.freq > 0 ? v.freq : note.pitch;
  const double slideTime = v.slide > 0 ? v.slide : note.gate;
  const double gain = note.velocity * std::pow(10.0, v.gainDb / 20);
  Random noise(note.seed);
  String string(baseHz, v.damp, note.seed);
  Filter lowpass, highpass;
  if (v.highpass > 0) highpass.Set(v.highpass, 0.707);
  double phase = 0, phase2 = 0, held = 0;
  const double unisonRatio = std::pow(2.0, v.unisonCents / 1200);

  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double sweep = std::min(t / slideTime, 1.0);
    double hz = baseHz;
    // Slides by equal ratios, not equal steps in Hz: halfway from 400 to 100 the pitch is 200.
    if (v.freqEnd > 0) hz = baseHz * std::pow(v.freqEnd / baseHz, sweep);
    if (v.bend != 0 && t < v.bendTime) hz *= std::pow(2.0, v.bend * (1 - t / v.bendTime) / 12);
    if (v.vibratoDepth > 0 && t > v.vibratoDelay) {
      const double fadeIn = std::min((t - v.vibratoDelay) / 0.2, 1.0);
      hz *= std::pow(2.0, fadeIn * v.vibratoDepth * std::sin(2 * M_PI * v.vibratoRate * t) / 12);
    }
    // Half the sample rate is the highest pitch that samples can carry. The cap also keeps the two
    // edge zones of PolyBlep from overlapping.
    const double step = std::min(hz / kSampleRate, 0.5);

    double s = 0;
    if (v.wave == Wave::Pluck) {
      s = string.Next();
    } else if (v.wave == Wave::Noise) {
      if (v.freq > 0) {  // sample-and-hold noise takes the pitch as its rate
        // A new value is drawn as the phase is about to wrap, once a period. The first sample
        // draws one too, or the note would open with silence.
        if (phase + step >= 1 || i == 0) held = noise.Signed();
        s = held;
      } else {
        // Noise is looked up by position, not drawn in sequence: with a period of 1000, sample
        // 1000 uses index 0 again.
        const uint64_t index = note.noisePeriod > 0 ? i % static_cast<uint64_t>(note.noisePeriod) : i;
        s = Random::Hash(note.seed, index);
      }
    } else {
      s = Oscillator(v.wave, phase, step, v.duty);
      if (v.unisonCents != 0) {
        s = 0.5 * (s + Oscillator(v.wave, phase2, step * unisonRatio, v.duty));
        phase2 = std::fmod(phase2 + step * unisonRatio, 1.0);
      }
    }
    if (v.breath > 0 && v.wave != Wave::Noise) s = s * (1 - v.breath) + v.breath * noise.Signed();
    // The phase is summed step by step because the pitch may change; multiplying the time by the
    // current pitch would make it jump.
    phase = std::fmod(phase + step, 1.0);

    if (v.lowpass > 0) {
      // A fixed cutoff is set once, a sweeping one at intervals.
      if (i == 0 || (v.lowpassEnd > 0 && i % kFilterUpdate == 0)) {
        const double progress = std::min(t / note.gate, 1.0);
        const double cutoff =
            v.lowpassEnd > 0 ? v.lowpass * std::pow(v.lowpassEnd / v.lowpass, progress) : v.lowpass;
        lowpass.Set(cutoff, v.resonance);
      }
      s = lowpass.Low(s);
    }
    if (v.highpass > 0) s = highpass.High(s);
    // The envelope comes after the filters, so it also fades whatever they still ring with.
    out[i] = static_cast<float>(s * Envelope(v, t, note.gate) * gain);
  }
  return out;
}
