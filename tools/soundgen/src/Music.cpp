// SPDX-License-Identifier: GPL-3.0-or-later
#include "Music.h"

#include <cmath>

#include "Level.h"
#include "Random.h"
#include "Reverb.h"

namespace {
// Lays the song's sections end to end on a grid of steps and folds the result into one loop.
// RenderMusic walks sections, parts, pattern repeats and notes; StepTime turns steps into seconds,
// and AddNote adds each voice to a dry stereo mix and a mono send. The reverb runs once over the
// finished send, before the tail is wrapped, so the room's decay also returns at the start.
// Levelling follows the wrap, which can raise the peak.
double StepSeconds(const Score& score) { return 60.0 / score.tempo / score.stepsPerBeat; }

// Seconds from the song's start to a step; with swing, the second eighth of a beat comes late.
double StepTime(const Score& score, int step) {
  // At tempo 120 with 4 steps per beat a step lasts 0.125 s, so swing 0.2 moves step 2 from 0.25
  // to 0.3 s. Other steps of the beat stay put, and an odd stepsPerBeat gets no swing.
  double t = step * StepSeconds(score);
  const int half = score.stepsPerBeat / 2;
  if (score.stepsPerBeat % 2 == 0 && step % score.stepsPerBeat == half)
    t += score.swing * half * StepSeconds(score);
  return t;
}

// Key 69 is 440 Hz and 12 keys double it: key 81 is 880 Hz, key 57 is 220 Hz.
double KeyHz(int key) { return 440.0 * std::pow(2.0, (key - 69) / 12.0); }

struct Mix {
  std::vector<float> stereo;  // interleaved
  std::vector<float> send;    // mono, into the room
};

void AddNote(Mix& mix, const Instrument& inst, const VoiceNote& note, int64_t start) {
  const std::vector<float> sound = RenderVoice(inst.voice, note);
  // Pan -1 gives angle 0, all left; pan 0 gives about 0.707 on both sides. The squares of the
  // gains add up to 1.
  const double angle = (inst.pan + 1) * M_PI / 4;  // equal-power pan
  const float left = static_cast<float>(std::cos(angle)), right = static_cast<float>(std::sin(angle));
  const int64_t frames = static_cast<int64_t>(mix.send.size());
  for (size_t i = 0; i < sound.size(); ++i) {
    const int64_t at = start + static_cast<int64_t>(i);
    if (at < 0 || at >= frames) continue;
    mix.stereo[2 * at] += sound[i] * left;
    mix.stereo[2 * at + 1] += sound[i] * right;
    // Taken before panning, so a note's place between the sides does not change how much of it the
    // room gets.
    mix.send[at] += sound[i] * static_cast<float>(inst.reverb);
  }
}
}  // namespace

double MusicLength(const Score& score) {
  int steps = 0;
  for (int section : score.song) steps += score.sections[section].steps;
  return steps * StepSeconds(score);
}

std::vector<float> RenderMusic(const Score& score) {
  const int64_t loop = std::llround(MusicLength(score) * kSampleRate);
  const int64_t tail = std::llround(score.tail * kSampleRate);
  Mix mix;
  mix.stereo.assign(static_cast<size_t>(2 * (loop + tail)), 0.0f);
  mix.send.assign(static_cast<size_t>(loop + tail), 0.0f);

  Random random(1);
  uint64_t noteCount = 0;
  int sectionStart = 0;
  for (int s : score.song) {
    const Section& section = score.sections[s];
    for (const Part& part : section.parts) {
      const Instrument& inst = score.instruments[part.instrument];
      const Pattern& pattern = score.patterns[part.pattern];
      // Whole repeats only: a 32-step section plays an 8-step pattern 4 times. pattern.steps must
      // not be 0.
      for (int repeat = 0; repeat < section.steps / pattern.steps; ++repeat) {
        for (const Note& n : pattern.notes) {
          // Skipped before the random draw, so a rest does not shift the jitter of later notes.
          if (n.rest) continue;
          const int at = sectionStart + repeat * pattern.steps + n.step;
          VoiceNote note;
          // The difference of two swung times: in the example at StepTime, a 2-step note from step
          // 2 runs from 0.3 to 0.5 s, not for 0.25 s.
          note.gate = (StepTime(score, at + n.length) - StepTime(score, at)) * inst.gate;
          // Drawn once per note, so the keys of a chord share one velocity.
          note.velocity = n.velocity * (1 - inst.jitter * random.Unit());
          const int64_t start = std::llround(StepTime(score, at) * kSampleRate);
          note.limit = static_cast<double>(static_cast<int64_t>(mix.send.size()) - start) / kSampleRate;
          // A note without keys still sounds once, at VoiceNote's default pitch.
          if (n.keys.empty()) {
            note.seed = ++noteCount;
            AddNote(mix, inst, note, start);
          }
          for (int key : n.keys) {
            note.seed = ++noteCount;
            note.pitch = KeyHz(key + part.transpose);
            AddNote(mix, inst, note, start);
          }
        }
      }
    }
    // Moves on per section, not per part, so the parts of a section sound together.
    sectionStart += section.steps;
  }

  const std::vector<float> wet = RenderReverb(mix.send, score.room, score.roomDamp);
  for (size_t i = 0; i < mix.stereo.size(); ++i) mix.stereo[i] += wet[i];

  // The tail belongs to the start of the next time round.
  std::vector<float> out(mix.stereo.begin(), mix.stereo.begin() + 2 * loop);
  // The modulo lets a tail longer than the loop go round more than once; 2 * loop is even, so left
  // stays left.
  for (int64_t i = 0; i < 2 * tail; ++i) out[static_cast<size_t>(i % (2 * loop))] += mix.stereo[2 * loop + i];
  NormalisePeak(out, score.peakDb);
  return out;
}
