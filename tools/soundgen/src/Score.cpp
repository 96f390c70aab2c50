// SPDX-License-Identifier: GPL-3.0-or-later
#include "Score.h"

#include <algorithm>
#include <map>

#include "VoiceKeys.h"

namespace {
// Turns the split lines of a score source into a Score in one forward pass. ScoreParser is a state
// machine: a block keyword appends an empty item and opens a block, the lines after it fill that
// last item, and 'end' checks and completes it. Names become indices as soon as they are read, so
// instruments and patterns must stand before the sections that use them, and sections before
// 'song'. A fault throws SourceError at once, so a half-built score is never returned.
constexpr int kMaxSteps = 1 << 16;
constexpr double kMaxSongSeconds = 600;
constexpr int kLowestKey = 12;    // c0
constexpr int kHighestKey = 120;  // c9

// Linear search, -1 when absent. The parser keeps the index rather than a pointer, since a later
// push_back may move the items but never renumbers them.
template <typename T>
int FindNamed(const std::vector<T>& items, const std::string& name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

// "c4", "f#3", "bb2" -> MIDI key number; -1 when the word is not a note name.
int ParseKey(const std::string& word) {
  static const std::map<char, int> kNames = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5},
                                             {'g', 7}, {'a', 9}, {'b', 11}};
  // The size test also catches the empty word that a stray '+' in a chord produces.
  if (word.size() < 2 || !kNames.count(word[0])) return -1;
  int key = kNames.at(word[0]);
  size_t i = 1;
  // A 'b' counts as a flat only when something follows it. In "bb2" the first b is the note and
  // the second the flat, while "b2" goes straight to its octave digit.
  if (word[i] == '#')
    ++key, ++i;
  else if (word[i] == 'b' && i + 1 < word.size())
    --key, ++i;
  // Exactly one octave digit must remain: "c#" has none and "c10" has two, so both are refused.
  if (i + 1 != word.size() || word[i] < '0' || word[i] > '9') return -1;
  // Octave 0 starts at key 12, so "c4" gives 0 + 12 * 5 = 60 and "f#3" gives 6 + 12 * 4 = 54.
  // "cb0" comes out as 11, which the caller's range check refuses.
  return key + 12 * (word[i] - '0' + 1);
}

class ScoreParser {
 public:
  explicit ScoreParser(const SourceText& source) : src_(source) {}

  Score Parse() {
    for (const SourceLine& line : src_.lines) Statement(line);
    // Reported at the line that opened the block, as the end of the source says nothing about
    // which block was left open.
    if (block_ != Block::None) throw SourceError(src_.file, blockLine_, "'" + blockKind_ + "' has no 'end'");
    const int lastLine = src_.lines.empty() ? 1 : src_.lines.back().number;
    if (score_.song.empty()) throw SourceError(src_.file, lastLine, "no 'song' given");
    // Checked last because 'tempo' may still follow 'song'. 1536 steps at tempo 120 and 4 steps a
    // beat last 1536 * 60 / 120 / 4 = 192 seconds.
    if (songSteps_ * 60.0 / score_.tempo / score_.stepsPerBeat > kMaxSongSeconds)
      throw SourceError(src_.file, songLine_,
                        "the song is longer than " + std::to_string(int(kMaxSongSeconds)) + " seconds");
    return score_;
  }

 private:
  enum class Block { None, Instrument, Pattern, Section };

  void Statement(const SourceLine& line) {
    // Word 0 exists because SplitSource drops lines without words.
    const std::string& key = line.words[0];
    if (key == "end") {
      ExpectValues(src_, line, 0, 0);
      if (block_ == Block::None) throw src_.Error(line, "'end' without a block to close");
      // Close looks at block_ to choose its checks, so the reset has to come after it.
      Close(line);
      block_ = Block::None;
      return;
    }
    switch (block_) {
      case Block::Instrument: return InstrumentLine(line);
      case Block::Pattern: return PatternLine(line);
      case Block::Section: return SectionLine(line);
      case Block::None: return TopLine(line);
    }
  }

  void Open(const SourceLine& line, Block block) {
    // Exactly one value, the name. This must run before the callers read words[1].
    ExpectValues(src_, line, 1, 1);
    block_ = block;
    blockLine_ = line.number;
    blockKind_ = line.words[0];
  }

  // Called before the new item is appended; afterwards the search would find the item itself.
  void Unique(const SourceLine& line, bool taken) {
    if (taken) throw src_.Error(line, "'" + line.words[1] + "' is defined twice");
  }

