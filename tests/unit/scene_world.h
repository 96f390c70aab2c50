// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level with a flat floor for driving a story scene frame by frame in the game's order:
// edges and camera follow, the scene, the window, the entities, the camera, then the draws
// that count animations and fades down. The player presses the message key whenever a
// key-wait message asks for it. The sound goes to a recorder that stamps each start and stop
// with the scene's frame.

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "cutscenes/Cutscene.h"
#include "effects/Effect.h"
#include "support/RecordingAudio.h"
#include "unit/level_fixture.h"
#include "world/TileMap.h"

class SceneWorld : public LevelTest {
 protected:
  static constexpr int kFloorRow = 8;
  static constexpr float kStandY = kFloorRow * 64.0f - 192;  // the player's y on the floor

  void SetUp() override {
    LevelTest::SetUp();
    Cutscene::Reset();
    Cutscene::InitMWin(&engine);
    engine.audio = &audio;
    audio.clock = [] { return Cutscene::curFrame; };
  }
  void TearDown() override {
    engine.audio = nullptr;
    Cutscene::Reset();
    Cutscene::FreeMWin();
    Effect::CleanUp();
    LevelTest::TearDown();
  }

  // Builds the level `name`, w x h tiles, from data/klevel/ as the game would.
  void Build(const std::string& name, int w, int h) {
    std::string text =
        name + " #\n" + std::to_string(w) + " " + std::to_string(h) + "\nNONE NONE NONE NONE\n1 none.png\n";
    for (int layer = 0; layer < 4; ++layer) {
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) text += layer == 1 && y >= kFloorRow ? "00010000 " : "x ";
        text += "\n";
      }
    }
    dir.Write("data/klevel/" + name + ".ckl", text + "0\n0\n0\n");
    delete KLevel::curLevel;
    KLevel::curLevel = new KLevel(&engine, "data/klevel/" + name + ".ckl", 1);
  }

  void Frame() {
    const bool waiting =
        Cutscene::MWinOn && Cutscene::MWinDelayMax == -1 && (!patient || Cutscene::MWinAllWritten());
    if (pressKeys && waiting && ++keyPace % pressEvery == 0) Cutscene::MWinKeyDown = 1;
    KLevel::Borders();
    Cutscene::UpdateScene(&engine);
    Cutscene::MWinUpdate();
    TileMap* map = KLevel::curLevel->GetColTMap();
    for (int i = 0; i < EMan::GetNum(); ++i) {
      EMan::Get(i)->Update(0, 0, map);
      if (!EMan::Get(i)->alive && EMan::Remove(i)) --i;
    }
    Effect::UpdateAll(0, 0);
    EMan::ScrollUpdate();
    for (int i = 0; i < EMan::GetNum(); ++i) EMan::Get(i)->Draw(0, 0);
    const size_t boxes = gfx.boxes.size();
    Cutscene::DrawScene(&engine);
    cover = gfx.boxes.size() > boxes ? gfx.boxes.back().alpha : 0;
    ++frames;
  }
  // Frames until the scene has ended (or the limit).
  int RunToEnd(int limit = 20000) {
    int n = 0;
    while (Cutscene::on && n < limit) {
      Frame();
      ++n;
    }
    return n;
  }
  // Frames until the scene's counter has reached `frame` (or the limit).
  void RunTo(int frame, int limit = 20000) {
    for (int n = 0; Cutscene::on && Cutscene::curFrame < frame && n < limit; ++n) Frame();
  }
  // How each line typed on the way to `frame` was typed: the frames between its letters and
  // how many times the voice sounded. The player waits for every line to be written out.
  struct Typing {
    std::set<int> paces;
    int letters = 0;
    int voices = 0;
  };
  std::map<std::string, Typing> TypeTo(int frame, int limit = 20000) {
    patient = true;
    std::map<std::string, Typing> typed;
    std::map<std::string, int> lastLetter;
    for (int n = 0; Cutscene::on && Cutscene::curFrame < frame && n < limit; ++n) {
      const int written = Cutscene::MWinWriteCur;
      const size_t events = audio.events.size();
      Frame();
      if (Cutscene::MWinWriteCur != written + 1) continue;
      Typing& t = typed[Cutscene::MWinText];
      auto last = lastLetter.find(Cutscene::MWinText);
      if (last != lastLetter.end() && written > 0) t.paces.insert(frames - last->second);
      lastLetter[Cutscene::MWinText] = frames;
      ++t.letters;
      for (size_t i = events; i < audio.events.size(); ++i) {
        t.voices += audio.events[i].kind == RecordingAudio::kSoundStart && Cutscene::infoFaceSet &&
                    audio.events[i].what == Cutscene::infoFaceSet->voice;
      }
    }
    patient = false;
    return typed;
  }
  template <typename T>
  static int Count() {
    int n = 0;
    for (int i = 0; i < EMan::GetNum(); ++i) n += dynamic_cast<T*>(EMan::Get(i)) != nullptr;
    return n;
  }

  bool pressKeys = true;
  bool patient = false;  // presses only once a line is written out
  int pressEvery = 4;    // frames between presses of the message key
  int keyPace = 0;
  int frames = 0;   // game frames so far
  float cover = 0;  // the fade's opacity in the last frame, 0 without one
  RecordingAudio audio;
};
