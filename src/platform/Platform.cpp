// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_opengl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/DataPath.h"
#include "engine/Notice.h"
#include "engine/OutputFile.h"
#include "platform/Browser.h"
#include "platform/GameFolder.h"
#include "platform/StringWriter.h"

namespace platform {

namespace {
SDL_Window* gWindow = nullptr;
SDL_GLContext gContext = nullptr;
SDL_Joystick* gJoystick = nullptr;
SDL_GameController* gController = nullptr;  // set when gJoystick is read as a controller
SDL_JoystickID gJoystickId = -1;
bool gOnlyVirtual = false;

void DeviceAdded();
void DeviceRemoved(SDL_JoystickID id);

constexpr const char* kWindowIcon = "data/icons/hicolor/64x64/apps/bogrin.png";

// Mesa's software rasteriser starts a thread per core by default. A frame of this game is some
// hundreds of small quads, and handing them out to threads costs more CPU than it saves:
// drawing on the calling thread takes the least of a core and stays well inside a frame.
// A player's own setting wins; only the software rasteriser reads it.
constexpr const char* kSoftwareThreadsVar = "LP_NUM_THREADS";
constexpr const char* kSoftwareThreads = "0";

// The desktop matches the window to its launcher by this class (the desktop entry's
// StartupWMClass, and the app id on Wayland). SDL reads these from the environment, not from
// SDL_SetHint; a value already there wins.
constexpr const char* kWindowClass = "org.bogrin.Bogrin";
constexpr const char* kWindowClassHints[] = {"SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS"};

void SetWindowIcon() {
  std::string path = ResolveDataPath(kWindowIcon);
  SDL_Surface* icon = IMG_Load(path.c_str());
  if (!icon) {
    ShowNotice(FormatText("Could not load the window icon \"%s\"", path.c_str()));
    return;
  }
  SDL_SetWindowIcon(gWindow, icon);
  SDL_FreeSurface(icon);
}
bool gES = false;

// Desktop OpenGL 2.1, or OpenGL ES 2.0 with es.
bool OpenWindowWithContext(const char* title, int w, int h, const VideoSettings& settings, bool es,
                           std::string* error) {
  const bool headless = settings.headless;
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, settings.depthBuffer && !es ? 16 : 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);

  Uint32 flags = SDL_WINDOW_OPENGL | (headless ? 0 : SDL_WINDOW_RESIZABLE);
  gWindow = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!gWindow) {
    *error = std::string("Could not create the window: ") + SDL_GetError();
    return false;
  }
  gContext = SDL_GL_CreateContext(gWindow);
  if (!gContext) {
    *error = std::string(es ? "Could not create the OpenGL ES context: "
                            : "Could not create the OpenGL context: ") +
             SDL_GetError();
    CloseWindow();
    return false;
  }
  // A driver can hand out a desktop context older than asked for, which draws nothing of
  // ours; OpenGL ES 2 may still be there.
  int major = 0, minor = 0;
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!es && (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2 || major < 2)) {
    *error =
        std::string("The desktop OpenGL here is older than 2.0 (") + (version ? version : "no version") + ")";
    CloseWindow();
    return false;
  }
  gES = es;
  return true;
}

// The largest whole scale up to the one asked for at which the window fits the usable part
// of the screen, with a notice when that is less.
int FittingScale(int asked, int w, int h) {
  SDL_Rect usable{};
  if (asked <= 1 || SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::max(asked, 1);
  const int fits = std::max(1, std::min(usable.w / w, usable.h / h));
  if (asked <= fits) return asked;
  ShowNotice(
      FormatText("The window at %d times %d x %d would not fit the screen (%d x %d); it opens at %d times.",
                 asked, w, h, usable.w, usable.h, fits),
      NoticeKind::Status);
  return fits;
}
}  // namespace

bool ContextIsES() { return gContext && gES; }

bool Init(const char* title, int w, int h, const VideoSettings& settings, std::string* error) {
  // A browser has one video driver, the page's canvas.
  if (settings.headless && !kRunsInBrowser) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  for (const char* hint : kWindowClassHints) setenv(hint, kWindowClass, 0);
  if (settings.openGL) setenv(kSoftwareThreadsVar, kSoftwareThreads, 0);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
    // A machine without a sound card or joystick support can still play.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      *error = std::string("Could not start SDL: ") + SDL_GetError();
      return false;
    }
  }
  if (!settings.openGL) return true;

  // In a browser the page scales the picture.
  const bool fixedScale = settings.headless || kRunsInBrowser;
  const int scale = fixedScale ? std::max(settings.scale, 1) : FittingScale(settings.scale, w, h);
  // A browser has WebGL, which is OpenGL ES.
  const bool es = settings.gles || kRunsInBrowser;
  if (es || !OpenWindowWithContext(title, w * scale, h * scale, settings, false, error)) {
    std::string desktopError = *error;
    if (!OpenWindowWithContext(title, w * scale, h * scale, settings, true, error)) {
      if (!es) *error = desktopError + "; " + *error;
      return false;
    }
  }
  // The frame limiter sets the pace, not the display.
  SDL_GL_SetSwapInterval(0);
  if (!settings.headless) SetWindowIcon();
  return true;
}

