// SPDX-License-Identifier: GPL-3.0-or-later
// The message window: grows open, types its text letter by letter with the speaker's voice,
// waits for the key or a number of frames, and shrinks shut.

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "engine/Controls.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "graphics/GFont.h"
#include "graphics/GImage.h"
#include "graphics/Quad.h"
#include "graphics/Sprite.h"

namespace {

constexpr const char* kFaceBoxPicture = "data/hud/MWinFaceBox.png";
constexpr const char* kTopPicture = "data/hud/MWinTop.png";
constexpr const char* kBottomPicture = "data/hud/MWinBottom.png";
constexpr const char* kMidPicture = "data/hud/MWinMid.png";
constexpr const char* kMorePicture = "data/hud/MWinMore.png";
constexpr const char* kFaceSetPicture = "data/HUD/infoFaceSet.png";
constexpr const char* kVoiceSound = "data/hud/voice.wav";
constexpr const char* kFont = "data/font/core_font.cff";

constexpr int kPortraitSize = 64;
// Letters a typing step writes at the fast text speed.
constexpr int kFastLetters = 3;
constexpr int kOffStage = -50;
// Between the portrait's corner and the box.
constexpr int FaceBoxMessageBoxSpace = 3;
constexpr int kTextX = 20, kTextY = 13;
// Taken off the window's width to get the width text may fill: a window 640 wide leaves 600.
constexpr int kTextMargin = 2 * kTextX;
// The mark blinks at 2 Hz: on for a quarter second, off for a quarter.
constexpr int kMoreBlinkFrames = 15;
// Its distance from the window's right edge and from the top of the bottom bar.
constexpr int kMoreRight = kTextX, kMoreAboveBar = 4;
const GColor kBoxColour(0.25f, 0.25f, 0.25f, 0.75f);
const GColor kTextColour(1, 1, 1, 1);

int TextLength() { return static_cast<int>(std::strlen(Cutscene::MWinText)); }

// A picture through the window's sprite, spriteW x spriteH; sprites draw at twice their size.
void DrawPiece(GImage* piece, int x, int y, int spriteW, int spriteH) {
  // The middle piece has no height left while the window is still small, so a height of zero or
  // less means there is nothing to draw.
  if (!piece || !MWinSprite || spriteH <= 0) return;
  // One sprite serves all the pieces, so picture, place and size must be set anew before each
  // Update or the previous piece's values would carry over.
  MWinSprite->LoadImageA(piece, 0, 0, 0, 0);
  MWinSprite->x = static_cast<float>(x);
  MWinSprite->y = static_cast<float>(y);
  MWinSprite->w = spriteW;
  MWinSprite->h = spriteH;
  MWinSprite->Update();
}

int PieceH(GImage* piece) { return piece ? piece->oH : 0; }

// The portrait is not drawn; it keeps its place at the window's corner and moves while
// letters are typed.
void MoveFace(int x, int y, bool typing) {
  if (!MWinFace) return;
  MWinFace->x = static_cast<float>(x);
  MWinFace->y = static_cast<float>(y);
  // Frames advance only while typing. Otherwise the face rests on StartFrame, which MWin takes
  // from the chosen expression.
  if (typing) {
    MWinFace->SetAnimationOn();
    MWinFace->Advance();
  } else {
    MWinFace->SetAnimationOff();
    MWinFace->CurFrame = MWinFace->StartFrame;
  }
}

}  // namespace

GImage* BitMWinFaceBox = nullptr;
GImage* BitMWinTop = nullptr;
GImage* BitMWinBottom = nullptr;
GImage* BitMWinMid = nullptr;
GImage* BitMWinMore = nullptr;
Sprite* MWinSprite = nullptr;
Sprite* MWinFace = nullptr;
BOOL MWinKeyDelay = 0;

