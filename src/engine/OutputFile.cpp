// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Written out in pieces of this size, so a big picture is not held twice.
constexpr size_t kFlushBytes = 64 * 1024;
// As many links as the system itself follows.
constexpr int kMaxLinks = 40;

std::string Reason(int err) { return std::strerror(err); }

// Used by Open, since mkostemp makes its file readable by the owner alone. The mask can only be
// read by setting another, so it is put back at once. With a mask of 022 the result is 0666 & ~022
// = 0644.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// A rename changes the folder, not the file, so the folder needs its own flush for the new name to
// survive a power cut. Failure is ignored: by then the file is already in place.
void SyncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

std::string FollowLinks(const std::string& path) {
  fs::path p = path;
  // The bound ends a loop of links; after 40 steps the path reached so far is returned.
  for (int i = 0; i < kMaxLinks; ++i) {
    struct stat st {};
    if (lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    std::error_code ec;
    fs::path to = fs::read_symlink(p, ec);
    if (ec) break;
    // A relative link is joined to its own folder: a/b pointing to c gives a/c.
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  return p.string();
}

bool OutputFile::Open(const std::string& path, std::string* error) {
  Abandon();
  path_ = path;
  error_.clear();
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    return true;
  }
  target_ = FollowLinks(path);
  struct stat st {};
  const bool exists = stat(target_.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) {
    *error = error_ = "it is a folder";
    return false;
  }
  // A rename over a pipe or device would replace it with a plain file, so it is opened as it is.
  // temp_ stays empty, which tells Write and Commit to go direct.
  if (exists && !S_ISREG(st.st_mode)) {
    fd_ = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) *error = error_ = Reason(errno);
    return fd_ >= 0;
  }
  fs::path folder = fs::path(target_).parent_path();
  // The new file sits in the target's own folder because rename cannot cross file systems. For
  // "a/x.png" the pattern is "a/.x.png.XXXXXX", and mkostemp fills in the last six characters.
  std::string name =
      (folder.empty() ? fs::path(".") : folder) / ("." + fs::path(target_).filename().string());
  std::string temp = name + ".XXXXXX";
  fd_ = mkostemp(temp.data(), O_CLOEXEC);
  if (fd_ < 0) {
    *error = error_ = Reason(errno);
    return false;
  }
  // Set only once the file exists, so Abandon never unlinks a name that was not made.
  temp_ = temp;
  // A file replaced keeps its permissions; a new one gets what the user's mask allows.
  fchmod(fd_, exists ? (st.st_mode & 07777) : NewFileMode());
  return true;
}

bool OutputFile::OpenStreaming(const std::string& path, std::string* error) {
  Abandon();
  path_ = target_ = path;
  error_.clear();
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    return true;
  }
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    *error = error_ = "it is a folder";
    return false;
  }
  // O_TRUNC empties an existing file right here, so Abandon cannot bring its old content back.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd_ < 0) *error = error_ = Reason(errno);
  return fd_ >= 0;
}

bool OutputFile::Fail(const std::string& why) {
  // The first reason is kept; later failures mostly follow from it.
  if (error_.empty()) error_ = why;
  return false;
}

bool OutputFile::Flush() {
  size_t done = 0;
  // write may take fewer bytes than asked, so the loop goes on from where it stopped.
  while (done < buffer_.size()) {
    ssize_t n = write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      buffer_.clear();
      return Fail(n < 0 ? Reason(errno) : "nothing more could be written");
    }
    done += static_cast<size_t>(n);
  }
  buffer_.clear();
  return true;
}

bool OutputFile::Write(const void* data, size_t size) {
  if (fd_ < 0 || !error_.empty()) return false;
  // With a temporary file, true may only mean that the bytes are buffered; a failure can still
  // show up at a later Write or at Commit.
  buffer_.append(static_cast<const char*>(data), size);
  // A pipe's reader, or standard output, sees each write as it comes.
  if (temp_.empty() || buffer_.size() >= kFlushBytes) return Flush();
  return true;
}

bool OutputFile::Commit(std::string* error) {
  if (fd_ < 0) {
    *error = error_.empty() ? "it is not open" : error_;
    return false;
  }
  bool ok = error_.empty() && Flush();
  if (temp_.empty()) {
    if (fd_ != STDOUT_FILENO && close(fd_) != 0 && ok) ok = Fail(Reason(errno));
    fd_ = -1;
  } else {
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (ok && fsync(fd_) != 0) ok = Fail(Reason(errno));
    if (close(fd_) != 0 && ok) ok = Fail(Reason(errno));
    fd_ = -1;
    if (ok && rename(temp_.c_str(), target_.c_str()) != 0) ok = Fail(Reason(errno));
    if (ok) {
      const fs::path folder = fs::path(target_).parent_path();
      SyncFolder(folder.empty() ? "." : folder.string());
    } else {
      unlink(temp_.c_str());
    }
    temp_.clear();
  }
  if (!ok) *error = error_;
  return ok;
}

void OutputFile::Abandon() {
  if (fd_ >= 0 && fd_ != STDOUT_FILENO) close(fd_);
  fd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error) {
  OutputFile out;
  if (!out.Open(path, error)) return false;
  // The result can be dropped because error_ remembers a failure and Commit then refuses to
  // rename.
  out.Write(bytes);
  return out.Commit(error);
}