void CloseWindow() {
  if (gContext) SDL_GL_DeleteContext(gContext);
  if (gWindow) SDL_DestroyWindow(gWindow);
  gContext = nullptr;
  gWindow = nullptr;
}

void Shutdown() {
  CloseJoystick();
  CloseWindow();
  SDL_Quit();
}

uint32_t Ticks() { return SDL_GetTicks(); }

void Sleep(int ms) {
  // A plain sleep: SDL's timed event wait polls every millisecond on some video drivers,
  // and events are only handled between frames anyway.
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

int VirtualKeyFromKeycode(int32_t k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return 112 + (k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return 17;
    case SDLK_LALT:
    case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return -1;
  }
}

PumpResult PumpEvents(bool keys[256], bool* windowActive) {
  PumpResult r;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: r.quit = true; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        int vk = VirtualKeyFromKeycode(e.key.keysym.sym);
        if (vk < 0) break;
        keys[vk] = e.type == SDL_KEYDOWN;
        if (vk == 27 && e.type == SDL_KEYDOWN) PushQuit();
        break;
      }
      case SDL_JOYDEVICEADDED: DeviceAdded(); break;
      case SDL_JOYDEVICEREMOVED: DeviceRemoved(e.jdevice.which); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST: *windowActive = false; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_FOCUS_GAINED: *windowActive = true; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: r.resized = true; break;
          case SDL_WINDOWEVENT_EXPOSED: r.exposed = true; break;
          default: break;
        }
        break;
      default: break;
    }
    // The quit message ends the loop when it is retrieved; what comes after it is not read.
    if (r.quit) break;
  }
  return r;
}

void PushQuit() {
  SDL_Event e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
}

void SwapWindow() {
  if (gWindow) SDL_GL_SwapWindow(gWindow);
}

void DrawableSize(int* w, int* h) {
  *w = 0;
  *h = 0;
  if (gWindow) SDL_GL_GetDrawableSize(gWindow, w, h);
}

void SetFullscreen(bool on) {
  if (!gWindow || on == IsFullscreen()) return;
  if (kRunsInBrowser) return SetCanvasFullscreen(on);
  // Not every video driver gives the window its size back; the game does.
  static int windowedW = 0, windowedH = 0;
  if (on) SDL_GetWindowSize(gWindow, &windowedW, &windowedH);
  // Desktop full screen: no mode change; the picture is scaled into it.
  if (SDL_SetWindowFullscreen(gWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  SDL_ShowCursor(on ? SDL_DISABLE : SDL_ENABLE);
  if (!on && windowedW > 0 && windowedH > 0) SDL_SetWindowSize(gWindow, windowedW, windowedH);
}

int SetWindowScale(int scale, int w, int h) {
  // In a browser the page scales the picture.
  if (!gWindow || IsFullscreen() || kRunsInBrowser) return scale;
  const int fits = FittingScale(scale, w, h);
  SDL_SetWindowSize(gWindow, w * fits, h * fits);
  return fits;
}

bool IsFullscreen() {
  if (kRunsInBrowser) return CanvasIsFullscreen();
  return gWindow && (SDL_GetWindowFlags(gWindow) & SDL_WINDOW_FULLSCREEN) != 0;
}

Rect Letterbox(int dw, int dh, int logicalW, int logicalH, bool wholeNumbers) {
  if (dw <= 0 || dh <= 0) return {0, 0, logicalW, logicalH};
  double scale = std::min(static_cast<double>(dw) / logicalW, static_cast<double>(dh) / logicalH);
  if (wholeNumbers && scale >= 1) scale = static_cast<int>(scale);
  int w = static_cast<int>(logicalW * scale + 0.5);
  int h = static_cast<int>(logicalH * scale + 0.5);
  return {(dw - w) / 2, (dh - h) / 2, w, h};
}

bool SavePng(const std::string& path, int w, int h, const unsigned char* rgba, std::string* error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    *error = SDL_GetError();
    return false;
  }
  std::string png;
  SDL_RWops* out = StringWriter(&png);
  bool ok = out && IMG_SavePNG_RW(surface, out, 1) == 0;
  if (!ok) *error = IMG_GetError();
  SDL_FreeSurface(surface);
  return ok && WriteWholeFile(path, png, error);
}

void ShowMessageBox(const std::string& text) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Error", text.c_str(), gWindow);
}

