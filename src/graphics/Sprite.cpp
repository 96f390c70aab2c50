// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/Sprite.h"

#include "engine/GameEngine.h"
#include "graphics/GImage.h"

// Steps a sprite through the cells of one sheet row and draws the current one. Update advances
// first and draws second, so a hidden sprite keeps animating. The shared pause flag stops the
// stepping of all sprites but not their drawing.
BOOL Sprite::pause = 0;

void SetAnimationData(AnimationData* d, int sstart, int send, int sdelay, int slayer) {
  d->start = sstart;
  d->end = send;
  d->delay = sdelay;
  d->layer = slayer;
}

void LoadAnimationData(Sprite* sprite, AnimationData* d) {
  sprite->CurLayer = d->layer;
  sprite->AnimationDelay = d->delay;
  sprite->CurFrame = d->start;
  sprite->NumFrames = d->end;
}

Sprite::Sprite(GameEngine* sEngine, GImage* simage, float sx, float sy, int sframew, int sframeh, int sFrames,
               int sLayers)
    : x(sx), y(sy), gEngine(sEngine), image(simage) {
  NumFrames = sFrames;
  NumLayers = sLayers;
  // A frame size of 0 means the whole picture, taken from the loaded size so that the texture's
  // padding is not drawn.
  framew = sframew != 0 ? sframew : (simage ? simage->oW : 0);
  frameh = sframeh != 0 ? sframeh : (simage ? simage->oH : 0);
  w = framew;
  h = frameh;
}

void Sprite::LoadImageA(GImage* simage, int sframew, int sframeh, int sFrames, int sLayers) {
  image = simage;
  CurFrame = 0;
  CurLayer = 0;
  framew = sframew != 0 ? sframew : (simage ? simage->oW : 0);
  frameh = sframeh != 0 ? sframeh : (simage ? simage->oH : 0);
  NumFrames = sFrames;
  NumLayers = sLayers;
  w = framew;
  h = frameh;
}

void Sprite::Advance() {
  if (!AnimationOn || pause) return;
  // With a delay of 2 the counter goes 0, 1, 2 and the third update changes the frame.
  if (AnimationDelay > AnimationDelayC) {
    AnimationDelayC += 1;
    return;
  }
  AnimationDelayC = 0;
  // NumFrames is itself shown before the wrap: start 2 and end 4 give 2, 3, 4, 2.
  if (CurFrame >= NumFrames) {
    CurFrame = StartFrame;
  } else {
    CurFrame += 1;
  }
}

void Sprite::Update() {
  Advance();
  if (hidden || !gEngine) return;
  gEngine->DrawImagePart(image, static_cast<int>(x), static_cast<int>(y), w, h, CurFrame * framew,
                         CurLayer * frameh, framew, frameh, scale, rotation, static_cast<float>(pos),
                         static_cast<float>(posY));
}

void Sprite::PlayAnimation(AnimationData* aD) {
  int oldStart = StartFrame;
  StartFrame = aD->start;
  StartLayer = aD->layer;
  // Asking for the animation already running leaves its frame and counter alone, so this may be
  // called every frame. The old start is needed because StartFrame has just been overwritten.
  bool running =
      CurLayer == aD->layer && aD->start == oldStart && NumFrames == aD->end && AnimationDelay == aD->delay;
  if (!running) {
    CurFrame = aD->start;
    AnimationDelayC = 0;
  }
  CurLayer = aD->layer;
  NumFrames = aD->end;
  AnimationDelay = aD->delay;
  AnimationOn = true;
}

void Sprite::RestartAnimation() {
  CurFrame = StartFrame;
  AnimationDelayC = 0;
}

void Sprite::Rotate(int degrees) {
  rotation += static_cast<float>(degrees);
  if (rotation > 360) rotation -= 360;
}

BOOL Sprite::isAnimationFinished() const {
  // Holds on the last update before Advance wraps to the start frame.
  return CurFrame == NumFrames && AnimationDelayC == AnimationDelay;
}

// Turns true one update sooner: with a delay of 5, at counter 4 as well as 5.
BOOL Sprite::isAnimationFinishedNext() const {
  return CurFrame == NumFrames && AnimationDelay <= AnimationDelayC + 1;
}

BOOL Sprite::onFrameEnter(int f) const { return CurFrame == f && AnimationDelayC == 0; }
