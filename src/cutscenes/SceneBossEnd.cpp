// SPDX-License-Identifier: GPL-3.0-or-later
// The ending: the beaten machine explodes, the cleared city blames Bogrin, and the closing
// pictures tell the rest. Few EyeBaby deaths earn the epilogue. Both branches end the program.

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/SceneScript.h"
#include "cutscenes/Scenes.h"
#include "effects/Effect.h"
#include "enemies/GrapeMasher.h"
#include "enemies/Robot.h"
#include "enemies/Villager.h"
#include "engine/GameEngine.h"
#include "engine/GameRandom.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "story/StoryState.h"
#include "world/KLevel.h"
#include "world/Tile.h"

namespace {

using L = StoryLine;

constexpr int kLength = 5300;  // never reached: the program ends first
constexpr float LEFTBORDER = 96;
constexpr int kViewRightOfEdge = 768;
constexpr float kCameraSpeed = 3;
constexpr int kFade = 100, kLongFade = 200;
constexpr float kClearedCityX = 9 * 64;
constexpr const char* kClearedCity = "data/klevel/LevelClear.ckl";
constexpr int kArrivalDirection = 5;
constexpr int kManyKills = 2;  // more than this and there is no epilogue
constexpr int kClosing = 3, kClosing2 = 4, kClosing3 = 5, kClosing4 = 6;
constexpr int kNarrationTyping = 4, kTheEndTyping = 6;

GrapeMasher* gRuzi = nullptr;
// Stays 0 until CutScene_BossEnd has a level to measure.
float RIGHTBORDER = 0;
bool rightBorderKnown = false;

// Gives 0 up to below - 1 for a random number that is not negative; below must not be 0.
int Random(int below) { return GameRandom() % below; }

void Explode(GameEngine* gEngine, float x, float y) {
  Effect::Add(new Effect(gEngine, GRAPEMASH_EXPLODE, x, y, 0, 0));
  if (Robot::wavExplode) Robot::wavExplode->Play();
}

// Reads gRuzi unchecked, so callers test it for null first.
bool Mirrored() { return gRuzi->pos == -1; }

void Begin(GameEngine* gEngine) {
  gEngine->MusicStop();
  // Finds nothing if no boss is in the level. The steps that use gRuzi then return at once and the
  // ending plays on without the explosions.
  gRuzi = EMan::FindBody<GrapeMasher>();
  Cutscene::maxFrames = kLength;
}

// Without a boss there is nothing to look at or blow up.
void CameraToBoss(GameEngine*) {
  if (!gRuzi) return;
  const int sx = EMan::GetScrollX();
  // Stops 100 short of the boss or 50 short of the right border, whichever comes first. Without
  // the border test, a boss standing too far right would hold the scene on this frame for good.
  const bool moving = sx < gRuzi->x - 100 && sx < RIGHTBORDER - 50;
  if (moving) EMan::Scroll(kCameraSpeed, 0.0f);
  HoldWhile(moving);
}

void CameraBackToBoss(GameEngine*) {
  if (!gRuzi) return;
  const int sx = EMan::GetScrollX();
  // Has work to do only if the view began to the right of the boss. The limit on this side is 96 +
  // 50 = 146.
  const bool moving = sx > gRuzi->x && sx > LEFTBORDER + 50;
  if (moving) EMan::Scroll(-kCameraSpeed, 0.0f);
  HoldWhile(moving);
}

void BlastsBelow(GameEngine* gEngine) {
  if (!gRuzi) return;
  const int r1 = Random(50), r2 = Random(50);
  // The blasts scatter over a square: 90 to 188 right of the boss's corner, 30 more when mirrored,
  // and 484 to 582 below it.
  Explode(gEngine, gRuzi->x + 90 + 2 * r1 + (Mirrored() ? 30 : 0), gRuzi->y + 484 + 2 * r2);
}

// These climb the machine as the frames go by.
void BlastsClimbing(GameEngine* gEngine) {
  if (!gRuzi) return;
  const int r = Random(20);
  // The height comes from the frame number: 2 * (312 - 71) = 482 below the boss's corner at frame
  // 71, but only 226 at frame 199. Moving this step in the table therefore moves the blasts too.
  Explode(gEngine, gRuzi->x + 2 * r + (Mirrored() ? 150 : 90), gRuzi->y + 2 * (312 - Cutscene::curFrame));
}

void Wrecked(GameEngine*) {
  if (gRuzi) SetAnimationData(&gRuzi->aIdle, 1, 1, 10, 1);
}

void BlastsOnTop(GameEngine* gEngine) {
  if (!gRuzi) return;
  const int r1 = Random(50), r2 = Random(50);
  Explode(gEngine, gRuzi->x + 2 * r1 + (Mirrored() ? 130 : 70), gRuzi->y + 174 + 2 * r2);
}

void FadeOut(GameEngine*) { Cutscene::FadeOut(kFade, kSceneBlack); }

// Runs at frame 500, when the fade of 100 frames begun at 400 has had its time, so the change of
// level happens in the dark.
void ClearedCity(GameEngine*) {
  if (Player* p = EMan::GetPlayer()) {
    // Struck down before the last blast, he still walks through the city he saved.
    p->StandUp();
    p->MoveTo(kClearedCityX, p->y, 1);
    // Uses the player's new x, so it has to follow MoveTo: 576 - 50 puts the view at 526.
    EMan::MoveScrollTo(p->x - 50, static_cast<float>(EMan::GetScrollY()));
    p->pos = 1;
  }
  KLevel::SwitchLevel(kClearedCity, kArrivalDirection);
  gRuzi = nullptr;  // gone with its level
  Cutscene::FadeIn(kFade, kSceneBlack);
  Villager::talkBoxes = 0;
}

// From here on every line types without a sound.
void ClosingPicture(GameEngine* gEngine) {
  gEngine->MusicLoop(Data::music1);
  Data::showScreen = kClosing;
  Cutscene::FadeIn(kFade, kSceneBlack);
  if (FaceSet* f = Cutscene::infoFaceSet) {
    delete f->voice;
    // The pointer must be cleared with the sound: MWinUpdate plays a voice that is not null, and
    // FreeMWin deletes it again at the end.
    f->voice = nullptr;
  }
  Cutscene::MWinWriteDelayMax = kNarrationTyping;
}

// Stands where a plain Close would, and slows the typing from 4 to 6 before the line at 955
// begins.
void SlowTheEnd(GameEngine*) {
  Cutscene::MWinClose();
  Cutscene::MWinWriteDelayMax = kTheEndTyping;
}

void LastFade(GameEngine*) {
  if (Data::wavRain) Data::wavRain->Stop();
  Cutscene::FadeOut(kLongFade, kSceneBlack);
}

// Three or more kills end the program here, at frame 1200. With two or fewer nothing happens and
// the epilogue goes on.
void QuitIfManyKills(GameEngine* gEngine) {
  if (Data::EyeBabyKills > kManyKills) gEngine->RequestQuit();
}

void Quit(GameEngine* gEngine) { gEngine->RequestQuit(); }

// Frame 1100 lies within the long fade begun at 1001, so the picture is swapped for black while it
// is still darkening.
void Darkness(GameEngine* gEngine) {
  gEngine->MusicStop();
  Data::showScreen = Data::kBlackScreen;
}

void OrIsIt(GameEngine*) {
  Data::showScreen = Data::kBlackScreen;
  Say(L::EndingOrIsIt);
}

void EpilogueMusic(GameEngine* gEngine) {
  gEngine->MusicLoop(Data::music2);
  Cutscene::MWinClose();
}

// A step is called with the engine alone, so the screen number is passed as a template argument,
// which gives each screen a function of its own.
template <int Screen>
void ShowScreen(GameEngine*) {
  Data::showScreen = Screen;
}

template <int Screen>
void FadeInOn(GameEngine*) {
  Data::showScreen = Screen;
  Cutscene::FadeIn(kFade, kSceneBlack);
}

template <StoryLine Id>
void SayAtNormalPace(GameEngine*) {
  // The closing picture and the last line before the epilogue left a slower pace behind, so it is
  // set back before the line starts.
  Cutscene::MWinWriteDelayMax = kMWinNormalTyping;
  Say(Id);
}

// Each FadeOut is followed 100 frames later by the step that changes the picture, which matches
// kFade. Moving one of the two means moving the other.
const SceneStep kEnding[] = {
    At(0, Begin),
    At(1, CameraToBoss),
    At(2, CameraBackToBoss),
    During(31, 349, 10, BlastsBelow),
    During(71, 199, 5, BlastsClimbing),
    During(201, 349, 1, Wrecked),
    During(201, 349, 5, BlastsOnTop),
    At(400, FadeOut),
    At(500, ClearedCity),
    Line(550, L::EndingWhyDestroy),
    Close(551),
    Line(555, L::EndingFewHouses),
    Close(556),
    Line(560, L::EndingGreatWine),
    Close(561),
    Line(565, L::EndingTooFar),
    Close(566),
    At(600, FadeOut),
    At(700, ClosingPicture),
    Line(950, L::EndingLittleTime),
    At(951, SlowTheEnd),
    Line(955, L::EndingTheEnd),
    Close(1000),
    At(1001, LastFade),
    At(1200, QuitIfManyKills),
};

// Shares frames 1100 to 1200 with the table above, which runs first in every frame. At 1200 its
// kill test lets this branch pass, and then the music starts.
const SceneStep kEpilogue[] = {
    At(1100, Darkness),
    At(1199, OrIsIt),
    At(1200, EpilogueMusic),
    At(1201, FadeInOn<kClosing2>),
    At(1298, ShowScreen<kClosing2>),
    At(1300, SayAtNormalPace<L::EndingStrangeMen>),
    Close(1301),
    At(1302, FadeOut),
    At(1400, FadeInOn<kClosing3>),
    At(1500, SayAtNormalPace<L::EndingVengeance>),
    Close(1501),
    At(1502, FadeOut),
    At(1590, FadeInOn<kClosing4>),
    At(1600, SayAtNormalPace<L::EndingAnotherDay>),
    Close(1601),
    At(1602, FadeOut),
    At(1680, Quit),
};

}  // namespace

void CutScene_BossEnd(GameEngine* gEngine) {
  // The rightmost camera position of the level the ending first ran in, for the whole run.
  if (!rightBorderKnown && KLevel::curLevel) {
    RIGHTBORDER = static_cast<float>(KLevel::curLevel->w * kTileSize - kViewRightOfEdge);
    rightBorderKnown = true;
  }
  RunSteps(gEngine, "The ending", kEnding);
  // Tested on every frame, with the same limit as QuitIfManyKills, so exactly one of the two ways
  // out applies.
  if (Data::EyeBabyKills <= kManyKills) RunSteps(gEngine, "The ending", kEpilogue);
}
