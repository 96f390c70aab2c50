// SPDX-License-Identifier: GPL-3.0-or-later
#include "Generate.h"

#include <filesystem>
#include <stdexcept>

#include "Effect.h"
#include "Music.h"
#include "OggFile.h"
#include "WavFile.h"

namespace fs = std::filesystem;

// Chooses the path by file extension before anything is read or created: effects become a mono
// WAV, scores a looping OGG.
void Generate(const std::string& source, const std::string& output) {
  const std::string kind = fs::path(source).extension().string();
  if (kind != ".sfx" && kind != ".score")
    throw std::runtime_error(source + ": a source is a '.sfx' effect or a '.score' track");
  const SourceText text = ReadSource(source);

  // Written beside the target and renamed, so a failed run leaves no half file.
  const fs::path target(output);
  // A bare file name has an empty parent path, so there is no directory to create.
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  const std::string partial = output + ".part";
  try {
    if (kind == ".sfx")
      WriteWav(partial, RenderEffect(ParseEffect(text)), 1);
    else
      WriteOgg(partial, RenderMusic(ParseScore(text)), true);
    fs::rename(partial, target);
  } catch (...) {
    // The error_code overload does not throw when removal fails, so the first exception is the one
    // that reaches the caller.
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw;
  }
}
