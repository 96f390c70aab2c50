// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the trace goes: a file, or standard output for "-". On a pipe or a terminal each
// frame's line is sent as soon as it is written, so a driver can read it before it decides
// the next keys; a reader that goes away ends the trace, never the game.

#include <cstdio>
#include <string>

class TraceFile {
 public:
  TraceFile() = default;
  TraceFile(const TraceFile&) = delete;
  TraceFile& operator=(const TraceFile&) = delete;
  ~TraceFile() { Close(); }

  bool Open(const std::string& path);
  bool open() const { return out_ != nullptr; }
  void WriteLine(const std::string& text);
  void Close();

 private:
  std::FILE* out_ = nullptr;
  bool ownFile_ = false;
  bool streaming_ = false;
};