  void TopLine(const SourceLine& line) {
    const std::string& key = line.words[0];
    auto one = [&](double lo, double hi) {
      ExpectValues(src_, line, 1, 1);
      return src_.Number(line, 1, lo, hi);
    };
    if (key == "instrument") {
      Open(line, Block::Instrument);
      Unique(line, FindNamed(score_.instruments, line.words[1]) >= 0);
      score_.instruments.push_back({});
      score_.instruments.back().name = line.words[1];
    } else if (key == "pattern") {
      Open(line, Block::Pattern);
      Unique(line, FindNamed(score_.patterns, line.words[1]) >= 0);
      score_.patterns.push_back({});
      score_.patterns.back().name = line.words[1];
      // Bar position and running note length belong to one pattern. Without this reset the
      // previous pattern's last ':' length would leak into this one; a fresh pattern starts with
      // notes of one beat.
      barStart_ = 0;
      defaultLength_ = score_.stepsPerBeat;
    } else if (key == "section") {
      Open(line, Block::Section);
      Unique(line, FindNamed(score_.sections, line.words[1]) >= 0);
      score_.sections.push_back({});
      score_.sections.back().name = line.words[1];
    } else if (key == "song") {
      ExpectValues(src_, line, 1, 1000);
      // Section lengths are already final here, because 'song' is only recognised outside a block
      // and Close has then set them. A further 'song' line appends to the order.
      for (size_t i = 1; i < line.words.size(); ++i) {
        const int section = FindNamed(score_.sections, line.words[i]);
        if (section < 0) throw src_.Error(line, "unknown section '" + line.words[i] + "'");
        score_.song.push_back(section);
        songSteps_ += score_.sections[section].steps;
      }
      songLine_ = line.number;
    } else if (key == "tempo") {
      score_.tempo = one(20, 400);
    } else if (key == "beats" || key == "steps") {
      // Default lengths and bar checks of earlier patterns were worked out with the old values, so
      // a change after them would leave those patterns inconsistent.
      if (!score_.patterns.empty())
        throw src_.Error(line, "'" + key + "' must come before the first pattern");
      (key == "beats" ? score_.beats : score_.stepsPerBeat) = static_cast<int>(one(1, 32));
    } else if (key == "swing") {
      score_.swing = one(0, 0.5);
    } else if (key == "tail") {
      score_.tail = one(0, 30);
    } else if (key == "peak") {
      score_.peakDb = one(-40, -0.1);
    } else if (key == "room") {
      ExpectValues(src_, line, 2, 2);
      score_.room = src_.Number(line, 1, 0, 1);
      score_.roomDamp = src_.Number(line, 2, 0, 1);
    } else {
      throw src_.Error(line, "unknown key '" + key + "'");
    }
  }

  void InstrumentLine(const SourceLine& line) {
    Instrument& inst = score_.instruments.back();
    // Voice keys are tried first. False means only that the key is unknown there; a bad value for
    // a known voice key throws and does not reach the code below.
    if (ApplyVoiceKey(src_, line, inst.voice)) return;
    const std::string& key = line.words[0];
    ExpectValues(src_, line, 1, 1);
    if (key == "pan")
      inst.pan = src_.Number(line, 1, -1, 1);
    else if (key == "reverb")
      inst.reverb = src_.Number(line, 1, 0, 1);
    else if (key == "gate")
      inst.gate = src_.Number(line, 1, 0.05, 4);
    else if (key == "jitter")
      inst.jitter = src_.Number(line, 1, 0, 1);
    else
      throw src_.Error(line, "unknown instrument key '" + key + "'");
  }

  // Unlike in other blocks the first word is no key: every word is a note or a bar line. Notes may
  // run over several source lines, as all the state lives in the pattern and the parser.
  void PatternLine(const SourceLine& line) {
    Pattern& pattern = score_.patterns.back();
    for (const std::string& word : line.words) {
      if (word == "|") {
        BarLine(line, pattern);
        continue;
      }
      Note note = ParseNote(line, word, pattern);
      // A hold adds its length to the previous note instead of storing one of its own: "c4:2 -"
      // leaves one note of 4 steps, because '-' takes over the length 2. ParseNote has already
      // refused other words that begin with '-'.
      if (word[0] == '-') {
        if (pattern.notes.empty()) throw src_.Error(line, "'-' has no note before it to hold");
        pattern.notes.back().length += note.length;
      } else {
        pattern.notes.push_back(note);
      }
      // Advances for holds and rests too, since ParseNote takes the next note's start from it.
      pattern.steps += note.length;
      if (pattern.steps > kMaxSteps) throw src_.Error(line, "pattern '" + pattern.name + "' is too long");
    }
  }

  void BarLine(const SourceLine& line, const Pattern& pattern) {
    const int bar = score_.beats * score_.stepsPerBeat;
    // Counted from the last bar line, so one wrong bar is reported where it happens. A '|' before
    // the first note counts 0 steps and is refused.
    const int got = pattern.steps - barStart_;
    if (got != bar)
      throw src_.Error(line, "bar has " + std::to_string(got) + " steps, a bar is " + std::to_string(bar));
    barStart_ = pattern.steps;
  }

