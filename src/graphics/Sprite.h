// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One cell of a sheet at a screen position, stepping through a run of cells in one row.
// Update both advances the animation and draws, so animation speed is counted in draws.

using BOOL = int;

class GameEngine;
class GImage;

struct AnimationData {
  int start;  // first frame
  int end;    // last frame, inclusive
  int delay;  // each frame lasts delay + 1 updates
  int layer;  // row
};

void SetAnimationData(AnimationData* d, int sstart, int send, int sdelay, int slayer);
// Switches a sprite to an animation without touching its start frame, counter or on state.
void LoadAnimationData(class Sprite* sprite, AnimationData* d);

class Sprite {
 public:
  float x = 0, y = 0;
  int w = 0, h = 0;
  int CurFrame = 0;
  int CurLayer = 0;
  int StartFrame = 0;
  int StartLayer = 0;
  int NumLayers = 0;
  int NumFrames = 0;  // index of the last frame of the running animation, not a count
  int framew = 0, frameh = 0;
  int pos = 1;   // 1 normal, -1 mirrored left to right
  int posY = 1;  // 1 normal, -1 upside down
  float scale = 1;
  float rotation = 0;
  GameEngine* gEngine = nullptr;
  GImage* image = nullptr;
  BOOL hidden = 0;
  bool AnimationOn = false;
  int AnimationDelay = 5;
  int AnimationDelayC = 0;

  static BOOL pause;

  Sprite(GameEngine* sEngine, GImage* simage, float sx, float sy, int sframew, int sframeh, int sFrames,
         int sLayers);

  void LoadImageA(GImage* simage, int sframew, int sframeh, int sFrames, int sLayers);
  void Update();
  void PlayAnimation(AnimationData* aD);
  void RestartAnimation();
  void SetAnimationOn() { AnimationOn = true; }
  void SetAnimationOff() { AnimationOn = false; }
  void SetAnimationDelay(int sd) { AnimationDelay = sd; }
  void Show() { hidden = 0; }
  void Hide() { hidden = 1; }
  void ToggleHide() { hidden = !hidden; }
  void ToggleAnimation() { AnimationOn = !AnimationOn; }
  void Rotate(int degrees);
  BOOL isAnimationFinished() const;
  BOOL isAnimationFinishedNext() const;
  BOOL onFrameEnter(int f) const;

  // The animation tick of Update without the draw.
  void Advance();
};