FaceSet* Cutscene::infoFaceSet = nullptr;
BOOL Cutscene::MWinOn = 0;
BOOL Cutscene::MWinNext = 0;
BOOL Cutscene::MWinClosing = 0;
GFont* Cutscene::fontMWin = nullptr;
char Cutscene::MWinText[256] = {};
char Cutscene::MWinTextBuffer[256] = {};
int Cutscene::MWinWriteDelay = 0;
int Cutscene::MWinWriteDelayMax = kMWinNormalTyping;
int Cutscene::MWinWriteCur = 0;
TextSpeed Cutscene::textSpeed = TextSpeed::Normal;
int Cutscene::MWinDrawX = 0;
int Cutscene::MWinDrawY = 0;
int Cutscene::MWinDrawW = 640;
int Cutscene::MWinDrawH = 480;
FaceSet* Cutscene::MWinFaceSet = nullptr;
int Cutscene::MWinDelay = 0;
int Cutscene::MWinDelayMax = 0;
int Cutscene::MWinOpenDelay = 0;
int Cutscene::MWinOpenDelayMax = 20;
BOOL Cutscene::MWinKeyDown = 0;
int Cutscene::MWinWaitFrames = 0;

void Cutscene::InitMWin(GameEngine* gEngine) {
  BitMWinFaceBox = GImage::CreateNew(kFaceBoxPicture);
  BitMWinTop = GImage::CreateNew(kTopPicture);
  BitMWinBottom = GImage::CreateNew(kBottomPicture);
  BitMWinMid = GImage::CreateNew(kMidPicture);
  BitMWinMore = GImage::CreateNew(kMorePicture);
  MWinSprite = new Sprite(gEngine, BitMWinFaceBox, kOffStage, kOffStage, 0, 0, 0, 0);
  MWinFace = new Sprite(gEngine, BitMWinFaceBox, kOffStage, kOffStage, 0, 0, 0, 0);
  infoFaceSet = new FaceSet(gEngine, GImage::CreateNew(kFaceSetPicture));
  // FaceSet does not delete its voice, so whoever replaces or drops this one must delete it, as
  // FreeMWin does.
  infoFaceSet->voice = new GSound(kVoiceSound);
  fontMWin = new GFont(kFont, 1.0f);
}

void Cutscene::FreeMWin() {
  // The voice is reached through the face set and has to go first.
  if (infoFaceSet) delete infoFaceSet->voice;
  delete infoFaceSet;
  delete fontMWin;
  delete MWinSprite;
  delete MWinFace;
  infoFaceSet = nullptr;
  fontMWin = nullptr;
  MWinSprite = MWinFace = nullptr;
  // This may point at the face set just deleted, so it is cleared along with its owner.
  MWinFaceSet = nullptr;
  // The pictures belong to the image cache, so only the pointers are dropped here.
  BitMWinFaceBox = BitMWinTop = BitMWinBottom = BitMWinMid = BitMWinMore = nullptr;
}

// Puts the window back to its starting values but leaves textSpeed alone, so the chosen speed
// survives a reset.
void Cutscene::ResetMWin() {
  MWinOn = MWinNext = MWinClosing = 0;
  MWinText[0] = MWinTextBuffer[0] = '\0';
  MWinWriteDelay = 0;
  MWinWriteDelayMax = kMWinNormalTyping;
  MWinWriteCur = 0;
  MWinDrawX = MWinDrawY = 0;
  MWinDrawW = 640;
  MWinDrawH = 480;
  MWinFaceSet = nullptr;
  MWinDelay = MWinDelayMax = 0;
  MWinOpenDelay = 0;
  MWinOpenDelayMax = 20;
  MWinKeyDown = 0;
  MWinKeyDelay = 0;
  MWinWaitFrames = 0;
}

void Cutscene::MWin(const char* sText, FaceSet* fSet, EXPRESSION ex, int sDelay) {
  // A held scene frame calls again every frame: only its first call counts.
  if (on && MWinOn && !MWinNext) return;
  MWinOn = 1;
  MWinTextBuffer[0] = '\0';
  // Text is cut to 255 characters plus the terminator, and null becomes an empty text.
  // MWinTextBuffer has the same size, so whatever fits here can be typed there.
  std::snprintf(MWinText, sizeof MWinText, "%s", sText ? sText : "");
  MWinWriteCur = 0;
  MWinWriteDelay = 0;
  MWinDelay = 0;
  // Either kMWinWaitForKey or the number of updates the finished text stays up.
  MWinDelayMax = sDelay;
  if (fSet) {
    fSet->SetExpression(ex);
    if (MWinFace) {
      MWinFace->LoadImageA(fSet->image, kPortraitSize, kPortraitSize, 0, 0);
      if (AnimationData* a = fSet->Expression(ex)) {
        LoadAnimationData(MWinFace, a);
        MWinFace->StartFrame = a->start;
      }
    }
  }
  MWinFaceSet = fSet;
  MWinClosing = 0;
  MWinNext = 0;
  MWinKeyDown = 0;
  // The window grows open again for each new text, even when it follows directly on another.
  MWinOpenDelay = 0;
  MWinWaitFrames = 0;
}

