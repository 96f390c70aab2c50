// SPDX-License-Identifier: GPL-3.0-or-later
// The opening story, told over two pictures before play begins.

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/SceneScript.h"
#include "cutscenes/Scenes.h"
#include "engine/GameEngine.h"
#include "story/StoryState.h"

namespace {

using L = StoryLine;

constexpr int kLength = 1200;
constexpr int kFirstFadeIn = 300;
constexpr int kNarrationStart = 400;
constexpr int kFade = 100;
constexpr int kFirstPicture = 0, kSecondPicture = 2;

void Begin(GameEngine*) {
  // Lasts 300 frames, up to the step at frame 300.
  Cutscene::FadeIn(kFirstFadeIn, kSceneBlack);
  Cutscene::maxFrames = kLength;
  Data::showScreen = kFirstPicture;
}

// Jumps from frame 300 to 400, over a stretch where the table has no steps. Both numbers must stay
// in line with the table.
void SkipToNarration(GameEngine*) { Cutscene::curFrame = kNarrationStart; }

void FadeOut(GameEngine*) { Cutscene::FadeOut(kFade, kSceneBlack); }

// Comes 100 frames after the fade at 550, the length of kFade, so the pictures change while the
// screen is black.
void SecondPicture(GameEngine*) {
  Data::showScreen = kSecondPicture;
  Cutscene::FadeIn(kFade, kSceneBlack);
}

void IntoPlay(GameEngine* gEngine) {
  gEngine->MusicLoop(Data::music1);
  if (Data::wavRain) Data::wavRain->Loop();
  // Takes the story picture away so that the level can be seen as the screen lightens.
  Data::showScreen = Data::kNoScreen;
  Cutscene::FadeIn(kFade, kSceneBlack);
}

// Narration lines are paired with a Close one frame later, and the steps stand in rising frame
// order. IntoPlay is set kFade frames after the last FadeOut.
const SceneStep kSteps[] = {
    At(0, Begin),
    At(300, SkipToNarration),
    Line(400, L::OpeningStrangeMan),
    Close(401),
    Line(450, L::OpeningMashedGrapes),
    Close(451),
    Line(500, L::OpeningEndlessWine),
    Close(501),
    At(550, FadeOut),
    At(650, SecondPicture),
    Line(800, L::OpeningMerchant),
    Close(801),
    Line(850, L::OpeningCity),
    Close(851),
    Line(900, L::OpeningInvention),
    Close(901),
    Line(1050, L::OpeningNoLongerNeeded),
    Close(1051),
    At(1052, FadeOut),  // run again while the window shuts, so the fade starts once it has gone
    At(1152, IntoPlay),
};

}  // namespace

void CutScene_StartScene(GameEngine* gEngine) { RunSteps(gEngine, "The opening", kSteps); }
