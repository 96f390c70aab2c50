// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A music score: instruments, patterns of notes on a step grid, sections that play
// patterns together, and the song's order of sections.

#include <string>
#include <vector>

#include "SourceText.h"
#include "Voice.h"

struct Instrument {
  std::string name;
  Voice voice;
  double pan = 0;       // -1 left .. 1 right
  double reverb = 0;    // share sent to the room
  double gate = 1;      // share of each note's length it is held
  double jitter = 0;    // random loudness variation, 0..1
  bool pitched = true;  // false: its own 'freq', or plain noise: it plays hits 'x'
};

struct Note {
  int step = 0;
  int length = 1;
  std::vector<int> keys;  // MIDI note numbers; empty for a hit or a rest
  bool rest = false;
  double velocity = 1;
};

struct Pattern {
  std::string name;
  int steps = 0;
  bool hits = false;  // written with 'x'
  bool keys = false;  // written with note names
  std::vector<Note> notes;
};

struct Part {
  int instrument = 0;
  int pattern = 0;
  int transpose = 0;
};

struct Section {
  std::string name;
  int steps = 0;
  std::vector<Part> parts;
};

struct Score {
  double tempo = 120;  // beats a minute
  int beats = 4;       // beats a bar
  int stepsPerBeat = 4;
  double swing = 0;  // share of an eighth the off-beat eighths are played late
  double tail = 4;   // seconds rendered past the end, wrapped onto the start
  double peakDb = -2;
  double room = 0.8;      // reverb size 0..1
  double roomDamp = 0.4;  // reverb high damping 0..1
  bool loop = true;
  std::vector<Instrument> instruments;
  std::vector<Pattern> patterns;
  std::vector<Section> sections;
  std::vector<int> song;  // section indices in playing order
};

Score ParseScore(const SourceText& source);
