// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scripted scenes, full-screen fades and the message window. All state is static: at most one
// scene runs, one fade is drawn and one window is shown at a time.
//
// A scene script is called once per frame and acts on the frame numbers it knows. It holds a
// frame by decrementing curFrame, and skips ahead by assigning a larger one. While a key-wait
// message is up, the runner calls the script again without advancing.

#include "cutscenes/FaceSet.h"
#include "engine/Settings.h"
#include "graphics/GColor.h"

class GameEngine;
class GFont;
class GImage;
class Sprite;

using BOOL = int;

// The delay of a message that stays until the player presses the key.
constexpr int kMWinWaitForKey = -1;
// Frames between typed letters, unless a scene asks for another pace.
constexpr int kMWinNormalTyping = 2;

// A box on the screen, in screen pixels.
struct ScreenRect {
  int x, y, w, h;
};

class Cutscene {
 public:
  using Script = void (*)(GameEngine*);

  int MaxFrames;  // kept for its constructor argument; the runner reads maxFrames
  Script Run;

  Cutscene(Script sStart, int sMaxFrames);
  ~Cutscene() = default;

  // --- the runner ---
  static int curFrame;    // the running scene's frame; -1 once a scene has ended
  static int maxFrames;   // the scene ends when curFrame reaches it
  static int heldFrames;  // how long the script has held the frame it holds now
  static BOOL on;         // a scene runs
  static Cutscene* cScene;

  // Starts sRun at frame 0, replacing any running scene, and shuts an open message window.
  static void StartScene(GameEngine* gEngine, Script sRun);
  static void EndScene();
  static void UpdateScene(GameEngine* gEngine);
  // The running scene has been seen before in this run (the boss's arrival after a death),
  // so the player may skip it.
  static bool MaySkip();
  // Counts every scene started, so that a caller can tell the scene it saw from its successor.
  static unsigned startedScenes;

  // --- fades ---
  static GColor fadeColor;
  static int FadeTimer;  // frames of fade still to draw
  static int FadeTimerMax;
  static BOOL fadingIn;  // the cover thins out; otherwise it thickens

  static void FadeIn(int frameFade, GColor color);
  static void FadeOut(int frameFade, GColor color);
  static BOOL FadeOver();
  // Draws the fade and counts it down: a fade lasts as many drawn frames as it was given.
  static void DrawScene(GameEngine* gEngine);

  // --- the message window ---
  static FaceSet* infoFaceSet;  // the speaker of every message of the game
  static BOOL MWinOn;           // opening, typing, shown or closing
  static BOOL MWinNext;         // a fully typed key-wait message was acknowledged
  static BOOL MWinClosing;
  static GFont* fontMWin;
  static char MWinText[256];        // the whole message
  static char MWinTextBuffer[256];  // what is typed so far, and drawn
  static int MWinWriteDelay;
  static int MWinWriteDelayMax;     // frames per letter
  static int MWinWriteCur;          // letters typed
  static TextSpeed textSpeed;       // the player's choice; normal types a letter a step
  static int MWinDrawX, MWinDrawY;  // top-left corner in level coordinates
  static int MWinDrawW, MWinDrawH;
  static FaceSet* MWinFaceSet;  // not owned
  static int MWinDelay;         // frames shown complete so far
  static int MWinDelayMax;      // frames to stay complete before closing; -1 waits for the key
  static int MWinOpenDelay;
  static int MWinOpenDelayMax;
  static BOOL MWinKeyDown;    // a press of the message key waits to be handled
  static int MWinWaitFrames;  // frames a complete line has waited for the key; its mark blinks by them

  // Loads the window's pictures, voice and font, and makes the shared face set.
  static void InitMWin(GameEngine* gEngine);
  // Frees what InitMWin made (end of run).
  static void FreeMWin();
  // The window's state back to its start values; what InitMWin loaded stays.
  static void ResetMWin();
  // Shows a message; sDelay -1 waits for the key, otherwise the window closes sDelay frames
  // after the text is complete. During a scene a busy window ignores the call.
  static void MWin(const char* sText, FaceSet* fSet, EXPRESSION ex, int sDelay);
  static void MWinSetDrawPos(int sx, int sy, int sw, int sh);
  static void MWinClose();
  static void MWinOpen();
  static BOOL MWinAllWritten();
  static void MWinUpdate();
  static void MWinDraw(GameEngine* gEngine);
  // The window's box on the screen at its full size: where it was placed, moved in by the
  // least amount that keeps it wholly in view, so that it stays readable as the camera moves.
  static ScreenRect MWinScreenRect();
  // True on the frames the "more" mark shows: a complete line waits for the key.
  static bool MWinMoreShown();

  // Back to the state of a fresh start: no scene, no fade, no window (a new game, tests).
  static void Reset();
};

// The window's pictures and sprites.
extern GImage* BitMWinFaceBox;
extern GImage* BitMWinTop;
extern GImage* BitMWinBottom;
extern GImage* BitMWinMid;
extern GImage* BitMWinMore;  // the mark of a line that waits for the key
extern Sprite* MWinSprite;   // the three window pieces are drawn through it
extern Sprite* MWinFace;     // the speaker's portrait: placed and animated, not drawn
extern BOOL MWinKeyDelay;    // the message key was down at the last check

// The player cannot be steered during a scene: the key handler calls this instead.
void HandleCutsceneKeys(GameEngine* gEngine);
// One press of the first action key, however long held, is one MWinKeyDown.
void HandleMWinKeys(GameEngine* gEngine);
