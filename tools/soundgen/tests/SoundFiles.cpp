// SPDX-License-Identifier: GPL-3.0-or-later
#include "SoundFiles.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {
// Turns audio files into interleaved 16-bit samples and reduces those samples to single numbers a
// test can compare. Each decoder sets rate, channels and samples together, and the measures only
// read them. Levels pass through ToDb, whose floor of 1e-9 turns silence into -180 dB instead of
// minus infinity.
double ToDb(double level) { return 20 * std::log10(std::max(level, 1e-9)); }
}  // namespace

// Splits at the first tab, so a later tab stays in the output path. Lines without a tab are
// skipped, and a list that cannot be opened gives no entries.
std::vector<ManifestEntry> ReadManifest() {
  std::vector<ManifestEntry> entries;
  std::ifstream in(SOUND_MANIFEST);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) entries.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return entries;
}

double Decoded::PeakDb() const {
  int peak = 0;
  for (short s : samples) peak = std::max(peak, std::abs(int(s)));
  return ToDb(peak / 32768.0);
}

double Decoded::RmsDb() const {
  double sum = 0;
  for (short s : samples) sum += double(s) * s;
  // The divisor is at least 1, so an empty clip measures as silence instead of dividing zero by
  // zero.
  return ToDb(std::sqrt(sum / std::max<size_t>(samples.size(), 1)) / 32768.0);
}

int Decoded::FullScaleSamples() const {
  return int(
      std::count_if(samples.begin(), samples.end(), [](short s) { return s >= 32767 || s <= -32767; }));
}

double Decoded::Offset() const {
  double sum = 0;
  for (short s : samples) sum += s;
  return sum / std::max<size_t>(samples.size(), 1) / 32768.0;
}

// Needs a nonzero channel count and at least two frames. The worst channel decides: mono 0, 10,
// 20, 10 has a mean step of 10 and a seam jump of 10, giving 1.
double Decoded::SeamJumpRatio() const {
  const size_t frames = samples.size() / channels;
  double worst = 0;
  for (int c = 0; c < channels; ++c) {
    double stepSum = 0;
    for (size_t i = 1; i < frames; ++i)
      stepSum += std::abs(samples[i * channels + c] - samples[(i - 1) * channels + c]);
    // The floor of one sample unit keeps a nearly constant channel from dividing by almost
    // nothing.
    const double meanStep = std::max(stepSum / double(frames - 1), 1.0);
    const double jump = std::abs(samples[c] - samples[(frames - 1) * channels + c]);
    worst = std::max(worst, jump / meanStep);
  }
  return worst;
}

Decoded DecodeWav(const std::string& path) {
  Decoded d;
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) return d;
  // Other sample formats leave the result empty, but the buffer SDL allocated is still freed
  // below.
  if (wav.format == AUDIO_S16LSB) {
    d.rate = wav.freq;
    d.channels = wav.channels;
    d.samples.resize(bytes / 2);
    std::copy_n(reinterpret_cast<const short*>(buffer), d.samples.size(), d.samples.begin());
  }
  SDL_FreeWAV(buffer);
  return d;
}

Decoded DecodeOgg(const std::string& path) {
  Decoded d;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return d;
  const vorbis_info* info = ov_info(&file, -1);
  d.rate = int(info->rate);
  d.channels = info->channels;
  char buffer[8192];
  int section = 0;
  // The arguments ask for little-endian, 2-byte, signed samples. The return value counts bytes,
  // hence the halving; zero at the end or a negative error stops the loop, keeping what was read
  // so far.
  for (long got; (got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) {
    const short* s = reinterpret_cast<const short*>(buffer);
    d.samples.insert(d.samples.end(), s, s + got / 2);
  }
  ov_clear(&file);
  return d;
}