void Cutscene::MWinSetDrawPos(int sx, int sy, int sw, int sh) {
  MWinDrawX = sx;
  MWinDrawY = sy;
  MWinDrawW = sw;
  MWinDrawH = sh;
}

// Only starts the closing: MWinUpdate shrinks the window and clears MWinOn at the end. Until then
// MWinOn stays set, and clearing MWinNext makes MWin ignore a scene's next line while the window
// shuts.
void Cutscene::MWinClose() {
  MWinTextBuffer[0] = '\0';
  MWinClosing = 1;
  MWinNext = 0;
}

void Cutscene::MWinOpen() { MWinOpenDelay = 1; }

// An empty text never counts as written. Nor does a closing window, whose buffer MWinClose has
// emptied.
BOOL Cutscene::MWinAllWritten() { return MWinText[0] != '\0' && std::strcmp(MWinText, MWinTextBuffer) == 0; }

// Advances the window by one frame through four phases: opening, typing, waiting and closing.
// MWinOpenDelay rises to its maximum while opening and falls again while closing, and MWinDraw
// takes the height from it.
void Cutscene::MWinUpdate() {
  if (!MWinOn) return;
  if (MWinOpenDelay < MWinOpenDelayMax && !MWinClosing) {
    MWinOpenDelay += 1;
    // Leaving here keeps a key pressed during opening in MWinKeyDown. The first update after
    // opening then handles it and completes the text at once.
    return;
  }
  const int length = TextLength();
  if (MWinWriteCur < length && !MWinClosing) {
    // The counter goes to 1 right after its reset. With a delay of 4 the first step therefore
    // comes on the fifth update, and later steps on every fourth.
    if (MWinWriteDelay >= MWinWriteDelayMax) {
      MWinWriteDelay = 0;
      const int letters = textSpeed == TextSpeed::Instant ? length
                          : textSpeed == TextSpeed::Fast  ? kFastLetters
                                                          : 1;
      // The second condition stops a step at the end of the text: ten letters at the fast speed
      // come as 3, 3, 3 and 1.
      for (int i = 0; i < letters && MWinWriteCur < length; ++i) {
        MWinTextBuffer[MWinWriteCur] = MWinText[MWinWriteCur];
        MWinWriteCur += 1;
      }
      MWinTextBuffer[MWinWriteCur] = '\0';
      // The voice sounds once per step, however many letters the step wrote.
      if (MWinFaceSet && MWinFaceSet->voice) MWinFaceSet->voice->Play();
    }
    MWinWriteDelay += 1;
  } else if (!MWinClosing) {
    if (MWinDelayMax != kMWinWaitForKey) {
      // A delay of 60 is counted up over 60 updates and the next one closes the window. A delay of
      // 0 closes it on the first update after typing ends.
      if (MWinDelay >= MWinDelayMax) {
        MWinClose();
      } else {
        MWinDelay += 1;
      }
    } else {
      // Counted only while waiting for the key; MWinMoreShown takes the blinking from it.
      MWinWaitFrames += 1;
    }
  } else {
    MWinOpenDelay -= 1;
    // A fully open window starts at 20 and is off after 19 updates. One closed at the very start
    // of its growth goes off on the next update.
    if (MWinOpenDelay <= 1) MWinOn = 0;
  }

  if (MWinDelayMax == kMWinWaitForKey && MWinKeyDown) {
    MWinKeyDown = 0;
    // The first press during typing completes the text and the next one sets MWinNext, so a reader
    // in a hurry does not lose a line.
    if (MWinWriteCur >= length) {
      MWinNext = 1;
    } else {
      MWinWriteCur = length;
      // The extra byte is the terminator.
      std::memcpy(MWinTextBuffer, MWinText, static_cast<size_t>(length) + 1);
    }
  }
}

