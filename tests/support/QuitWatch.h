// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sees every quit request the game makes, each stamped by `clock` as it is made, for tests
// without a window: only SDL's event queue is started.

#include <SDL.h>

#include <functional>
#include <vector>

class QuitWatch {
 public:
  explicit QuitWatch(std::function<int()> clock) : clock_(std::move(clock)) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    SDL_AddEventWatch(Seen, this);
  }
  ~QuitWatch() {
    SDL_DelEventWatch(Seen, this);
    SDL_FlushEvent(SDL_QUIT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
  }
  QuitWatch(const QuitWatch&) = delete;
  QuitWatch& operator=(const QuitWatch&) = delete;

  std::vector<int> stamps;

 private:
  static int Seen(void* self, SDL_Event* e) {
    auto* watch = static_cast<QuitWatch*>(self);
    if (e->type == SDL_QUIT) watch->stamps.push_back(watch->clock_());
    return 0;
  }
  std::function<int()> clock_;
};