  // word: (key['+'key...] | r | x | -) [':' length] ['@' velocity]
  Note ParseNote(const SourceLine& line, const std::string& word, Pattern& pattern) {
    auto bad = [&](const std::string& why) { return src_.Error(line, "'" + word + "': " + why); };
    std::string head = word;
    Note note;
    if (auto at = head.find('@'); at != std::string::npos) {
      // A made-up line with the whole note word in the key's place, so that errors from Number
      // quote the note.
      SourceLine value{line.number, {word, head.substr(at + 1)}};
      note.velocity = src_.Number(value, 1, 0, 2);
      head.erase(at);
    }
    if (auto colon = head.find(':'); colon != std::string::npos) {
      SourceLine value{line.number, {word, head.substr(colon + 1)}};
      // The length is kept for the notes that follow: in "c4:2 d4" both last 2 steps.
      defaultLength_ = static_cast<int>(src_.Number(value, 1, 1, kMaxSteps));
      // The cast drops any fraction, so 2.5 becomes 2, differs from the value read again, and is
      // refused.
      if (defaultLength_ != src_.Number(value, 1, 1, kMaxSteps))
        throw bad("a length is a whole number of steps");
      head.erase(colon);
    }
    note.length = defaultLength_;
    note.step = pattern.steps;
    if (head == "r" || head == "-") {
      note.rest = true;
    } else if (head == "x") {
      pattern.hits = true;
    } else {
      size_t begin = 0;
      // '<=' gives "c4+" a second round with an empty key name, which is refused instead of being
      // silently ignored. An empty head fails the same way.
      while (begin <= head.size()) {
        const size_t plus = std::min(head.find('+', begin), head.size());
        const int key = ParseKey(head.substr(begin, plus - begin));
        // The lower bound also catches the -1 of an unreadable name.
        if (key < kLowestKey || key > kHighestKey) throw bad("not a note (c4, f#3, bb2, r, x or -)");
        note.keys.push_back(key);
        begin = plus + 1;
      }
      pattern.keys = true;
    }
    return note;
  }

  void SectionLine(const SourceLine& line) {
    // Word 0 is the instrument, so the values counted are the pattern and an optional
    // transposition.
    ExpectValues(src_, line, 1, 2);
    Part part;
    part.instrument = FindNamed(score_.instruments, line.words[0]);
    part.pattern = FindNamed(score_.patterns, line.words[1]);
    if (part.instrument < 0) throw src_.Error(line, "unknown instrument '" + line.words[0] + "'");
    if (part.pattern < 0) throw src_.Error(line, "unknown pattern '" + line.words[1] + "'");
    if (line.words.size() > 2) part.transpose = static_cast<int>(src_.Number(line, 2, -24, 24));
    const Instrument& inst = score_.instruments[part.instrument];
    const Pattern& pattern = score_.patterns[part.pattern];
    // A pattern that mixes hits and note names fits neither kind of instrument; one made of rests
    // alone passes with both.
    if (inst.pitched && pattern.hits)
      throw src_.Error(line,
                       "pattern '" + pattern.name + "' has hits 'x' but '" + inst.name + "' takes notes");
    if (!inst.pitched && pattern.keys)
      throw src_.Error(line, "pattern '" + pattern.name + "' has notes but '" + inst.name +
                                 "' has a sound of its own and takes hits 'x'");
    score_.sections.back().parts.push_back(part);
  }

  void Close(const SourceLine& line) {
    if (block_ == Block::Instrument) {
      Instrument& inst = score_.instruments.back();
      // Worked out at 'end' because 'wave' and 'freq' may come in any order inside the block.
      inst.pitched = inst.voice.freq == 0 && inst.voice.wave != Wave::Noise;
    } else if (block_ == Block::Pattern) {
      const Pattern& pattern = score_.patterns.back();
      if (pattern.steps == 0) throw src_.Error(line, "pattern '" + pattern.name + "' has no notes");
      const int bar = score_.beats * score_.stepsPerBeat;
      // The last bar needs no '|' but must be full: with bars of 16, 18 steps since the last bar
      // line are reported as 2 steps into a bar.
      if ((pattern.steps - barStart_) % bar != 0)
        throw src_.Error(line, "pattern '" + pattern.name + "' ends " +
                                   std::to_string((pattern.steps - barStart_) % bar) +
                                   " steps into a bar of " + std::to_string(bar));
    } else if (block_ == Block::Section) {
      Section& section = score_.sections.back();
      if (section.parts.empty()) throw src_.Error(line, "section '" + section.name + "' plays nothing");
      // The longest pattern sets the section's length, and the second loop needs that final value.
      // Patterns of 16 and 32 steps fit; 32 and 48 do not, as 48 % 32 is 16. Closed patterns are
      // never empty, so the remainder cannot divide by zero.
      for (const Part& part : section.parts)
        section.steps = std::max(section.steps, score_.patterns[part.pattern].steps);
      for (const Part& part : section.parts)
        if (section.steps % score_.patterns[part.pattern].steps != 0)
          throw src_.Error(line, "pattern '" + score_.patterns[part.pattern].name +
                                     "' does not fit a whole number of times into section '" + section.name +
                                     "'");
    }
  }

  // Borrowed, not copied: the source text must outlive the parser.
  const SourceText& src_;
  Score score_;
  Block block_ = Block::None;
  int blockLine_ = 0;
  std::string blockKind_;
  int barStart_ = 0;
  int defaultLength_ = 4;
  // A double, so a long order of sections cannot overflow it before Parse checks the length.
  double songSteps_ = 0;
  int songLine_ = 0;
};

}  // namespace

Score ParseScore(const SourceText& source) { return ScoreParser(source).Parse(); }
