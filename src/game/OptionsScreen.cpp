// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/OptionsScreen.h"

#include <algorithm>
#include <string>

#include "engine/GameEngine.h"
#include "game/PauseMenu.h"
#include "game/ScreenSigns.h"
#include "graphics/GFont.h"

namespace {

constexpr const char* kEntryNames[OptionsScreen::kEntries] = {
    "Music volume", "Effects volume", "Full screen",  "Window scale",
    "Text speed",   "Screen shake",   "Key bindings", "Back"};
constexpr const char* kControlNames[kControls] = {"Left", "Right", "Up",        "Down",
                                                  "Jump", "Act 3", "Companion", "Pause"};
constexpr TextSpeed kSpeeds[] = {TextSpeed::Normal, TextSpeed::Fast, TextSpeed::Instant};
constexpr int kSpeedCount = 3;
// Escape ends the game wherever it is pressed; it binds nothing.
constexpr int kKeyEscape = 27;
// On the bindings page, outside a wait: keeps only a row's first key or button.
constexpr int kKeyBackspace = 8;
// The bindings page's columns, beside the one the menu page draws.
constexpr int kPadColumnX = kMenuValueX + 160, kSliderValueX = kMenuValueX + kSegmentBarW + 12;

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
      ReplaceFirst(pad_ ? &b.buttons : &b.keys, key);
      waitFrames_ = 0;
      // The key just bound must not act in the menu as well.
      keys_.Reset();
    }
    return;
  }
  row_ = std::clamp(row_ + keys_.Upright(), 0, kBindingRows - 1);
  if (keys_.Sideways()) pad_ = keys_.Sideways() > 0;
  if (row_ < kControls && engine->keys[kKeyBackspace] && !lastKeys_[kKeyBackspace]) {
    std::vector<int>& codes = pad_ ? s->bindings.of[row_].buttons : s->bindings.of[row_].keys;
    if (codes.size() > 1) codes.resize(1);
  }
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

namespace {

std::string PadButtons(const std::vector<int>& buttons, bool direction) {
  // The directions answer to the stick and the d-pad whatever is bound.
  if (buttons.empty()) return direction ? "stick" : "none";
  std::string out;
  for (int b : buttons) out += (out.empty() ? "" : " ") + ButtonName(b);
  return out;
}

std::string Marked(const std::string& text, bool marked) { return marked ? "[" + text + "]" : text; }

}  // namespace

void OptionsScreen::Draw(GameEngine* engine, const Settings& s) const {
  if (!engine->fontDefault || engine->fontDefault->IsEmpty()) return;
  MenuScope scope(engine);
  if (bindings_) {
    DrawBindings(engine, s);
  } else {
    DrawMain(engine, s, scope.lineH());
  }
}

void OptionsScreen::DrawMain(GameEngine* engine, const Settings& s, float lineH) const {
  const int volumes[] = {s.musicVolume, s.effectsVolume};
  const std::string values[kEntries] = {std::to_string(volumes[0]),
                                        std::to_string(volumes[1]),
                                        OnOff(s.fullscreen),
                                        std::to_string(s.scale) + " x",
                                        TextSpeedName(s.textSpeed),
                                        OnOff(s.shake),
                                        ">",
                                        ""};
  DrawMenuPage(engine, {"Options", kEntryNames, nullptr, kEntries, pos_});
  // The volumes as bars with their number after them; the rest in the value column.
  const int barDrop = (static_cast<int>(lineH) - kSegmentBarH) / 2;
  for (int i = 0; i < kEntries; ++i) {
    const bool volume = i == kMusic || i == kEffects;
    if (volume) DrawSegmentBar(engine, kMenuValueX, MenuRowY(i) + barDrop, volumes[i]);
    engine->DrawTextA(volume ? kSliderValueX : kMenuValueX, MenuRowY(i), "%s", values[i].c_str());
  }
}

void OptionsScreen::DrawBindings(GameEngine* engine, const Settings& s) const {
  const char* names[kBindingRows];
  std::string keys[kBindingRows], pads[kBindingRows];
  for (int i = 0; i < kControls; ++i) {
    names[i] = kControlNames[i];
    const ControlBinding& b = s.bindings.of[i];
    const bool here = i == row_, waitingHere = here && waitFrames_ > 0;
    keys[i] = Marked(waitingHere && !pad_ ? "..." : FormatKeys(b.keys), here && !pad_);
    pads[i] =
        Marked(waitingHere && pad_ ? "..." : PadButtons(b.buttons, i <= static_cast<int>(Control::Down)),
               here && pad_);
  }
  names[kRestoreRow] = "Restore defaults";
  names[kBindingsBackRow] = "Back";
  DrawMenuPage(engine, {"Key bindings", names, keys, kBindingRows, row_, BindingsFooter(s)});
  engine->DrawTextA(kMenuValueX, kMenuTitleY, "Keyboard");
  engine->DrawTextA(kPadColumnX, kMenuTitleY, "Pad");
  for (int i = 0; i < kControls; ++i) engine->DrawTextA(kPadColumnX, MenuRowY(i), "%s", pads[i].c_str());
}

// What the keys do on the bindings page, said where the player looks.
std::vector<std::string> OptionsScreen::BindingsFooter(const Settings& s) const {
  if (row_ >= kControls) return {"Up, Down: a control; Left, Right: keyboard or pad"};
  const ControlBinding& b = s.bindings.of[row_];
  const std::vector<int>& codes = pad_ ? b.buttons : b.keys;
  const std::string first = codes.empty() ? "" : pad_ ? ButtonName(codes[0]) : FormatKeys({codes[0]});
  const std::string what = pad_ ? "button" : "key";
  if (waitFrames_ > 0) {
    return {
        "Press a " + what + " for " + kControlNames[row_] + (first.empty() ? "" : ": it replaces " + first),
        codes.size() > 1 ? "and the others stay" : ""};
  }
  const std::string other = pad_ ? "Left: keyboard" : "Right: pad";
  if (first.empty()) return {"Return: a " + what + " for " + kControlNames[row_], other};
  std::vector<std::string> lines = {"Return: a new " + what + " in place of " + first};
  lines.push_back(codes.size() > 1 ? "Backspace: keep only " + first + ".  " + other : other);
  return lines;
}
