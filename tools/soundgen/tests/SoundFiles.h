// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading back what the generator wrote: the build's list of sources and outputs, and
// decoded samples with the measures the tests judge them by.

#include <string>
#include <vector>

struct ManifestEntry {
  std::string source, output;
};
std::vector<ManifestEntry> ReadManifest();

struct Decoded {
  int rate = 0, channels = 0;
  std::vector<short> samples;  // interleaved

  double Seconds() const { return channels ? double(samples.size()) / channels / rate : 0; }
  double PeakDb() const;
  double RmsDb() const;
  int FullScaleSamples() const;  // samples at the 16-bit limits: clipping
  double Offset() const;         // mean sample, as a share of full scale
  // The step from the last frame back to the first, over the file's mean step size.
  double SeamJumpRatio() const;
};

// WAV through SDL, OGG through libvorbisfile. Empty (channels 0) when it does not decode.
Decoded DecodeWav(const std::string& path);
Decoded DecodeOgg(const std::string& path);
