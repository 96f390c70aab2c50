// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pause between frames: the game does not update and its picture does not change (drawing
// would advance animations and fades), the music and sounds hold, and the last picture
// shows dimmed under the pause menu.

#include <vector>

class GameEngine;

class Pause {
 public:
  ~Pause();
  bool on() const { return on_; }
  // Called with the frame that is about to be shown, so that it can be held.
  void Start(GameEngine* engine);
  void Stop(GameEngine* engine);
  // A paused frame: the held picture, dimmed.
  void Draw(GameEngine* engine);

 private:
  bool on_ = false;
  unsigned texture_ = 0;
  GameEngine* textureOwner_ = nullptr;
};