namespace {

constexpr int kAxisFull = 32767;
// The game's raw numbering, which a controller is laid onto.
constexpr int kRawWest = 0, kRawSouth = 1, kRawNorth = 2, kRawEast = 3, kRawLeftShoulder = 4,
              kRawRightShoulder = 5, kRawBack = 8, kRawStart = 9;

bool OpenDevice(int index) {
  if (gOnlyVirtual && !SDL_JoystickIsVirtual(index)) return true;
  if (SDL_IsGameController(index)) {
    gController = SDL_GameControllerOpen(index);
    gJoystick = gController ? SDL_GameControllerGetJoystick(gController) : nullptr;
  }
  if (!gJoystick) gJoystick = SDL_JoystickOpen(index);
  gJoystickId = gJoystick ? SDL_JoystickInstanceID(gJoystick) : -1;
  return gJoystick != nullptr;
}

// The first device that opens, or none.
bool OpenFirstDevice() {
  bool ok = true;
  for (int i = 0; i < SDL_NumJoysticks() && !gJoystick; ++i) ok = OpenDevice(i);
  return ok || gJoystick;
}

int ControllerAxis(int axis) {
  const bool x = axis == 0;
  int stick =
      SDL_GameControllerGetAxis(gController, x ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
  auto pad = [](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(gController, b) != 0; };
  if (pad(x ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_UP)) return -kAxisFull;
  if (pad(x ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_DOWN)) return kAxisFull;
  return stick;
}

bool ControllerButton(int button) {
  SDL_GameControllerButton b = button == kRawWest            ? SDL_CONTROLLER_BUTTON_X
                               : button == kRawSouth         ? SDL_CONTROLLER_BUTTON_A
                               : button == kRawNorth         ? SDL_CONTROLLER_BUTTON_Y
                               : button == kRawEast          ? SDL_CONTROLLER_BUTTON_B
                               : button == kRawLeftShoulder  ? SDL_CONTROLLER_BUTTON_LEFTSHOULDER
                               : button == kRawRightShoulder ? SDL_CONTROLLER_BUTTON_RIGHTSHOULDER
                               : button == kRawBack          ? SDL_CONTROLLER_BUTTON_BACK
                               : button == kRawStart         ? SDL_CONTROLLER_BUTTON_START
                                                             : SDL_CONTROLLER_BUTTON_INVALID;
  return b != SDL_CONTROLLER_BUTTON_INVALID && SDL_GameControllerGetButton(gController, b) != 0;
}

void DeviceAdded() {
  if (!gJoystick) OpenFirstDevice();
}

void DeviceRemoved(SDL_JoystickID id) {
  if (id != gJoystickId) return;
  CloseJoystick();
  OpenFirstDevice();
}

}  // namespace

bool OpenJoystick(bool onlyVirtual) {
  gOnlyVirtual = onlyVirtual;
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return true;
  return OpenFirstDevice();
}

void CloseJoystick() {
  if (gController) {
    SDL_GameControllerClose(gController);
  } else if (gJoystick) {
    SDL_JoystickClose(gJoystick);
  }
  gController = nullptr;
  gJoystick = nullptr;
  gJoystickId = -1;
}

void UpdateJoystick() {
  if (gJoystick) SDL_JoystickUpdate();
}

int JoystickAxis(int axis) {
  if (gController) return ControllerAxis(axis);
  return gJoystick ? SDL_JoystickGetAxis(gJoystick, axis) : 0;
}

bool JoystickButton(int button) {
  if (gController) return ControllerButton(button);
  return gJoystick && SDL_JoystickGetButton(gJoystick, button) != 0;
}

bool ControllerBack() {
  return gController && SDL_GameControllerGetButton(gController, SDL_CONTROLLER_BUTTON_BACK) != 0;
}

bool JoystickIsController() { return gController != nullptr; }

namespace {

// The executable's folder as SDL gives it, or "" when unknown.
std::string ExecutableFolder() {
  char* base = SDL_GetBasePath();
  std::string folder = base ? base : "";
  SDL_free(base);
  return folder;
}

}  // namespace

std::vector<std::string> GameFolderCandidates() {
  std::error_code ec;
  return ::GameFolderCandidates(std::filesystem::current_path(ec).string(), ExecutableFolder());
}

void ChangeToGameFolderIfNeeded() {
  std::string folder = FindGameFolder(".", ExecutableFolder());
  if (folder.empty()) return;
  if (chdir(folder.c_str()) != 0) {
    // Stay where we are; the first missing file will say so.
  }
}

}  // namespace platform
