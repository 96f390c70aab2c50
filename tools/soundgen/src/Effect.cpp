// SPDX-License-Identifier: GPL-3.0-or-later
#include "Effect.h"

#include <algorithm>
#include <cmath>

#include "Level.h"
#include "Random.h"
#include "VoiceKeys.h"

namespace {
// Turns the lines of an effect source into an Effect and renders that into mono samples.
// ParseEffect hands lines before the first 'layer' to ApplyEffectKey and later ones to
// ApplyLayerKey, which fills the newest layer. RenderEffect settles time, pitch and gain for each
// copy of a layer, renders it with RenderVoice and sums it into one mix through AddAt. A one-shot
// is then faded at its edges, while a loop is cut down to its middle period, and the peak is set
// last.
constexpr double kMaxLength = 30;
constexpr double kEdgeFade = 0.003;      // seconds of fade at both ends against clicks
constexpr double kScatterMinGain = 0.5;  // scattered copies vary between this and full level
constexpr int kMaxScatter = 500;

// A loop renders three periods with every event repeated in each and keeps the middle
// one: tails from the period before are already in it, and the filters have settled.
constexpr int kLoopPeriods = 3;

// Samples that land outside the mix are dropped, so a voice may overhang either end and the mix
// never grows.
void AddAt(std::vector<float>& mix, const std::vector<float>& voice, int64_t start) {
  for (size_t i = 0; i < voice.size(); ++i) {
    const int64_t at = start + static_cast<int64_t>(i);
    if (at >= 0 && at < static_cast<int64_t>(mix.size())) mix[at] += voice[i];
  }
}

void ApplyEffectKey(const SourceText& source, const SourceLine& line, Effect& effect) {
  const std::string& key = line.words[0];
  if (key == "length") {
    ExpectValues(source, line, 1, 1);
    effect.length = source.Number(line, 1, 0.005, kMaxLength);
  } else if (key == "peak") {
    ExpectValues(source, line, 1, 1);
    effect.peakDb = source.Number(line, 1, -40, -0.1);
  } else if (key == "seed") {
    ExpectValues(source, line, 1, 1);
    effect.seed = static_cast<uint64_t>(source.Number(line, 1, 0, 1e9));
  } else if (key == "loop") {
    ExpectValues(source, line, 0, 0);
    effect.loop = true;
  } else {
    throw source.Error(line, "unknown key '" + key + "' (before the first 'layer')");
  }
}

void ApplyLayerKey(const SourceText& source, const SourceLine& line, const Effect& effect,
                   EffectLayer& layer) {
  const std::string& key = line.words[0];
  // Voice keys are tried first, so a key accepted there never reaches the layer keys below.
  if (ApplyVoiceKey(source, line, layer.voice)) return;
  if (key == "at") {
    ExpectValues(source, line, 1, 1);
    layer.at = source.Number(line, 1, 0, kMaxLength);
    if (effect.length > 0 && layer.at >= effect.length)
      throw source.Error(line, "'at' is past the end of the sound");
  } else if (key == "length") {
    ExpectValues(source, line, 1, 1);
    layer.length = source.Number(line, 1, 0.001, kMaxLength);
  } else if (key == "scatter") {
    ExpectValues(source, line, 2, 3);
    layer.scatter = static_cast<int>(source.Number(line, 1, 1, kMaxScatter));
    layer.within = source.Number(line, 2, 0, kMaxLength);
    // Without a third value the spread goes back to 0, even if an earlier 'scatter' line of the
    // same layer had set one.
    layer.spread = line.words.size() > 3 ? source.Number(line, 3, 0, 24) : 0;
  } else {
    throw source.Error(line, "unknown layer key '" + key + "'");
  }
}

}  // namespace

