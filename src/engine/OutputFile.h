// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every file the game and its tools write goes through here, so that it is written whole or
// not at all: the bytes go to a new file beside the target (made with O_EXCL under a unique
// name), every write and the close are checked, the file is flushed to the disk and then
// renamed over the target. On any failure the new file goes and the old one stays as it was.
// A link is followed and its target replaced (the link stays). What is not a plain file (a
// pipe, a terminal, a device) is written to directly, and "-" is standard output.

#include <cstddef>
#include <string>

class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Abandon(); }

  bool Open(const std::string& path, std::string* error);
  // For a file that grows as the run goes (the keys taken): written in place, each write
  // sent at once and checked, so that what was written survives the run.
  bool OpenStreaming(const std::string& path, std::string* error);
  // False once a write has failed; error() says why.
  bool Write(const void* data, size_t size);
  bool Write(const std::string& text) { return Write(text.data(), text.size()); }
  // Puts the file in place. False with the reason when that or an earlier write failed.
  bool Commit(std::string* error);
  // Drops what was written; the target stays as it was.
  void Abandon();

  bool open() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }
  // Where the bytes go until the commit, for a writer that opens the file by its name.
  const std::string& error() const { return error_; }

 private:
  bool Flush();
  bool Fail(const std::string& why);

  std::string path_;    // as given
  std::string target_;  // the file the bytes end up in, links followed
  std::string temp_;    // "" when written directly
  int fd_ = -1;
  std::string buffer_;
  std::string error_;
};

// The bytes as the file's whole content. False with the reason.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* error);

// What a link at path finally names (path itself when it is no link); relative links are
// read from the link's own folder.
std::string FollowLinks(const std::string& path);
