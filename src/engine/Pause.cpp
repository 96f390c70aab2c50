// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Pause.h"

#include <SDL_mixer.h>

#include <cstring>

#include "engine/GameEngine.h"
#include "engine/Screenshot.h"
#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"

namespace {
// The held picture goes into a power-of-two texture, as every picture of the game does.
constexpr int kTexW = 1024, kTexH = 512;
constexpr float kDim = 0.45f;
}  // namespace

Pause::~Pause() {
  // The engine deletes its textures with its back end; only a live one is asked.
  if (texture_ && textureOwner_ && textureOwner_->gfx) textureOwner_->gfx->DeleteTexture(texture_);
}

void Pause::Start(GameEngine* engine) {
  if (on_) return;
  on_ = true;
  if (engine->audioOpen) {
    Mix_PauseMusic();
    Mix_Pause(-1);
  }
  std::vector<unsigned char> picture;
  if (!CaptureGamePicture(engine, &picture)) return;
  std::vector<unsigned char> tex(static_cast<size_t>(kTexW) * kTexH * 4, 0);
  for (int y = 0; y < kScreenH; ++y) {
    std::memcpy(&tex[static_cast<size_t>(y) * kTexW * 4], &picture[static_cast<size_t>(y) * kScreenW * 4],
                kScreenW * 4);
  }
  if (texture_) engine->gfx->DeleteTexture(texture_);
  texture_ = engine->gfx->CreateTexture(kTexW, kTexH, tex.data());
  textureOwner_ = engine;
}

void Pause::Stop(GameEngine* engine) {
  if (!on_) return;
  on_ = false;
  if (engine->audioOpen) {
    Mix_ResumeMusic();
    Mix_Resume(-1);
  }
}

void Pause::Draw(GameEngine* engine) {
  engine->gfx->SetProjection(engine->w, engine->h);
  if (texture_) {
    ImageQuad q;
    BuildImageQuad(kTexW, kTexH, 0, 0, kScreenW / 2, kScreenH / 2, 0, 0, kScreenW, kScreenH, 1, 0, 1, 1, 0, 0,
                   &q);
    engine->ResetColor();
    engine->gfx->BindTexture(texture_);
    engine->gfx->DrawQuad(q);
    // The engine's record of the bound picture is no longer true.
    engine->curImage = nullptr;
  }
  // Dimmed, so that the menu over it reads.
  engine->SetColor(0, 0, 0, kDim);
  engine->DrawBox(0, 0, kScreenW, kScreenH);
  engine->ResetColor();
}
