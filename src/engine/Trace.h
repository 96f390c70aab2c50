// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One JSON object a line, one line a frame, for scripted runs.

#include <initializer_list>
#include <string>

class JsonLine {
 public:
  void Add(const char* key, long long v);
  void Add(const char* key, int v) { Add(key, static_cast<long long>(v)); }
  void Add(const char* key, double v);
  void Add(const char* key, bool v);
  void Add(const char* key, const std::string& v);
  void Add(const char* key, const char* v) { Add(key, std::string(v)); }
  // A JSON array of whole numbers.
  void AddInts(const char* key, std::initializer_list<long long> values);
  std::string Text() const { return "{" + body_ + "}"; }

 private:
  void Key(const char* key);
  std::string body_;
};

class GameEngine;
// The game's part of a trace line; the game flow adds what exists at that moment.
void AddGameTraceFields(GameEngine* engine, JsonLine& line);
