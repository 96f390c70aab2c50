// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/TraceFile.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/Notice.h"

namespace {

// What the reader gets to take the last lines as the run ends.
constexpr int kCloseWaitMs = 2000;

}  // namespace

bool TraceFile::Open(const std::string& path, std::string* error) {
  Close();
  failed_ = false;
  path_ = path;
  // A named pipe blocks here until its reader opens the other end.
  const int fd =
      path == "-" ? STDOUT_FILENO : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  struct stat st {};
  if (fd < 0 || fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    *error = fd < 0 ? std::strerror(errno) : "it is a folder";
    if (fd > STDOUT_FILENO) close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    fd_ = fd;
    ownFd_ = fd != STDOUT_FILENO;
    return true;
  }
  file_ = fd == STDOUT_FILENO ? stdout : fdopen(fd, "w");
  ownFile_ = fd != STDOUT_FILENO;
  if (!file_) {
    *error = std::strerror(errno);
    close(fd);
  }
  return file_ != nullptr;
}

void TraceFile::WriteLine(const std::string& text) {
  if (file_) {
    std::fputs(text.c_str(), file_);
    std::fputc('\n', file_);
    if (std::ferror(file_)) Stop(std::strerror(errno));
    return;
  }
  if (fd_ < 0) return;
  unsent_ += text;
  unsent_ += '\n';
  Send(waitForReader_ ? -1 : 0);
  if (unsent_.size() > kMaxBehindBytes) Stop("its reader fell more than 4 MiB behind");
}

void TraceFile::Send(int waitMs) {
  while (fd_ >= 0 && !unsent_.empty()) {
    pollfd p{fd_, POLLOUT, 0};
    const int ready = poll(&p, 1, waitMs);
    // Nothing taken in time, or a stop signal: the rest waits for the next line.
    if (ready == 0 || (ready < 0 && errno == EINTR)) return;
    // A pipe with room takes PIPE_BUF bytes without blocking.
    const ssize_t n = ready < 0 ? -1 : write(fd_, unsent_.data(), std::min<size_t>(unsent_.size(), PIPE_BUF));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) {
      // The driver closed the trace on purpose: nobody misses the rest.
      unsent_.clear();
      Close();
      ShowNotice("The trace \"" + path_ + "\" has no reader any more and stops here.");
      return;
    }
    if (n <= 0) return Stop(n < 0 ? std::strerror(errno) : "its reader took nothing");
    unsent_.erase(0, static_cast<size_t>(n));
  }
}

void TraceFile::Stop(const std::string& why) {
  const bool wasOpen = open();
  unsent_.clear();
  Close();
  if (wasOpen && !failed_) Report(why);
}

void TraceFile::Report(const std::string& why) {
  failed_ = true;
  ShowNotice("The trace \"" + path_ + "\" could not be written any more (" + why + ") and stops here.");
}

void TraceFile::Close() {
  if (fd_ >= 0 && !unsent_.empty()) {
    Send(waitForReader_ ? -1 : kCloseWaitMs);
    if (!unsent_.empty()) return Stop("its reader did not take the last lines");
  }
  if (ownFd_) close(fd_);
  fd_ = -1;
  ownFd_ = false;
  if (file_) {
    const bool ok = ownFile_ ? std::fclose(file_) == 0 : std::fflush(file_) == 0;
    const int err = errno;
    file_ = nullptr;
    ownFile_ = false;
    if (!ok) Report(std::strerror(err));
  }
}
