// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's side of the audio: opening and closing the mixer, and the one music stream.

#include <SDL.h>
#include <SDL_mixer.h>

#include <thread>

#include "audio/AudioOut.h"
#include "audio/GMusic.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"
#include "platform/Browser.h"

namespace {
constexpr int kFrequency = 44100;
constexpr Uint16 kFormat = AUDIO_S16LSB;
constexpr int kStereo = 2;
// A real device plays this without gaps. Closing a device waits for the buffer under way and
// two more: the dummy driver, which nobody hears, gets a short one; the disk driver's lasts
// a whole number of milliseconds (10), the pace it writes at, so that its file keeps time.
constexpr int kBufferSamples = 1024;
constexpr int kDummyBufferSamples = 64;
constexpr int kDiskBufferSamples = 441;
constexpr int kRepeatForever = -1;

// What SoundInit started, so that CloseAudio undoes exactly that.
bool gStartedAudioSubsystem = false;
bool gMixerLibrariesLoaded = false;

// What SoundInit opened, closed by a thread of its own while the window goes.
std::thread gClosing;

int BufferSamples() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver && SDL_strcmp(driver, "dummy") == 0) return kDummyBufferSamples;
  if (driver && SDL_strcmp(driver, "disk") == 0) return kDiskBufferSamples;
  return kBufferSamples;
}

}  // namespace

void GameEngine::SoundInit() {
  if (audioOpen) return;
  if (gClosing.joinable()) gClosing.join();  // a device still closing is not opened again under it
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    gStartedAudioSubsystem = true;
  }
  // Without the OGG decoder music is silent, sound effects still work.
  Mix_Init(MIX_INIT_OGG);
  gMixerLibrariesLoaded = true;
  if (Mix_OpenAudio(kFrequency, kFormat, kStereo, BufferSamples()) != 0) {
    ShowNotice("Could Not Open SDL_Mixer!");
    return;
  }
  audioOpen = true;
  audio = MixerAudioOut();
}

void GameEngine::StartClosingAudio() {
  if (!audioOpen) return;
  // Silence first, so that the device ends on silence and not in the middle of a sound.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  audioOpen = false;
  audio = nullptr;
  // A browser has no threads, and its sound closes at once.
  if (platform::kRunsInBrowser) {
    Mix_CloseAudio();
  } else {
    gClosing = std::thread(Mix_CloseAudio);
  }
}

void GameEngine::CloseAudio() {
  StartClosingAudio();
  if (gClosing.joinable()) gClosing.join();
  music = nullptr;
  if (gMixerLibrariesLoaded) Mix_Quit();
  gMixerLibrariesLoaded = false;
  if (gStartedAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gStartedAudioSubsystem = false;
}

void GameEngine::MusicPlay(GMusic* smusic, int stimes) {
  music = smusic;
  if (audio) audio->PlayMusic(smusic, stimes);
}

void GameEngine::MusicLoop(GMusic* smusic) {
  if (smusic == music || !GMusic::musicOn) return;
  music = smusic;
  if (audio) audio->PlayMusic(smusic, kRepeatForever);
}

BOOL GameEngine::IsMusicPlaying() { return music != nullptr; }

void GameEngine::MusicStop() {
  if (!music) return;
  if (audio) audio->HaltMusic();
  music = nullptr;
}
