// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/PauseMenu.h"

#include <algorithm>
#include <string>

#include "engine/GameEngine.h"
#include "graphics/GFont.h"
#include "graphics/RenderBackend.h"
#include "graphics/TextLayout.h"

namespace {

constexpr const char* kEntryNames[PauseMenu::kEntries] = {"Resume", "Restart level", "Options", "Quit"};
constexpr int kPageX = 40, kPageW = 560, kTitleY = kMenuTitleY, kLineH = kMenuLineH;
constexpr int kPointerX = kPageX + 40, kEntryX = kPageX + 60, kValueX = kMenuValueX, kFooterGap = 12;
// Opaque, so that nothing in the held picture (a message window's frame) runs through the rows.
const GColor kPlateColor(0.06f, 0.06f, 0.09f, 1.0f);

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
  DrawMenuPage(engine, {"Paused", kEntryNames, nullptr, kEntries, pos_});
}

void DrawMenuPage(GameEngine* engine, const MenuPage& page) {
  if (!engine->fontDefault || engine->fontDefault->IsEmpty()) return;
  MenuScope scope(engine);
  engine->SetColor(kPlateColor);
  const int footerY = MenuRowY(page.count) + (page.footer.empty() ? 0 : kFooterGap);
  const int bottom = footerY + kLineH * static_cast<int>(page.footer.size()) + 10;
  engine->DrawBox(kPageX, kTitleY - 20, kPageW, bottom - (kTitleY - 20));
  engine->ResetColor();
  engine->DrawTextA(kEntryX, kTitleY, "%s", page.title);
  for (int i = 0; i < page.count; ++i) {
    const float y = static_cast<float>(MenuRowY(i));
    if (i == page.pointed) engine->DrawTextA(kPointerX, y, ">");
    engine->DrawTextA(kEntryX, y, "%s", page.entries[i]);
    if (page.values && !page.values[i].empty()) engine->DrawTextA(kValueX, y, "%s", page.values[i].c_str());
  }
  for (size_t i = 0; i < page.footer.size(); ++i) {
    engine->DrawTextA(kEntryX, static_cast<float>(footerY + kLineH * static_cast<int>(i)), "%s",
                      page.footer[i].c_str());
  }
}

MenuScope::MenuScope(GameEngine* engine)
    : engine_(engine), font_(engine->curFont), shakeX_(engine->ShakeX), shakeY_(engine->ShakeY) {
  engine->ShakeX = engine->ShakeY = 0;
  engine->gfx->SetProjection(engine->w, engine->h);
  engine->SelectFont(engine->fontDefault);
}

MenuScope::~MenuScope() {
  engine_->SelectFont(font_);
  engine_->ShakeX = shakeX_;
  engine_->ShakeY = shakeY_;
}

float MenuScope::lineH() const {
  const GFont* f = engine_->fontDefault;
  return f ? FontLinePitch(*f) : 0;
}
