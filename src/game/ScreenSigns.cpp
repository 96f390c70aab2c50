// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/ScreenSigns.h"

#include <algorithm>
#include <vector>

#include "engine/GameEngine.h"
#include "game/PauseMenu.h"
#include "graphics/GFont.h"
#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"
#include "graphics/TextLayout.h"

namespace {

constexpr int kMargin = 10;
constexpr int kNoticeTextW = kScreenW - 2 * kMargin;
constexpr float kPlateAlpha = 0.7f;
// The sign: a plate low in the middle of the picture.
constexpr int kSignMinW = 260, kSignMaxW = kScreenW - 2 * kMargin, kSignH = 40, kSignY = 400;
constexpr int kBarLeadW = 90, kBarY = kSignY + 13;
constexpr int kSegments = ScreenSigns::kVolumeSegments, kSegmentGap = 2;
constexpr int kSegmentW = (kSegmentBarW + kSegmentGap) / kSegments - kSegmentGap, kSegmentH = kSegmentBarH;
constexpr const char* kCut = "...";
const GColor kSegmentOn(0.95f, 0.85f, 0.4f, 1.0f);
const GColor kSegmentOff(0.35f, 0.35f, 0.35f, 1.0f);

}  // namespace

void DrawSegmentBar(GameEngine* engine, int x, int y, int volume) {
  const int lit = (std::clamp(volume, 0, 100) * kSegments + 50) / 100;
  for (int i = 0; i < kSegments; ++i) {
    engine->SetColor(i < lit ? kSegmentOn : kSegmentOff);
    engine->DrawBox(x + i * (kSegmentW + kSegmentGap), y, kSegmentW, kSegmentH);
  }
  engine->ResetColor();
}

SignLayout LayOutSign(const std::string& text, bool bar,
                      const std::function<int(const std::string&)>& width) {
  const int barRoom = bar ? kSegmentBarW + kMargin : 0;
  auto fits = [&](const std::string& t) { return 2 * kMargin + width(t) + barRoom <= kSignMaxW; };
  std::string shown = text;
  // Cut from the middle, so that both the start ("Saved") and the end (".png") stay.
  for (size_t keep = text.size(); !fits(shown) && keep-- > 0;) {
    shown = text.substr(0, keep / 2) + kCut + text.substr(text.size() - (keep - keep / 2));
  }
  const int textRoom = std::max(kBarLeadW, kMargin + width(shown) + kMargin);
  const int w = std::clamp(bar ? textRoom + kSegmentBarW + kMargin : textRoom, kSignMinW, kSignMaxW);
  const int x = (kScreenW - w) / 2;
  return {x, w, x + textRoom, shown};
}

void ScreenSigns::AddNotice(const std::string& text) {
  notices_.push_back({text, kNoticeFrames});
  while (notices_.size() > static_cast<size_t>(kMostNotices)) notices_.pop_front();
}

void ScreenSigns::ShowVolume(int volume, bool mute) {
  sign_ = mute ? "Sound off" : "Volume";
  signVolume_ = mute ? -1 : std::clamp(volume, 0, 100);
  signFrames_ = kSignFrames;
}

void ScreenSigns::ShowText(const std::string& text) {
  sign_ = text;
  signVolume_ = -1;
  signFrames_ = kSignFrames;
}

void ScreenSigns::Tick() {
  for (Notice& n : notices_) --n.framesLeft;
  while (!notices_.empty() && notices_.front().framesLeft <= 0) notices_.pop_front();
  if (signFrames_ > 0 && --signFrames_ == 0) sign_.clear();
}

void ScreenSigns::Draw(GameEngine* engine) const {
  if (notices_.empty() && signFrames_ <= 0) return;
  if (!engine->fontDefault || engine->fontDefault->IsEmpty()) return;
  {
    // Over the picture as it stands, whatever the screen is doing.
    MenuScope scope(engine);
    DrawNotices(engine);
    DrawSign(engine);
  }
  engine->ResetColor();
}

void ScreenSigns::DrawNotices(GameEngine* engine) const {
  const GFont& font = *engine->fontDefault;
  const float pitch = FontLinePitch(font);
  std::vector<std::string> lines;
  for (const Notice& n : notices_) {
    for (std::string& l : WrapFontText(font, n.text, kNoticeTextW)) lines.push_back(std::move(l));
  }
  if (lines.empty()) return;
  engine->SetColor(0, 0, 0, kPlateAlpha);
  engine->DrawBox(0, 0, kScreenW, static_cast<int>(pitch * static_cast<float>(lines.size())) + kMargin);
  engine->ResetColor();
  for (size_t i = 0; i < lines.size(); ++i) {
    engine->DrawTextA(kMargin, kMargin / 2 + pitch * static_cast<float>(i), "%s", lines[i].c_str());
  }
}

void ScreenSigns::DrawSign(GameEngine* engine) const {
  if (signFrames_ <= 0) return;
  const GFont& font = *engine->fontDefault;
  const SignLayout sign =
      LayOutSign(sign_, signVolume_ >= 0, [&](const std::string& t) { return FontTextWidth(font, t); });
  engine->SetColor(0, 0, 0, kPlateAlpha);
  engine->DrawBox(sign.x, kSignY, sign.w, kSignH);
  engine->ResetColor();
  engine->DrawTextA(sign.x + kMargin, kSignY + kSignH / 2 - FontLinePitch(font) / 2, "%s", sign.text.c_str());
  if (signVolume_ >= 0) DrawSegmentBar(engine, sign.barX, kBarY, signVolume_);
}
