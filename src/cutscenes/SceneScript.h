// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A story scene is a table of steps over the runner's frame counter. Each step belongs to one
// frame, or to every k-th frame of a range; the steps run in table order, so a step sees what
// an earlier one in the same call changed (a skip ahead, a hold).

#include <cstddef>

#include "cutscenes/StoryLines.h"
#include "graphics/GColor.h"

class GameEngine;

struct SceneStep {
  int first, last, every;
  void (*act)(GameEngine*);
  StoryLine line;  // said instead of act when act is null
};

constexpr SceneStep At(int frame, void (*act)(GameEngine*)) {
  return {frame, frame, 1, act, StoryLine::Count};
}
// Every `every`-th frame from first to last.
constexpr SceneStep During(int first, int last, int every, void (*act)(GameEngine*)) {
  return {first, last, every, act, StoryLine::Count};
}
// A key-wait line in its own window, placed from the camera.
constexpr SceneStep Line(int frame, StoryLine id) { return {frame, frame, 1, nullptr, id}; }
void CloseWindow(GameEngine*);
constexpr SceneStep Close(int frame) { return At(frame, CloseWindow); }

// scene names the scene in a notice ("The lake").
void RunSteps(GameEngine* gEngine, const char* scene, const SceneStep* steps, size_t count);
template <size_t N>
void RunSteps(GameEngine* gEngine, const char* scene, const SceneStep (&steps)[N]) {
  RunSteps(gEngine, scene, steps, N);
}

void Say(StoryLine id);
// Repeats the current frame on the next call while waiting is true, for at most
// kLongestHold frames: on a level that never lets the wait end (a camera that cannot scroll
// so far, a wall in a walk) the scene goes on, with a notice.
void HoldWhile(bool waiting);
constexpr int kLongestHoldSeconds = 10;
constexpr int kLongestHold = kLongestHoldSeconds * 1000 / 16;  // frames of 16 ms

inline const GColor kSceneBlack{0, 0, 0, 1};
