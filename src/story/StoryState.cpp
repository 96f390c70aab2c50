// SPDX-License-Identifier: GPL-3.0-or-later
#include "story/StoryState.h"

#include "audio/GMusic.h"
#include "audio/GSound.h"
#include "engine/GameEngine.h"
#include "graphics/GImage.h"

namespace {

// Keeps the story's shared static state and loads or releases its pictures, music and rain sound.
// NewGame releases the old set through FreeData before loading a new one. The sounds and music are
// owned and deleted here, while the picture pointers are only cleared.
constexpr const char* kStoryPicturePaths[Data::kStoryPictures] = {
    "data/screens/opening0.png", "data/screens/opening1.png", "data/screens/opening2.png",
    "data/screens/closing.png",  "data/screens/closing2.png", "data/screens/closing3.png",
    "data/screens/closing4.png",
};
constexpr const char* kMenuPicture = "data/hud/menu.png";
constexpr const char* kPointerPicture = "data/hud/pointer.png";
constexpr const char* kRainSound = "data/rain.wav";
constexpr const char* kTitleTheme = "data/music/title.ogg";
constexpr const char* kMainTheme = "data/music/bigfoot.ogg";
constexpr const char* kEpilogueTheme = "data/music/res.ogg";

}  // namespace

BOOL Data::lakeScene = 0;
int Data::EyeBabyKills = 0;
GMusic* Data::titleMusic = nullptr;
GMusic* Data::music1 = nullptr;
GMusic* Data::music2 = nullptr;
GImage* Data::opening[Data::kStoryPictures] = {};
GImage* Data::menuScreen = nullptr;
GImage* Data::menuPointer = nullptr;
GSound* Data::wavRain = nullptr;
BOOL Data::rainHushed = 0;
int Data::showScreen = Data::kNoScreen;
int Data::menuPos = 0;
BOOL Data::menuOn = 0;

void Data::NewGame() {
  // A second game in one run (tests) must not leak the first one's sounds.
  FreeData();
  // FreeData has already reset menuOn and showScreen; it leaves these three alone, so they are
  // cleared here.
  lakeScene = 0;
  EyeBabyKills = 0;
  rainHushed = 0;
  // The order of the paths fixes the index of each picture in opening.
  for (int i = 0; i < kStoryPictures; ++i) opening[i] = GImage::CreateOptional(kStoryPicturePaths[i]);
  menuScreen = GImage::CreateOptional(kMenuPicture);
  menuPointer = GImage::CreateOptional(kPointerPicture);
  wavRain = new GSound(kRainSound);
  titleMusic = new GMusic(kTitleTheme);
  music1 = new GMusic(kMainTheme);
  music2 = new GMusic(kEpilogueTheme);
}

void Data::FreeData() {
  // The engine must not go on naming a stream that is gone (a new one may get its address).
  GameEngine* engine = GameEngine::gEngine;
  // This has to come before the deletes, while the stream is still alive to be stopped. The test
  // for a null engine->music matters because the three pointers may be null too, and null would
  // then match null.
  if (engine && engine->music &&
      (engine->music == titleMusic || engine->music == music1 || engine->music == music2))
    engine->MusicStop();
  delete wavRain;
  delete titleMusic;
  delete music1;
  delete music2;
  // Cleared so that a repeated FreeData deletes only null pointers, which does nothing; the same
  // holds before the first NewGame.
  wavRain = nullptr;
  titleMusic = nullptr;
  music1 = nullptr;
  music2 = nullptr;
  // The pictures belong to the image cache.
  for (GImage*& picture : opening) picture = nullptr;
  menuScreen = nullptr;
  menuPointer = nullptr;
  menuOn = 0;
  showScreen = kNoScreen;
}
