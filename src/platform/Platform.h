// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's view of the desktop: one window with an OpenGL context, key events by the
// virtual-key codes the game reads, a quit request, a millisecond clock, a blocking notice,
// full screen and one joystick. Everything SDL video and events lives behind this.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct VideoSettings {
  bool headless = false;  // offscreen window, no display needed
  bool openGL = true;     // false: no window or context at all (the null back end)
  int scale = 1;          // the window opens at scale times w x h
  bool gles = false;      // ask for OpenGL ES 2 at once instead of desktop OpenGL first
  // Nothing tests depth, and without a depth buffer the software rasteriser takes its fast
  // path for rectangles; the fixed pipeline keeps the one it always had, so that its pixels stay
  // the reference the shader back end is held to.
  bool depthBuffer = false;
};

// Starts SDL (video, audio, joystick) and, with openGL, the window and its context.
// Returns false with a message when that fails.
bool Init(const char* title, int w, int h, const VideoSettings& settings, std::string* error);
void Shutdown();
// Ends the context and the window before the rest of Shutdown (which also does it).
void CloseWindow();
// True when the context is OpenGL ES (asked for, or the desktop one was missing).
bool ContextIsES();

uint32_t Ticks();
// Sleeps about ms milliseconds.
void Sleep(int ms);

// Virtual-key code of an SDL key code, or -1 for a key the game has no code for.
int VirtualKeyFromKeycode(int32_t sdlKeycode);

struct PumpResult {
  bool quit = false;
  bool resized = false;
  bool exposed = false;  // the window's picture is to be drawn again
};
// Empties the event queue into the key array. Escape also requests the quit.
PumpResult PumpEvents(bool keys[256], bool* windowActive);
void PushQuit();

void SwapWindow();
// Size of the window's drawing area in pixels.
void DrawableSize(int* w, int* h);
void SetFullscreen(bool on);
bool IsFullscreen();
// The window at scale times w x h, or the largest whole scale below it that fits the screen;
// nothing in full screen. Returns the scale it got.
int SetWindowScale(int scale, int w, int h);

struct Rect {
  int x, y, w, h;
};
// Where a logicalW x logicalH picture goes in a drawable of dw x dh pixels: the largest
// size that fits with its aspect kept, centred. With wholeNumbers the scale is a whole
// number when the drawable holds the picture at least once.
Rect Letterbox(int dw, int dh, int logicalW, int logicalH, bool wholeNumbers = false);

// Writes a w x h RGBA picture (rows top first) as a PNG, whole or not at all.
bool SavePng(const std::string& path, int w, int h, const unsigned char* rgba, std::string* error);

void ShowMessageBox(const std::string& text);

// One joystick at a time. A device SDL knows as a game controller (from its mapping
// database) is read through that interface and laid onto the raw numbering the game uses:
// west 0, south 1, north 2, east 3, the shoulders 4 and 5, Back 8, Start 9, d-pad and left
// stick as axes 0 and 1. Any other joystick is read raw. Devices plugged in or pulled out
// while the game runs are picked up and let go between frames. Returns false when one is
// present but cannot be opened. onlyVirtual keeps headless runs away from real devices.
bool OpenJoystick(bool onlyVirtual = false);
void CloseJoystick();
void UpdateJoystick();
int JoystickAxis(int axis);
bool JoystickButton(int button);
// The controller's Back button (pause); false for a raw joystick.
bool ControllerBack();
// True when the open device is read as a game controller.
bool JoystickIsController();

// When the working directory has no data folder, moves to the game folder (GameFolder.h).
void ChangeToGameFolderIfNeeded();
// The folders looked in for "data", from the working directory.
std::vector<std::string> GameFolderCandidates();

}  // namespace platform
