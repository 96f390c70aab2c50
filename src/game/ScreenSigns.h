// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a window shows over the game for a while: the notices, a few seconds each at the top
// of the picture, and a short sign for the volume, the mute and a saved screenshot. Drawn
// after every capture of the frame, so never in a screenshot.

#include <deque>
#include <functional>
#include <string>

class GameEngine;

// A volume, 0 to 100, as a bar of lit and unlit segments with its top-left at (x, y).
constexpr int kSegmentBarW = 158, kSegmentBarH = 14;
void DrawSegmentBar(GameEngine* engine, int x, int y, int volume);

// Where the sign's plate stands and what it reads: as wide as its text and bar need, never
// wider than the picture; a text too long for that loses its middle.
struct SignLayout {
  int x, w;
  int barX;  // where the volume bar starts, when there is one
  std::string text;
};
SignLayout LayOutSign(const std::string& text, bool bar, const std::function<int(const std::string&)>& width);

class ScreenSigns {
 public:
  static constexpr int kNoticeFrames = 250;  // 4 s
  static constexpr int kSignFrames = 94;     // 1.5 s
  static constexpr int kMostNotices = 3;     // the newest; older ones give way
  static constexpr int kVolumeSegments = 10;

  void AddNotice(const std::string& text);
  void ShowVolume(int volume, bool mute);
  void ShowText(const std::string& text);
  // Once a frame, paused frames too.
  void Tick();
  void Draw(GameEngine* engine) const;

  struct Notice {
    std::string text;
    int framesLeft;
  };
  const std::deque<Notice>& notices() const { return notices_; }
  // The sign's text ("" when none) and its volume bar (-1 when it has none).
  const std::string& sign() const { return sign_; }
  int signVolume() const { return signFrames_ > 0 ? signVolume_ : -1; }

 private:
  void DrawNotices(GameEngine* engine) const;
  void DrawSign(GameEngine* engine) const;

  std::deque<Notice> notices_;
  std::string sign_;
  int signVolume_ = -1;
  int signFrames_ = 0;
};
