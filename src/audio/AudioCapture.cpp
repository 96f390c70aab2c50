// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio/AudioCapture.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "engine/OutputFile.h"

namespace {

// A frame lasts 16 ms: 705.6 samples, so five frames make 3528.
constexpr long long kSamplesPerFiveFrames = 3528;
constexpr int kBytesPerSample = 4;  // 16-bit stereo
// The highest device id SDL hands out that is worth looking at; a run opens one device.
constexpr SDL_AudioDeviceID kMaxDeviceId = 16;
constexpr std::chrono::seconds kMixWait{5};

std::mutex gLock;
std::condition_variable gMixed;
OutputFile* gFile = nullptr;
bool gFellBehind = false;
SDL_AudioDeviceID gDevice = 0;
long long gFrames = 0;
long long gGranted = 0;   // samples the frames so far are owed
long long gProduced = 0;  // samples the mixer has made
long long gWritten = 0;
std::vector<Uint8> gPending;  // made, not yet owed

long long SamplesOwed(long long frames) { return frames * kSamplesPerFiveFrames / 5; }

// The mixer's device: the one open output (SDL_mixer keeps its id to itself).
SDL_AudioDeviceID OpenDevice() {
  for (SDL_AudioDeviceID id = 1; id <= kMaxDeviceId; ++id) {
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) return id;
  }
  return 0;
}

// With gLock held.
void WriteOwed() {
  const long long due =
      std::min<long long>(gGranted - gWritten, static_cast<long long>(gPending.size()) / kBytesPerSample);
  if (due <= 0 || !gFile) return;
  const size_t bytes = static_cast<size_t>(due) * kBytesPerSample;
  gFile->Write(gPending.data(), bytes);
  gPending.erase(gPending.begin(), gPending.begin() + static_cast<std::ptrdiff_t>(bytes));
  gWritten += due;
}

// On the mixer's thread, with the device locked: keeps what was mixed and stops the device
// once the frames are paid.
void SDLCALL Mixed(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> lock(gLock);
  gPending.insert(gPending.end(), stream, stream + len);
  gProduced += len / kBytesPerSample;
  if (gProduced >= gGranted) SDL_PauseAudioDevice(gDevice, 1);
  gMixed.notify_all();
}

}  // namespace

namespace AudioCapture {

void PrepareDriver() {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  // The device's own file gets nothing worth keeping; the capture writes the real one.
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  // A paused device idles a millisecond a buffer; a running one barely waits.
  setenv("SDL_DISKAUDIODELAY", "1", 1);
}

bool Start(OutputFile* out, std::string* error) {
  gDevice = OpenDevice();
  if (gDevice == 0) {
    *error = "there is no sound device to capture";
    return false;
  }
  SDL_PauseAudioDevice(gDevice, 1);
  gFile = out;
  {
    std::lock_guard<std::mutex> lock(gLock);
    gFrames = gGranted = gProduced = gWritten = 0;
    gPending.clear();
    gFellBehind = false;
  }
  Mix_SetPostMix(Mixed, nullptr);
  return true;
}

void Frame() {
  if (!gFile) return;
  bool owed = false;
  {
    std::lock_guard<std::mutex> lock(gLock);
    gGranted = SamplesOwed(++gFrames);
    owed = gProduced < gGranted;
  }
  // Unpaused outside the lock: the mixer's thread takes it with the device locked.
  if (owed) SDL_PauseAudioDevice(gDevice, 0);
  std::unique_lock<std::mutex> lock(gLock);
  // A device that stopped mixing must not hang the run: the sound then ends short.
  if (!gMixed.wait_for(lock, kMixWait, [] { return gProduced >= gGranted; })) gFellBehind = true;
  WriteOwed();
}

bool Stop(std::string* error) {
  if (!gFile) return true;
  Mix_SetPostMix(nullptr, nullptr);
  std::lock_guard<std::mutex> lock(gLock);
  WriteOwed();
  gFile = nullptr;
  if (gFellBehind) *error = "the sound device stopped mixing";
  return !gFellBehind;
}

}  // namespace AudioCapture
