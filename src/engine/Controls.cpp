// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Controls.h"

#include <iterator>
#include <sstream>

#include "engine/GameEngine.h"
#include "engine/KeyScript.h"

namespace {

// Virtual-key codes of the keys the game reads.
constexpr int kKeyTab = 9, kKeyEnter = 13, kKeyAlt = 18, kKeyPause = 19;
// Letter keys are written as their capital characters, because those are the virtual-key codes of
// A to Z.
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr int kKeyA = 'A', kKeyF = 'F', kKeyG = 'G', kKeyH = 'H', kKeyP = 'P', kKeyR = 'R', kKeyS = 'S',
              kKeyT = 'T', kKeyV = 'V', kKeyX = 'X', kKeyZ = 'Z', kKeySpace = ' ';
// Pad buttons in the raw numbering.
constexpr int kButtonNorth = 2, kButtonSouth = 1, kButtonEast = 3, kButtonBack = 8, kButtonStart = 9;
// Indexed by raw button number. The null entries at 6 and 7 make ButtonName fall back to "button
// 6" and "button 7".
constexpr const char* kButtonNames[] = {"west",       "south", "north", "east", "L shoulder",
                                        "R shoulder", nullptr, nullptr, "Back", "Start"};

// Indexed by Control, so the order must follow that enum: Control::Jump is 4 and finds "jump".
constexpr const char* kNames[kControls] = {"left", "right", "up",        "down",
                                           "jump", "act3",  "companion", "pause"};

Bindings gBindings = DefaultBindings();

GameEngine* Engine() { return GameEngine::gEngine; }
// With no engine yet, each query answers not held. The code indexes the 256 key flags unchecked,
// so it must lie in 0 to 255.
bool Key(int vk) { return Engine() && Engine()->keys[vk]; }
bool JoyX(int dir) { return Engine() && Engine()->JoyStickX() == dir; }
bool JoyY(int dir) { return Engine() && Engine()->JoyStickY() == dir; }
bool Button(int b) { return Engine() && Engine()->JoyButton(b); }

// One held key or button is enough. A control bound to nothing is never held here, though a
// direction may still answer through the stick.
bool Held(Control c) {
  const ControlBinding& b = gBindings[c];
  for (int vk : b.keys) {
    if (Key(vk)) return true;
  }
  for (int button : b.buttons) {
    if (Button(button)) return true;
  }
  return false;
}

// Alt+Return switches full screen and confirms nothing.
bool ReturnKey() { return Key(kKeyEnter) && !Key(kKeyAlt); }

// Splits on white space. Repeated, leading and trailing blanks yield no empty words, and blank
// text yields an empty list.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

// Directions get no pad buttons, since their queries also read the stick. The first code in each
// list is the one ReplaceFirst swaps out, so the order within a list matters.
Bindings DefaultBindings() {
  Bindings b;
  b[Control::Left] = {{kKeyLeft}, {}};
  b[Control::Right] = {{kKeyRight}, {}};
  b[Control::Up] = {{kKeyUp}, {}};
  b[Control::Down] = {{kKeyDown}, {}};
  // X, and the keys players reach for first on other keyboards.
  b[Control::Jump] = {{kKeyX, kKeySpace, kKeyZ}, {kButtonSouth}};
  b[Control::Act3] = {{kKeyV}, {kButtonEast}};
  b[Control::Companion] = {{kKeyTab}, {kButtonNorth}};
  b[Control::Pause] = {{kKeyP, kKeyPause}, {kButtonStart, kButtonBack}};
  return b;
}

void SetBindings(const Bindings& b) { gBindings = b; }

const char* ControlName(Control c) { return kNames[static_cast<int>(c)]; }

// ParseKeys splits at white space, so a key name must hold no blank to survive being written and
// read back.
std::string FormatKeys(const std::vector<int>& keys) {
  std::string out;
  for (int vk : keys) out += (out.empty() ? "" : " ") + KeyName(vk);
  return out.empty() ? "none" : out;
}

// Written as plain numbers rather than by ButtonName, because ParseButtons accepts digits only.
std::string FormatButtons(const std::vector<int>& buttons) {
  std::string out;
  for (int b : buttons) out += (out.empty() ? "" : " ") + std::to_string(b);
  return out.empty() ? "none" : out;
}

std::string ButtonName(int button) {
  const bool named =
      button >= 0 && button < static_cast<int>(std::size(kButtonNames)) && kButtonNames[button];
  return named ? kButtonNames[button] : "button " + std::to_string(button);
}

// Later copies of the code go too, so none is listed twice. From X, Space, Z, choosing Z gives Z,
// Space, while choosing V gives V, Space, Z. An empty list just gains the code.
void ReplaceFirst(std::vector<int>* codes, int code) {
  if (!codes->empty()) codes->erase(codes->begin());
  std::erase(*codes, code);
  codes->insert(codes->begin(), code);
}

// Codes gather in a local list first, so on failure the caller's keys stay as they were. Blank
// text fails; only the single word "none" empties the binding, and "none" beside other words gets
// no special treatment.
bool ParseKeys(const std::string& text, std::vector<int>* keys) {
  std::vector<std::string> words = Words(text);
  std::vector<int> out;
  if (words.size() == 1 && words[0] == "none") return keys->clear(), true;
  for (const std::string& w : words) {
    int vk = KeyCodeFromName(w);
    if (vk <= 0) return false;
    out.push_back(vk);
  }
  if (out.empty()) return false;
  *keys = out;
  return true;
}

bool ParseButtons(const std::string& text, std::vector<int>* buttons) {
  std::vector<std::string> words = Words(text);
  std::vector<int> out;
  if (words.size() == 1 && words[0] == "none") return buttons->clear(), true;
  for (const std::string& w : words) {
    // At most two digits and nothing else, so stoi can neither throw nor overflow and no sign gets
    // through. "31" passes, "32" fails the check against kMaxButton, and "07" reads as 7.
    if (w.empty() || w.size() > 2 || w.find_first_not_of("0123456789") != std::string::npos) return false;
    int b = std::stoi(w);
    if (b > kMaxButton) return false;
    out.push_back(b);
  }
  if (out.empty()) return false;
  *buttons = out;
  return true;
}

// The stick counts beside the bindings, so rebinding leaves it working. Up is -1 on its vertical
// axis and down is 1.
BOOL HKActivateUp() { return Held(Control::Up) || JoyY(-1); }
BOOL HKActivateDown() { return Held(Control::Down) || JoyY(1); }
BOOL HKActivateLeft() { return Held(Control::Left) || JoyX(-1); }
BOOL HKActivateRight() { return Held(Control::Right) || JoyX(1); }
BOOL HKActivateJumpKey() { return Held(Control::Jump); }
// Return confirms here whatever is bound, so menus stay usable after jump is rebound.
// HKActivateActKey2 leaves Return out.
BOOL HKActivateActKey1() { return Held(Control::Jump) || ReturnKey(); }
BOOL HKActivateActKey2() { return Held(Control::Jump); }
BOOL HKActivateActKey3() { return Held(Control::Act3); }
BOOL HKActivateRecord() { return Key(kKeyR); }
BOOL HKActivateCompanionMenu() { return Held(Control::Companion); }
// Fixed keys, beside the bindings: a scene is skipped the same way whatever is bound.
BOOL HKActivateSkipScene() { return ReturnKey() || Button(kButtonStart); }
BOOL HKActivatePause() { return Held(Control::Pause); }
// The P2 queries read fixed keys and ignore the bindings. V is also the default for Act3, so one
// press can answer both.
BOOL HKActivateP2Up() { return Key(kKeyT); }
BOOL HKActivateP2Down() { return Key(kKeyG); }
BOOL HKActivateP2Left() { return Key(kKeyF); }
BOOL HKActivateP2Right() { return Key(kKeyH); }
BOOL HKActivateP2Key1() { return Key(kKeyA); }
BOOL HKActivateP2Key2() { return Key(kKeyS); }
BOOL HKActivateP2Key3() { return Key(kKeyV); }
