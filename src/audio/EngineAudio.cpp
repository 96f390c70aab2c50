// The engine's side of the audio: opening and closing the mixer, and the one music stream.

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/GMusic.h"
#include "audio/GSound.h"
#include "engine/GameEngine.h"
#include "engine/Notice.h"

namespace {
constexpr int kFrequency = 44100;
constexpr Uint16 kFormat = AUDIO_S16LSB;
constexpr int kStereo = 2;
constexpr int kBufferSamples = 2048;
constexpr int kRepeatForever = -1;

// What SoundInit started, so that CloseAudio undoes exactly that.
bool gStartedAudioSubsystem = false;
bool gMixerLibrariesLoaded = false;

// Starts the stream, or, when it could not be loaded, silences whatever played before it.
void StartMusic(GMusic* smusic, int times) {
  if (smusic && smusic->data) {
    Mix_PlayMusic(smusic->data, times);
  } else {
    Mix_HaltMusic();
  }
  Mix_VolumeMusic(GSound::master_volume);
}
}  // namespace

void GameEngine::SoundInit() {
  if (audioOpen) return;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    gStartedAudioSubsystem = true;
  }
  // Without the OGG decoder music is silent, sound effects still work.
  Mix_Init(MIX_INIT_OGG);
  gMixerLibrariesLoaded = true;
  if (Mix_OpenAudio(kFrequency, kFormat, kStereo, kBufferSamples) != 0) {
    ShowNotice("Could Not Open SDL_Mixer!");
    return;
  }
  audioOpen = true;
}

void GameEngine::CloseAudio() {
  if (audioOpen) {
    Mix_HaltMusic();
    Mix_CloseAudio();
    audioOpen = false;
  }
  music = nullptr;
  if (gMixerLibrariesLoaded) Mix_Quit();
  gMixerLibrariesLoaded = false;
  if (gStartedAudioSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  gStartedAudioSubsystem = false;
}

void GameEngine::MusicPlay(GMusic* smusic, int stimes) {
  music = smusic;
  if (audioOpen) StartMusic(smusic, stimes);
}

void GameEngine::MusicLoop(GMusic* smusic) {
  if (smusic == music || !GMusic::musicOn) return;
  music = smusic;
  if (audioOpen) StartMusic(smusic, kRepeatForever);
}

BOOL GameEngine::IsMusicPlaying() { return music != nullptr; }

void GameEngine::MusicStop() {
  if (!music) return;
  if (audioOpen) Mix_HaltMusic();
  music = nullptr;
}
