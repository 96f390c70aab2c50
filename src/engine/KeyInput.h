// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a run's scripted keys come from. A regular file is read whole at the start. Standard
// input ("-"), a named pipe or a terminal belong to a program driving the game: their lines
// are read as the frames need them, so the driver can see one frame's trace before it sends
// the next frame's keys.
//
// Before frame N the game reads until it has a line for a frame above N, a "FRAME go" with
// FRAME >= N, or the end of the input; after the end it runs on with the keys as they are.
// A line for a frame that has already run applies at once and counts as late.

#include <deque>
#include <string>
#include <vector>

#include "engine/KeyScript.h"

class KeyInput {
 public:
  static constexpr int kWaitForever = -1;

  KeyInput() = default;
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;
  ~KeyInput();

  // A file's bad line is an error here; a stream's bad lines are reported as they come.
  bool Open(const std::string& path, std::string* error);
  // Reads from an open descriptor (tests); "name" is how messages call it.
  void OpenStream(int fd, const std::string& name);

  // The events of this frame, in the order given. A stream is waited for at most waitMs
  // (kWaitForever: until the driver lets the frame run).
  std::vector<KeyEvent> EventsFor(long long frame, int waitMs);
  // How many of the last EventsFor's events were meant for an earlier frame.
  int late() const { return late_; }
  bool ended() const { return ended_; }

 private:
  bool Allows(long long frame) const { return ended_ || allowedThrough_ >= frame; }
  void ReadUntilAllowed(long long frame, int waitMs);
  // Takes one whole line from what was read; false when there is none yet.
  bool TakeLine(std::string* line);
  // Reads more from the stream; false when nothing came within waitMs or a signal came.
  bool Fill(int waitMs);
  void Handle(const std::string& line);
  void End();

  std::string name_;
  int fd_ = -1;
  bool ownFd_ = false;
  bool ended_ = true;
  long long allowedThrough_ = -1;
  int lineNo_ = 0;
  std::string buffer_;
  bool skippingLongLine_ = false;
  std::deque<KeyEvent> pending_;  // read, not yet due; by frame, then in the order given
  int late_ = 0;
};
