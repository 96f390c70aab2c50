// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TraceFile.h"

#include <sys/stat.h>

#include <csignal>

#include "engine/Notice.h"

bool TraceFile::Open(const std::string& path) {
  Close();
  if (path == "-") {
    out_ = stdout;
  } else {
    // A named pipe blocks here until its reader opens the other end.
    out_ = std::fopen(path.c_str(), "w");
    ownFile_ = out_ != nullptr;
  }
  if (!out_) return false;
  struct stat st{};
  streaming_ = fstat(fileno(out_), &st) != 0 || !S_ISREG(st.st_mode);
  // A reader gone must not kill the game: the write fails instead and the trace stops.
  if (streaming_) std::signal(SIGPIPE, SIG_IGN);
  return true;
}

void TraceFile::WriteLine(const std::string& text) {
  if (!out_) return;
  std::fputs(text.c_str(), out_);
  std::fputc('\n', out_);
  if (streaming_) std::fflush(out_);
  if (!std::ferror(out_)) return;
  Close();
  ShowNotice("The trace could not be written any more and stops here.");
}

void TraceFile::Close() {
  if (ownFile_) {
    std::fclose(out_);
  } else if (out_) {
    std::fflush(out_);
  }
  out_ = nullptr;
  ownFile_ = false;
  streaming_ = false;
}
