#pragma once
// The game's view of the desktop: one window with an OpenGL context, key events by the
// virtual-key codes the game reads, a quit request, a millisecond clock, a blocking notice,
// full screen and one joystick. Everything SDL video and events lives behind this.

#include <cstdint>
#include <string>

namespace platform {

struct VideoSettings {
  bool headless = false;  // offscreen window, no display needed
  bool openGL = true;     // false: no window or context at all (the null back end)
};

// Starts SDL (video, audio, joystick) and, with openGL, the window and its context.
// Returns false with a message when that fails.
bool Init(const char* title, int w, int h, const VideoSettings& settings, std::string* error);
void Shutdown();

uint32_t Ticks();
// Sleeps about ms milliseconds.
void Sleep(int ms);

// Virtual-key code of an SDL key code, or -1 for a key the game has no code for.
int VirtualKeyFromKeycode(int32_t sdlKeycode);

struct PumpResult {
  bool quit = false;
  bool resized = false;
};
// Empties the event queue into the key array. Escape also requests the quit.
PumpResult PumpEvents(bool keys[256], bool* windowActive);
void PushQuit();

void SwapWindow();
// Size of the window's drawing area in pixels.
void DrawableSize(int* w, int* h);
void SetFullscreen(bool on);

struct Rect {
  int x, y, w, h;
};
// Where a logicalW x logicalH picture goes in a drawable of dw x dh pixels: the largest
// size that fits with its aspect kept, centred.
Rect Letterbox(int dw, int dh, int logicalW, int logicalH);

void ShowMessageBox(const std::string& text);

// Joystick 0, through SDL's joystick interface (game controllers show up there too).
// Returns false when one is present but cannot be opened.
bool OpenJoystick();
void CloseJoystick();
void UpdateJoystick();
int JoystickAxis(int axis);
bool JoystickButton(int button);

// When the working directory has no data folder, moves to the game folder (GameFolder.h).
void ChangeToGameFolderIfNeeded();

}  // namespace platform
