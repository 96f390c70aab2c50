// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/OptionsScreen.h"

#include <algorithm>
#include <string>

#include "engine/GameEngine.h"
#include "game/PauseMenu.h"

namespace {

constexpr const char* kEntryNames[OptionsScreen::kEntries] = {
    "Music volume", "Effects volume", "Full screen",  "Window scale",
    "Text speed",   "Screen shake",   "Key bindings", "Back"};
constexpr const char* kControlNames[kControls] = {"Left", "Right", "Up",        "Down",
                                                  "Jump", "Act 3", "Companion", "Pause"};
constexpr TextSpeed kSpeeds[] = {TextSpeed::Normal, TextSpeed::Fast, TextSpeed::Instant};
constexpr int kSpeedCount = 3;
constexpr int kMaxButton = 31;
// Escape ends the game wherever it is pressed; it binds nothing.
constexpr int kKeyEscape = 27;

std::string Slider(int volume) {
  const int lit = volume / OptionsScreen::kVolumeStep;
  return std::string(static_cast<size_t>(lit), '#') + std::string(static_cast<size_t>(10 - lit), '-') + " " +
         std::to_string(volume);
}

const char* OnOff(bool on) { return on ? "on" : "off"; }

int SpeedIndex(TextSpeed t) { return t == TextSpeed::Fast ? 1 : t == TextSpeed::Instant ? 2 : 0; }

}  // namespace

void OptionsScreen::Open() {
  pos_ = kMusic;
  bindings_ = false;
  waitFrames_ = 0;
  leave_ = false;
  keys_.Reset();
}

bool OptionsScreen::Update(GameEngine* engine, Settings* s) {
  if (waitFrames_ > 0) {
    UpdateBindings(engine, s);
    return true;
  }
  keys_.Read();
  if (bindings_) {
    UpdateBindings(engine, s);
  } else {
    UpdateMain(s);
  }
  // Seen every frame, so that a key held when a wait begins is not taken for the answer.
  NewKey(engine);
  NewButton(engine);
  return !leave_;
}

void OptionsScreen::UpdateMain(Settings* s) {
  pos_ = std::clamp(pos_ + keys_.Upright(), 0, kEntries - 1);
  const int side = keys_.Sideways();
  const bool confirm = keys_.pressed(MenuKeys::kConfirm);
  // Confirm moves a choice on as Right does.
  const int step = side != 0 ? side : confirm ? 1 : 0;
  switch (pos_) {
    case kMusic: s->musicVolume = std::clamp(s->musicVolume + side * kVolumeStep, 0, 100); break;
    case kEffects: s->effectsVolume = std::clamp(s->effectsVolume + side * kVolumeStep, 0, 100); break;
    case kFullscreen:
      if (step) s->fullscreen = !s->fullscreen;
      break;
    case kScale: s->scale = std::clamp(s->scale + side, 1, kMaxWindowScale); break;
    case kTextSpeed:
      if (step) s->textSpeed = kSpeeds[(SpeedIndex(s->textSpeed) + step + kSpeedCount) % kSpeedCount];
      break;
    case kShake:
      if (step) s->shake = !s->shake;
      break;
    case kBindings:
      if (confirm) {
        bindings_ = true;
        row_ = 0;
        pad_ = false;
      }
      break;
    case kBack: leave_ = confirm; break;
    default: break;
  }
}

void OptionsScreen::UpdateBindings(GameEngine* engine, Settings* s) {
  if (waitFrames_ > 0) {
    // Both are read, so that neither takes a press from before the wait ended for its answer.
    const int newKey = NewKey(engine), newButton = NewButton(engine);
    const int key = pad_ ? newButton : newKey;
    --waitFrames_;
    if (key >= 0) {
      ControlBinding& b = s->bindings.of[row_];
      (pad_ ? b.buttons : b.keys) = {key};
      waitFrames_ = 0;
      // The key just bound must not act in the menu as well.
      keys_.Reset();
    }
    return;
  }
  row_ = std::clamp(row_ + keys_.Upright(), 0, kBindingRows - 1);
  if (keys_.Sideways()) pad_ = keys_.Sideways() > 0;
  if (!keys_.pressed(MenuKeys::kConfirm)) return;
  if (row_ == kRestoreRow) {
    s->bindings = DefaultBindings();
  } else if (row_ == kBindingsBackRow) {
    bindings_ = false;
  } else {
    waitFrames_ = kBindWaitFrames;
  }
}

int OptionsScreen::NewKey(GameEngine* engine) {
  int found = -1;
  for (int vk = 1; vk < 256; ++vk) {
    const bool down = engine->keys[vk];
    if (down && !lastKeys_[vk] && vk != kKeyEscape && found < 0) found = vk;
    lastKeys_[vk] = down;
  }
  return found;
}

int OptionsScreen::NewButton(GameEngine* engine) {
  int found = -1;
  for (int b = 0; b <= kMaxButton; ++b) {
    const bool down = engine->JoyButton(b) != 0;
    if (down && !lastButtons_[b] && found < 0) found = b;
    lastButtons_[b] = down;
  }
  return found;
}

void OptionsScreen::Draw(GameEngine* engine, const Settings& s) const {
  if (!bindings_) {
    const std::string values[kEntries] = {Slider(s.musicVolume),
                                          Slider(s.effectsVolume),
                                          OnOff(s.fullscreen),
                                          std::to_string(s.scale) + " x",
                                          TextSpeedName(s.textSpeed),
                                          OnOff(s.shake),
                                          ">",
                                          ""};
    DrawMenuPage(engine, "Options", kEntryNames, values, kEntries, pos_);
    return;
  }
  const char* names[kBindingRows];
  std::string values[kBindingRows];
  for (int i = 0; i < kControls; ++i) {
    names[i] = kControlNames[i];
    const ControlBinding& b = s.bindings.of[i];
    // The directions answer to the stick and the d-pad whatever is bound.
    const bool direction = i <= static_cast<int>(Control::Down);
    std::string keys = FormatKeys(b.keys),
                pad = "pad " +
                      (direction && b.buttons.empty() ? std::string("stick") : FormatButtons(b.buttons));
    if (i == row_ && waitFrames_ > 0) (pad_ ? pad : keys) = pad_ ? "press a button" : "press a key";
    values[i] =
        i == row_ ? (pad_ ? "  " + keys + " [" + pad + "]" : "[" + keys + "] " + pad) : keys + "  " + pad;
  }
  names[kRestoreRow] = "Restore defaults";
  names[kBindingsBackRow] = "Back";
  DrawMenuPage(engine, "Key bindings (Left, Right: keyboard or pad)", names, values, kBindingRows, row_);
}
