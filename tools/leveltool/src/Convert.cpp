// SPDX-License-Identifier: GPL-3.0-or-later
#include "Convert.h"

#include "CklWriter.h"
#include "TmxReader.h"
#include "TmxWriter.h"
#include "ToolError.h"
#include "engine/Notice.h"
#include "engine/OutputFile.h"
#include "world/LevelFileReader.h"

// Loads, converts and writes levels, with the file extensions choosing the reader and the
// direction. ConvertFile builds the whole text in memory and hands it to WriteFile last, so a
// failed read leaves the output alone. The match is case-sensitive and needs something before the
// extension, so ".ckl" alone does not count.
bool HasExtension(const std::string& path, const char* ext) {
  const std::string e = ext;
  return path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0;
}

LevelFile LoadLevel(const std::string& path, const std::string& dataDir) {
  if (HasExtension(path, ".tmx")) return ReadTmx(path, ConvertOptions{dataDir});
  LevelFile f;
  // The log is emptied first so that the notice quoted on failure, the last one logged, comes from
  // this read.
  ClearNoticeLog();
  if (!LevelFileReader::Read(path, &f)) {
    throw ToolError{path, "", NoticeLog().empty() ? "the level file cannot be read" : NoticeLog().back()};
  }
  return f;
}

void ConvertFile(const std::string& in, const std::string& out, const std::string& dataDir) {
  std::string text;
  if (HasExtension(in, ".tmx") && HasExtension(out, ".ckl")) {
    std::vector<std::string> warnings;
    text = WriteCkl(ReadTmx(in, ConvertOptions{dataDir, &warnings}));
    for (const std::string& w : warnings) PrintToolLine(w);
  } else if (HasExtension(in, ".ckl") && HasExtension(out, ".tmx")) {
    text = WriteTmx(LoadLevel(in, dataDir), in, dataDir, out);
  } else {
    throw ToolError{in, "", "convert turns a .tmx into a .ckl or a .ckl into a .tmx"};
  }
  WriteFile(out, text);
}

void WriteFile(const std::string& path, const std::string& text) {
  std::string why;
  if (!WriteWholeFile(path, text, &why)) throw ToolError{path, "", "the file cannot be written: " + why};
}
