// SPDX-License-Identifier: GPL-3.0-or-later
// The scene runner and the full-screen fades.

#include "cutscenes/Cutscene.h"

#include <set>

#include "engine/GameEngine.h"

namespace {

constexpr int kDefaultSceneLength = 100;
constexpr int kNoScene = -1;

// The fade covers the screen with a margin, so that a shake shows no edge.
constexpr int kFadeX = -10, kFadeY = -10, kFadeW = 660, kFadeH = 500;

// The previous call ran the script while holding the frame for a key-wait message.
BOOL lastRunMWin = 0;

// The scene whose script is running now, and one replaced or ended during that run: it may
// only go once its script has returned.
Cutscene* running = nullptr;
Cutscene* retired = nullptr;

// The scripts started so far in this run, and whether the running one was among them.
std::set<Cutscene::Script> startedScripts;
bool runningSeenBefore = false;

void Retire(Cutscene* scene) {
  if (!scene) return;
  if (scene == running) {
    retired = scene;
  } else {
    delete scene;
  }
}

// Runs a script; true when it started another scene meanwhile.
bool RunScript(GameEngine* gEngine) {
  Cutscene* scene = Cutscene::cScene;
  running = scene;
  if (scene->Run) scene->Run(gEngine);
  running = nullptr;
  if (retired) {
    delete retired;
    retired = nullptr;
  }
  return Cutscene::cScene != scene;
}

bool WaitingForKey() {
  return Cutscene::MWinOn && Cutscene::MWinDelayMax == kMWinWaitForKey && !Cutscene::MWinNext;
}

}  // namespace

int Cutscene::curFrame = 0;
int Cutscene::maxFrames = 0;
int Cutscene::heldFrames = 0;
BOOL Cutscene::on = 0;
Cutscene* Cutscene::cScene = nullptr;
unsigned Cutscene::startedScenes = 0;
GColor Cutscene::fadeColor(0, 0, 0, 1);
int Cutscene::FadeTimer = 0;
int Cutscene::FadeTimerMax = 0;
BOOL Cutscene::fadingIn = 0;

Cutscene::Cutscene(Script sStart, int sMaxFrames) : MaxFrames(sMaxFrames), Run(sStart) {}

void Cutscene::StartScene(GameEngine*, Script sRun) {
  curFrame = 0;
  on = 1;
  maxFrames = kDefaultSceneLength;
  heldFrames = 0;
  Retire(cScene);
  cScene = new Cutscene(sRun, kDefaultSceneLength);
  ++startedScenes;
  runningSeenBefore = !startedScripts.insert(sRun).second;
  lastRunMWin = 0;
  // A remark still showing would swallow the scene's first line.
  MWinOn = 0;
  MWinNext = 0;
}

void Cutscene::EndScene() {
  Retire(cScene);
  cScene = nullptr;
  on = 0;
  curFrame = kNoScene;
}

bool Cutscene::MaySkip() { return on && cScene && runningSeenBefore; }

void Cutscene::UpdateScene(GameEngine* gEngine) {
  if (!on || !cScene) {
    // An acknowledged message outside any scene.
    if (MWinNext) MWinClose();
    return;
  }
  if (curFrame >= maxFrames) {
    EndScene();
    return;
  }
  if (WaitingForKey()) {
    lastRunMWin = 1;
    RunScript(gEngine);
    return;
  }
  if (lastRunMWin) curFrame += 1;
  lastRunMWin = 0;
  // A scene started by the script begins at its own frame 0.
  if (RunScript(gEngine)) return;
  // A message just opened holds its frame until its first letter is typed.
  if (!(MWinOn && MWinWriteCur == 0)) curFrame += 1;
}

void Cutscene::FadeIn(int frameFade, GColor color) {
  fadeColor = color;
  fadeColor.a = 1.0f;
  FadeTimerMax = FadeTimer = frameFade;
  fadingIn = 1;
}

void Cutscene::FadeOut(int frameFade, GColor color) {
  FadeIn(frameFade, color);
  fadingIn = 0;
}

BOOL Cutscene::FadeOver() { return FadeTimer <= 0; }

void Cutscene::DrawScene(GameEngine* gEngine) {
  if (FadeTimer <= 0) return;
  if (FadeTimerMax <= 0) {  // a fade of no known length is dropped
    FadeTimer = 0;
    return;
  }
  float t = static_cast<float>(FadeTimerMax - FadeTimer) / static_cast<float>(FadeTimerMax);
  fadeColor.a = fadingIn ? 1.0f - t : t;
  gEngine->SetColor(fadeColor);
  gEngine->DrawBox(kFadeX, kFadeY, kFadeW, kFadeH);
  gEngine->ResetColor();
  FadeTimer -= 1;
}

void Cutscene::Reset() {
  Retire(cScene);
  cScene = nullptr;
  on = 0;
  curFrame = 0;
  maxFrames = 0;
  heldFrames = 0;
  lastRunMWin = 0;
  startedScripts.clear();
  runningSeenBefore = false;
  fadeColor = GColor(0, 0, 0, 1);
  FadeTimer = FadeTimerMax = 0;
  fadingIn = 0;
  ResetMWin();
}

void HandleCutsceneKeys(GameEngine*) {}
