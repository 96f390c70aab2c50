// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls, read once per frame. Each HKActivate function answers whether its control
// is held: the keys and pad buttons bound to it and, for the directions, the stick.

#include <string>
#include <vector>

using BOOL = int;

// What a player can bind, in the order the options screen lists them.
enum class Control { Left, Right, Up, Down, Jump, Act3, Companion, Pause };
constexpr int kControls = 8;
// The highest pad button a binding may name.
constexpr int kMaxButton = 31;

struct ControlBinding {
  std::vector<int> keys;     // virtual-key codes
  std::vector<int> buttons;  // pad buttons in the raw numbering (Platform.h)
  bool operator==(const ControlBinding&) const = default;
};

struct Bindings {
  ControlBinding of[kControls];
  ControlBinding& operator[](Control c) { return of[static_cast<int>(c)]; }
  const ControlBinding& operator[](Control c) const { return of[static_cast<int>(c)]; }
  bool operator==(const Bindings&) const = default;
};

Bindings DefaultBindings();
// The bindings every query reads; the defaults until set.
void SetBindings(const Bindings& b);

// "left", "jump", ...: the names the settings file and the options screen use.
const char* ControlName(Control c);
// Keys and buttons as the settings file writes them ("X Space Z", "1 9"; "none" for none)
// and reads them back. False when a word names no key or button.
std::string FormatKeys(const std::vector<int>& keys);
std::string FormatButtons(const std::vector<int>& buttons);
// A pad button as the options screen shows it: "south", "Start", "button 12".
std::string ButtonName(int button);
// A binding made on the options screen: code becomes the first of codes, in place of the
// first one, and the others stay, so that a key added does not take the other keys away.
void ReplaceFirst(std::vector<int>* codes, int code);
bool ParseKeys(const std::string& words, std::vector<int>* keys);
bool ParseButtons(const std::string& words, std::vector<int>* buttons);

BOOL HKActivateUp();
BOOL HKActivateDown();
BOOL HKActivateLeft();
BOOL HKActivateRight();
BOOL HKActivateJumpKey();
// Confirm in the menus and the message window: the jump control, Return or keypad Enter.
BOOL HKActivateActKey1();
BOOL HKActivateActKey2();
BOOL HKActivateActKey3();
BOOL HKActivateRecord();
BOOL HKActivateCompanionMenu();
// Return or the pad's Start: skips a scene seen before.
BOOL HKActivateSkipScene();
BOOL HKActivatePause();
BOOL HKActivateP2Up();
BOOL HKActivateP2Down();
BOOL HKActivateP2Left();
BOOL HKActivateP2Right();
BOOL HKActivateP2Key1();
BOOL HKActivateP2Key2();
BOOL HKActivateP2Key3();
