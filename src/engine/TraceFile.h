// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the trace goes: a file, or standard output for "-". On a pipe or a terminal each
// frame's line is sent as soon as it is written, so a driver can read it before it decides
// the next keys. In real time the game never waits for that reader: lines it has not taken
// yet are held, and a reader more than kMaxBehindBytes behind ends the trace, never the game.
// A fast run waits for its reader. A reader that goes away ends the trace too, and only that
// is no failure of the run.

#include <cstdio>
#include <string>

class TraceFile {
 public:
  static constexpr size_t kMaxBehindBytes = 4 * 1024 * 1024;

  TraceFile() = default;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  ~TraceFile() { Close(); }

  bool Open(const std::string& path, std::string* error);
  // A fast run may wait for the reader of a pipe.
  void SetWaitForReader(bool wait) { waitForReader_ = wait; }
  bool open() const { return file_ != nullptr || fd_ >= 0; }
  // The trace stopped because it could not be written.
  bool failed() const { return failed_; }
  void WriteLine(const std::string& text);
  void Close();

 private:
  // Sends what the reader takes within waitMs (-1: all of it).
  void Send(int waitMs);
  // Closes without the lines not sent yet, and reports.
  void Stop(const std::string& why);
  void Report(const std::string& why);

  std::string path_;
  std::FILE* file_ = nullptr;  // a plain file, buffered
  bool ownFile_ = false;
  int fd_ = -1;  // a pipe or a terminal
  bool ownFd_ = false;
  std::string unsent_;
  bool waitForReader_ = false;
  bool failed_ = false;
};
