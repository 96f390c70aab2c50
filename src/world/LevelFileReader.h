// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a level file (plain text, white-space separated tokens) into a LevelFile, holding
// every limit of the format before it is used. A file that cannot be opened or breaks the
// format is reported once, naming the file and the fault.

#include <string>

#include "world/LevelFile.h"

class TokenReader;

class LevelFileReader {
 public:
  // True when the file was read whole; otherwise the fault has been shown.
  static bool Read(const std::string& path, LevelFile* out);

  // The value of a digit character; anything else gives a value outside 0..9.
  static int CharToInt(char c) { return c - '0'; }

 private:
  static void ReadName(TokenReader& in, LevelFile* f);
  static void ReadCells(TokenReader& in, LevelFile* f);
  static void ReadRecords(TokenReader& in, LevelFile* f);
};
