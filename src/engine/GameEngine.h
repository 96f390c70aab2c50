// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one engine: window, drawing state, key array, frame clock, shake and the media
// operations every other subsystem draws and sounds through.

#include <cstdint>
#include <string>

#include "graphics/GColor.h"

class AudioOut;
class GImage;
class GFont;
class GMusic;
class RenderBackend;

using BOOL = int;

class GameEngine {
 public:
  GameEngine();
  ~GameEngine() = default;

  static GameEngine* gEngine;

  // Screen capture requests. Nothing in the game serves them; ScreenShot itself works.
  static int recordDelay;
  static BOOL takeScreen;
  static BOOL recordMovie;
  static char screenFName[256];
  static int recordX, recordY, recordW, recordH;

  // --- fields ---
  int w = 0;
  int h = 0;
  GFont* fontDefault = nullptr;
  GFont* curFont = nullptr;
  GImage* curImage = nullptr;
  char cmdLine[256] = {};
  unsigned int fontbase = 0;
  int fontW = 8;
  int fontH = 12;
  bool keys[256] = {};
  bool windowactive = false;
  GMusic* music = nullptr;
  uint32_t bfps = 1;
  uint32_t efps = 0;
  uint32_t framelimit = 60;
  float fps = 0;
  int joyXcenter = 0;
  int joyYcenter = 0;
  float ShakeX = 0, ShakeY = 0;
  float ShakeAmpX = 0, ShakeAmpY = 0;
  float ShakeCounter = 0;
  float ShakeTimer = 0;
  float ShakeSpeed = 0;

  // How this run was started (command-line options that reach into the engine).
  struct RunMode {
    bool headless = false;      // offscreen window, no sound card, notices to standard error
    bool noRender = false;      // the null drawing back end
    bool hasSeed = false;       // a fixed random seed instead of the clock
    bool skipIntro = false;     // no title menu and no opening story: play from frame 0
    int windowScale = 1;        // the window opens at this many times the picture's size
    bool integerScale = false;  // the picture grows by whole numbers only
    bool noShake = false;       // the screen never shakes
    bool gles = false;          // OpenGL ES 2 instead of desktop OpenGL
    unsigned seed = 0;
  } mode;

  // Where drawing goes: OpenGL, or the null back end of --no-render runs. Never null after Init.
  RenderBackend* gfx = nullptr;

  // Viewport and projection for the current window size (also after a resize).
  void UpdateViewport();
  // Where the picture lies in the window, in window pixels (origin bottom-left).
  int viewX = 0, viewY = 0, viewW = 0, viewH = 0;

  // --- start-up and shutdown ---
  // Opens the window (or the offscreen one) and every subsystem. Returns false when the
  // window or the OpenGL context cannot be made; the error has then been reported.
  bool Init(const char* windowName, int swidth, int sheight, bool windowed);
  void ShutDown();

  // --- drawing (GColor.h, Draw.cpp) ---
  void SetColor(float r, float g, float b, float a);
  void SetColor(GColor c);
  void ResetColor();
  void SetClearColor(GColor c);
  void DrawImage(GImage* image, int xP, int yP, float scale, float rot, float xinv, float yinv);
  void DrawImagePart(GImage* image, int xP, int yP, int wP, int hP, int cx, int cy, int cw, int ch,
                     float scale, float rot, float xinv, float yinv);
  void DrawImagePart(GImage* image, int xP, int yP, int cx, int cy, int cw, int ch, float scale, float rot,
                     float xinv, float yinv);
  void DrawBox(int xP, int yP, int wP, int hP);

  // --- bitmap text (GFont.cpp) ---
  void SelectFont(GFont* font);
  void DrawTextA(float x, float y, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
  void DrawTextBox(float x, float y, int sw, int sh, const char* fmt, ...)
      __attribute__((format(printf, 6, 7)));

  // --- window-font text (WinFont.cpp) ---
  void LoadWinFont(const char* name, int size, int thickness);
  void DrawWinText(float x, float y, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
  void DrawWinTextBox(float x, float y, int sw, int sh, const char* fmt, ...)
      __attribute__((format(printf, 6, 7)));

  // --- sound (audio/EngineAudio.cpp) ---
  void SoundInit();
  void MusicPlay(GMusic* smusic, int stimes);
  void MusicLoop(GMusic* smusic);
  BOOL IsMusicPlaying();
  void MusicStop();
  // Silences the mixer and lets the device close on a thread of its own, which takes a few
  // of its buffers; CloseAudio waits for that and closes the rest (both part of ShutDown).
  void StartClosingAudio();
  void CloseAudio();

  // --- joystick (Joystick.cpp) ---
  void EnableJoyStick();
  void DisableJoyStick();
  int JoyStickX();
  int JoyStickY();
  BOOL JoyButton(int button);
  BOOL GetJoyStickInfo() { return 1; }
  // -1, 0 or 1 for a raw axis reading: only a clear push counts.
  static int AxisDirection(int value);

  // --- shake and capture (Shake.cpp) ---
  void Shake(float ampX, float ampY, float speed, float dur);
  void ShakeUpd();
  // The recorded box as a BMP. False with the reason.
  static bool ScreenShot(const char* filename, std::string* error);
  static void TakeScreenShot(const char* filename);
  static void StartMovie(const char* filename);
  static void EndMovie();
  static void SetRecordBox(int sx, int sy, int sw, int sh);

  // Debugging boxes; nothing in the game calls them.
  static void MessageBoxD(int value, const char* cap);
  static void MessageBoxF(float value, const char* cap);

  // Ends the program after the frame in progress (the quit message).
  void RequestQuit();

  // True once the mixer opened.
  bool audioOpen = false;
  // Where music and sounds go: the mixer while it is open, or a test's recorder; null is silence.
  AudioOut* audio = nullptr;
};