// The window's place is given in level coordinates, so the scroll position is subtracted: at x
// 1000 with the view at 900, the box begins at 103. The result is then pushed inside the screen.
ScreenRect Cutscene::MWinScreenRect() {
  const int left = MWinDrawX - EMan::GetScrollX() + FaceBoxMessageBoxSpace;
  const int top = MWinDrawY - EMan::GetScrollY();
  // For a window larger than the screen the upper bound would be negative, and std::clamp needs
  // its bounds in order. The inner max makes it 0 and pins the window to the edge.
  return {std::clamp(left, 0, std::max(0, kScreenW - MWinDrawW)),
          std::clamp(top, 0, std::max(0, kScreenH - MWinDrawH)), MWinDrawW, MWinDrawH};
}

bool Cutscene::MWinMoreShown() {
  if (!MWinOn || MWinClosing || MWinNext || MWinDelayMax != kMWinWaitForKey) return false;
  if (MWinOpenDelay < MWinOpenDelayMax || !MWinAllWritten()) return false;
  // Waiting frames 0 to 14 show the mark, 15 to 29 hide it, and 30 shows it again. MWin resets the
  // count, so the mark comes on as soon as the waiting begins.
  return MWinWaitFrames / kMoreBlinkFrames % 2 == 0;
}

void Cutscene::MWinDraw(GameEngine* gEngine) {
  if (!MWinOn) return;
  const ScreenRect box = MWinScreenRect();
  const int left = box.x;
  const int MWinX = left - FaceBoxMessageBoxSpace;
  const int MWinY = box.y;
  const bool opened = MWinOpenDelay >= MWinOpenDelayMax;
  // The height follows the opening counter: a window 120 high at step 5 of 20 is drawn 30 high.
  // The same sum makes it shrink when the counter falls.
  const int BoxSize = opened ? MWinDrawH
                             : static_cast<int>(static_cast<float>(MWinDrawH) * MWinOpenDelay /
                                                static_cast<float>(MWinOpenDelayMax));

  gEngine->SetColor(kBoxColour);
  gEngine->DrawBox(left, MWinY, MWinDrawW, BoxSize);
  gEngine->ResetColor();

  const int topH = 2 * PieceH(BitMWinTop);
  const int bottomH = 2 * PieceH(BitMWinBottom);
  // Sprites draw at twice their size, so half the window's width goes to the sprite. Heights in
  // screen pixels are halved in the calls below for the same reason.
  const int pieceW = MWinDrawW / 2;
  DrawPiece(BitMWinTop, left, MWinY, pieceW, topH / 2);
  // The middle fills what the two bars leave. While the window is shorter than both bars together
  // this is zero or negative, and DrawPiece skips it.
  DrawPiece(BitMWinMid, left, MWinY + topH, pieceW, (BoxSize - topH - bottomH) / 2);
  // Placed from the current height, so the bar rides on the moving lower edge.
  DrawPiece(BitMWinBottom, left, MWinY + BoxSize - bottomH, pieceW, bottomH / 2);
  if (MWinMoreShown() && BitMWinMore) {
    DrawPiece(BitMWinMore, left + MWinDrawW - kMoreRight - 2 * BitMWinMore->oW,
              MWinY + BoxSize - bottomH - kMoreAboveBar - 2 * BitMWinMore->oH, BitMWinMore->oW,
              BitMWinMore->oH);
  }

  MoveFace(MWinX, MWinY, opened && MWinWriteCur < TextLength() && !MWinClosing);

  // Text waits for the full height. The first closing step takes the counter below its maximum, so
  // none is drawn while shrinking either.
  if (!opened) return;
  gEngine->SelectFont(fontMWin);
  gEngine->SetColor(kTextColour);
  // The text goes in as an argument of "%s", so a percent sign in a line is printed and not read
  // as a format.
  gEngine->DrawTextBox(static_cast<float>(MWinX + kTextX), static_cast<float>(MWinY + kTextY),
                       MWinDrawW - kTextMargin, BoxSize, "%s", MWinTextBuffer);
  gEngine->ResetColor();
}

// Turns a held key into a single press. MWinKeyDelay stays set until the key is released, while
// MWinKeyDown stays set until MWinUpdate uses it or a new text clears it.
void HandleMWinKeys(GameEngine*) {
  if (HKActivateActKey1()) {
    if (!MWinKeyDelay) {
      Cutscene::MWinKeyDown = 1;
      MWinKeyDelay = 1;
    }
  } else {
    MWinKeyDelay = 0;
  }
}
