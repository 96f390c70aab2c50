// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PauseMenu.h"

#include <algorithm>
#include <string>

#include "engine/GameEngine.h"
#include "graphics/GFont.h"
#include "graphics/RenderBackend.h"

namespace {

constexpr const char* kEntryNames[PauseMenu::kEntries] = {"Resume", "Restart level", "Options", "Quit"};
constexpr int kPageX = 60, kPageW = 520, kTitleY = 90, kFirstY = 140, kLineH = 26;
constexpr int kPointerX = kPageX + 20, kEntryX = kPageX + 40, kValueX = kPageX + 240;
constexpr float kPlateAlpha = 0.75f;

}  // namespace

void PauseMenu::Open() {
  pos_ = kResume;
  keys_.Reset();
}

int PauseMenu::Update() {
  keys_.Read();
  pos_ = std::clamp(pos_ + keys_.Upright(), 0, kEntries - 1);
  return keys_.pressed(MenuKeys::kConfirm) ? pos_ : kNone;
}

void PauseMenu::Draw(GameEngine* engine) const {
  DrawMenuPage(engine, "Paused", kEntryNames, nullptr, kEntries, pos_);
}

void DrawMenuPage(GameEngine* engine, const char* title, const char* const* entries,
                  const std::string* values, int count, int pointed) {
  if (!engine->fontDefault || engine->fontDefault->IsEmpty()) return;
  GFont* font = engine->curFont;
  const float shakeX = engine->ShakeX, shakeY = engine->ShakeY;
  engine->ShakeX = engine->ShakeY = 0;
  engine->gfx->SetProjection(engine->w, engine->h);
  engine->SetColor(0, 0, 0, kPlateAlpha);
  engine->DrawBox(kPageX, kTitleY - 20, kPageW, kFirstY - kTitleY + 20 + kLineH * count + 10);
  engine->ResetColor();
  engine->SelectFont(engine->fontDefault);
  engine->DrawTextA(kEntryX, kTitleY, "%s", title);
  for (int i = 0; i < count; ++i) {
    const float y = static_cast<float>(kFirstY + kLineH * i);
    if (i == pointed) engine->DrawTextA(kPointerX, y, ">");
    engine->DrawTextA(kEntryX, y, "%s", entries[i]);
    if (values && !values[i].empty()) engine->DrawTextA(kValueX, y, "%s", values[i].c_str());
  }
  engine->SelectFont(font);
  engine->ShakeX = shakeX;
  engine->ShakeY = shakeY;
}
