// Before changing this file, read DEVELOPERS.md at the repository root: it binds you.
// Placeholder until the sound work lands: every sound is silent.
#include "audio/GSound.h"

#include "audio/GMusic.h"
#include "engine/GameEngine.h"

int GSound::master_volume = 50;
BOOL GSound::SoundOn = 1;
SOUNDPLAYER GSound::Sdevice = SSDLMIXER;
BOOL GMusic::musicOn = 1;

GSound::GSound(const char*) {}
GSound::~GSound() {}
void GSound::Play() {}
void GSound::PlayIfNot() {}
void GSound::Loop() {}
void GSound::Stop() {}
BOOL GSound::isPlaying() { return 0; }
GMusic::GMusic(const char* path) : filename(path) {}
GMusic::~GMusic() {}
void GameEngine::SoundInit() {}
void GameEngine::CloseAudio() {}
void GameEngine::MusicPlay(GMusic* m, int) { music = m; }
void GameEngine::MusicLoop(GMusic* m) { music = m; }
BOOL GameEngine::IsMusicPlaying() { return music != nullptr; }
void GameEngine::MusicStop() { music = nullptr; }