Effect ParseEffect(const SourceText& source) {
  Effect effect;
  for (const SourceLine& line : source.lines) {
    // words[0] is read unchecked, here and in the key functions, so each SourceLine must hold at
    // least one word.
    if (line.words[0] == "layer") {
      ExpectValues(source, line, 0, 0);
      // ApplyLayerKey compares 'at' with the total length, so that has to be known before a layer
      // opens.
      if (effect.length <= 0) throw source.Error(line, "'length' must come before the first 'layer'");
      effect.layers.emplace_back();
      effect.layers.back().line = line.number;
    } else if (effect.layers.empty()) {
      ApplyEffectKey(source, line, effect);
    } else {
      ApplyLayerKey(source, line, effect, effect.layers.back());
    }
  }
  const int lastLine = source.lines.empty() ? 1 : source.lines.back().number;
  if (effect.length <= 0) throw SourceError(source.file, lastLine, "no 'length' given");
  if (effect.layers.empty()) throw SourceError(source.file, lastLine, "no 'layer' given");
  // Checked after the loop because a layer's voice is final only once all its lines are read.
  for (const EffectLayer& layer : effect.layers)
    if (effect.loop && layer.voice.wave == Wave::Noise && layer.voice.freq > 0)
      throw SourceError(source.file, layer.line,
                        "a loop takes plain noise only: pitched noise does not repeat");
  return effect;
}

std::vector<float> RenderEffect(const Effect& effect) {
  // Rounded to whole samples once; the repeats, the noise period and the final cut share this
  // count and so line up exactly.
  const int64_t period = static_cast<int64_t>(std::llround(effect.length * kSampleRate));
  const int periods = effect.loop ? kLoopPeriods : 1;
  std::vector<float> mix(static_cast<size_t>(period * periods));

  // One generator serves all layers in order, so a change to an early layer's scatter also changes
  // the draws of later scattered layers. Layers without scatter draw nothing.
  Random random(effect.seed);
  for (size_t l = 0; l < effect.layers.size(); ++l) {
    const EffectLayer& layer = effect.layers[l];
    const int copies = std::max(layer.scatter, 1);
    for (int c = 0; c < copies; ++c) {
      double at = layer.at, pitch = 1, gain = 1;
      if (layer.scatter > 0) {
        at += random.Unit() * layer.within;
        // Semitones to a frequency ratio: a draw of 0.5 with spread 12 gives 2^0.5, about 1.41
        // times the pitch.
        pitch = std::pow(2.0, random.Signed() * layer.spread / 12);
        gain = kScatterMinGain + (1 - kScatterMinGain) * random.Unit();
      }
      // A fresh copy each time, so one copy's pitch factor is not multiplied into the next.
      Voice voice = layer.voice;
      voice.freq *= pitch;
      voice.freqEnd *= pitch;
      VoiceNote note;
      note.pitch = 440 * pitch;
      note.velocity = gain;
      // Layer and copy index enter the seed so that copies differ: seed 1, layer 1, copy 2 gives
      // 7919 + 104729 + 2 = 112650.
      note.seed = effect.seed * 7919 + l * 104729 + static_cast<uint64_t>(c);
      // Seconds left to the end of the whole mix, not of one period: a 2 s loop with 'at' 0.5
      // gives 6 - 0.5 = 5.5.
      note.limit = static_cast<double>(mix.size()) / kSampleRate - at;
      if (effect.loop) {
        // A layer held for the whole loop sounds through all the periods.
        const bool held = layer.scatter == 0 && layer.at == 0 && layer.length >= effect.length;
        note.noisePeriod = period;
        // A held layer is rendered once with a longer gate instead of starting again at each seam:
        // 2 s in a 2 s loop becomes a 6 s gate.
        note.gate = held ? layer.length * periods : layer.length;
        const std::vector<float> sound = RenderVoice(voice, note);
        const int repeats = held ? 1 : periods;
        // The start is rounded before whole periods are added, so the repeats are spaced by
        // exactly one period.
        for (int p = 0; p < repeats; ++p) AddAt(mix, sound, std::llround(at * kSampleRate) + p * period);
      } else {
        note.gate = layer.length;
        AddAt(mix, RenderVoice(voice, note), std::llround(at * kSampleRate));
      }
    }
  }

  // A loop gets no edge fade, since that would put a dip at the seam.
  if (effect.loop) {
    mix.erase(mix.begin(), mix.begin() + period);
    mix.resize(static_cast<size_t>(period));
  } else {
    FadeEdges(mix, static_cast<size_t>(kEdgeFade * kSampleRate));
  }
  // Comes last because overlapping layers can sum past full scale, and the cut or the fades can
  // take away the loudest sample.
  NormalisePeak(mix, effect.peakDb);
  return mix;
}
