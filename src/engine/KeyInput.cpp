// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/KeyInput.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "engine/Notice.h"

namespace {

// No key line comes near this; a longer one is garbage and is skipped, not stored.
constexpr size_t kMaxLine = 1024;
constexpr size_t kReadChunk = 4096;

std::string Describe(const std::string& path) {
  return path == "-" ? "standard input" : "input file \"" + path + "\"";
}

bool ReadAll(int fd, std::string* text) {
  char buf[kReadChunk];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text->append(buf, static_cast<size_t>(n));
  }
}

}  // namespace

KeyInput::~KeyInput() {
  if (ownFd_ && fd_ >= 0) close(fd_);
}

bool KeyInput::Open(const std::string& path, std::string* error) {
  const std::string name = Describe(path);
  int fd = 0;
  if (path != "-") {
    // A named pipe blocks here until its driver opens the other end (a stop signal ends the
    // wait as a failure).
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      *error = "cannot read the " + name;
      return false;
    }
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    if (fd != 0) close(fd);
    *error = "cannot read the " + name;
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    OpenStream(fd, name);
    ownFd_ = fd != 0;
    return true;
  }

  std::string text;
  const bool read = ReadAll(fd, &text);
  if (fd != 0) close(fd);
  std::string why;
  if (!read) {
    *error = "cannot read the " + name;
    return false;
  }
  std::vector<KeyEvent> events;
  if (!ParseKeyScript(text, &events, &why)) {
    *error = name + " " + why;
    return false;
  }
  pending_.assign(events.begin(), events.end());
  ended_ = true;
  return true;
}

void KeyInput::OpenStream(int fd, const std::string& name) {
  fd_ = fd;
  name_ = name;
  ended_ = false;
}

std::vector<KeyEvent> KeyInput::EventsFor(long long frame, int waitMs) {
  ReadUntilAllowed(frame, waitMs);
  std::vector<KeyEvent> due;
  late_ = 0;
  while (!pending_.empty() && pending_.front().frame <= frame) {
    late_ += pending_.front().frame < frame;
    due.push_back(pending_.front());
    pending_.pop_front();
  }
  return due;
}

void KeyInput::ReadUntilAllowed(long long frame, int waitMs) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
  std::string line;
  while (!Allows(frame)) {
    if (TakeLine(&line)) {
      Handle(line);
      continue;
    }
    int left = kWaitForever;
    if (waitMs != kWaitForever) {
      auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      left = static_cast<int>(std::max<long long>(ms, 0));
    }
    if (!Fill(left)) return;
  }
}

bool KeyInput::TakeLine(std::string* line) {
  for (;;) {
    const size_t nl = buffer_.find('\n');
    const size_t length = nl == std::string::npos ? buffer_.size() : nl;
    if (length > kMaxLine && !skippingLongLine_) {
      ++lineNo_;
      ShowNotice(name_ + " line " + std::to_string(lineNo_) + ": longer than " + std::to_string(kMaxLine) +
                 " characters");
      skippingLongLine_ = true;
    }
    if (skippingLongLine_) {
      // Dropped as it comes, until its end turns up.
      if (nl == std::string::npos) {
        buffer_.clear();
        return false;
      }
      buffer_.erase(0, nl + 1);
      skippingLongLine_ = false;
      continue;
    }
    if (nl == std::string::npos) return false;
    line->assign(buffer_, 0, nl);
    buffer_.erase(0, nl + 1);
    return true;
  }
}

bool KeyInput::Fill(int waitMs) {
  pollfd p{fd_, POLLIN, 0};
  int ready = poll(&p, 1, waitMs);
  // A signal (a stop asked for) ends the wait: the loop must get to see it.
  if (ready == 0 || (ready < 0 && errno == EINTR)) return false;
  char buf[kReadChunk];
  ssize_t n = ready < 0 ? -1 : read(fd_, buf, sizeof buf);
  if (n < 0 && errno == EINTR) return false;
  if (n <= 0) {
    // The driver closed its end (or the stream broke): a last line without its newline
    // still counts, then the keys stay as they are.
    if (!buffer_.empty() && !skippingLongLine_) Handle(buffer_);
    buffer_.clear();
    End();
    return true;
  }
  buffer_.append(buf, static_cast<size_t>(n));
  return true;
}

void KeyInput::Handle(const std::string& line) {
  ++lineNo_;
  KeyLine parsed;
  std::string why;
  if (!ParseKeyLine(line, &parsed, &why)) {
    ShowNotice(name_ + " line " + std::to_string(lineNo_) + ": " + why);
    return;
  }
  if (parsed.kind == KeyLine::Blank) return;
  const long long frame = parsed.event.frame;
  if (parsed.kind == KeyLine::Go) {
    allowedThrough_ = std::max(allowedThrough_, frame);
    return;
  }
  allowedThrough_ = std::max(allowedThrough_, frame - 1);
  // After the events of the same frame already read.
  auto at = std::upper_bound(pending_.begin(), pending_.end(), frame,
                             [](long long f, const KeyEvent& e) { return f < e.frame; });
  pending_.insert(at, parsed.event);
}

void KeyInput::End() {
  ended_ = true;
  if (ownFd_ && fd_ >= 0) close(fd_);
  fd_ = -1;
  ownFd_ = false;
}
