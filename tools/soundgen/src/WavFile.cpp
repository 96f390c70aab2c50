// SPDX-License-Identifier: GPL-3.0-or-later
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "Voice.h"

namespace {
// Writes float samples as a 16-bit PCM WAV file. WriteWav works out the data size before it writes
// anything, so header and samples go out in one pass without seeking back.
constexpr int kBytesPerSample = 2;

// Low byte first, as WAV demands, whatever the byte order of the machine.
void Put32(std::ofstream& out, uint32_t v) {
  const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
  out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
  const char b[2] = {char(v & 0xff), char(v >> 8)};
  out.write(b, 2);
}
}  // namespace

short ToPcm16(float sample) {
  // Scaling by 32767 on both sides keeps the range symmetric: 1 gives 32767, -1 gives -32767, and
  // -32768 never occurs.
  return static_cast<short>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

void WriteWav(const std::string& path, const std::vector<float>& samples, int channels) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error(path + ": cannot write the file");
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  out.write("RIFF", 4);
  // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data chunk's header, then the samples.
  Put32(out, 36 + dataBytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, kSampleRate);
  // Bytes a second; stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, kSampleRate * channels * kBytesPerSample);
  Put16(out, static_cast<uint16_t>(channels * kBytesPerSample));
  Put16(out, 8 * kBytesPerSample);
  out.write("data", 4);
  Put32(out, dataBytes);
  for (float s : samples) Put16(out, static_cast<uint16_t>(ToPcm16(s)));
  if (!out) throw std::runtime_error(path + ": write failed");
}
