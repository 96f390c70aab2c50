// SPDX-License-Identifier: GPL-3.0-or-later
// Broken sources are refused with the file and line of the fault, never rendered.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Effect.h"
#include "Score.h"

namespace {

// Feeds small faulty texts to the effect and score parsers and compares the error they throw with
// the expected wording, then runs the built generator as a separate process to check the same
// behaviour from outside. The table tests send each case through ErrorOf, which turns a thrown
// SourceError into a string to search. The last test needs real files, so it works in its own
// temporary directory and removes it at the end.
struct BrokenCase {
  std::string text;
  const char* message;  // expected inside the error, after "name:line: "
};

// A parser that wrongly accepts the text yields "(accepted)", which matches no expected message,
// so the case fails and shows why. Only SourceError is caught; another exception type escapes and
// fails the whole test.
std::string ErrorOf(const std::string& text, bool score) {
  const SourceText source = SplitSource("broken", text);
  try {
    if (score)
      ParseScore(source);
    else
      ParseEffect(source);
  } catch (const SourceError& e) {
    return e.what();
  }
  return "(accepted)";
}

constexpr const char* kInstrument = "instrument lead\nwave square\nend\n";

TEST(SourceErrors, BrokenEffectsNameTheLine) {
  const BrokenCase cases[] = {
      {"layer\nwave sine\n", "broken:1: 'length' must come before the first 'layer'"},
      {"length 0.2\nlayer\nwave sin\n", "broken:3: unknown wave 'sin'"},
      {"length 0.2\nlayer\nfreq abc\n", "broken:3: 'freq': 'abc' is not a number"},
      {"length 0.2\nlayer\nduty 2\n", "broken:3: 'duty': 2 is outside 0.01 to 0.99"},
      {"length 0.2\nlayer\nattack\n", "broken:3: 'attack' needs 1 value(s)"},
      {"length 0.2\nlayer\nattack 0.1 0.2\n", "broken:3: 'attack' takes at most 1 value(s)"},
      {"length 0.2\n\n# note\nlayer\nwobble 3\n", "broken:5: unknown layer key 'wobble'"},
      {"length 0.2\nlayer\nat 0.5\n", "broken:3: 'at' is past the end"},
      {"length 0.2\nloudness 3\n", "broken:2: unknown key 'loudness'"},
      {"length 0.2\n", "broken:1: no 'layer' given"},
      {"length 1\nloop\nlayer\nwave noise\nfreq 900\n", "broken:3: a loop takes plain noise only"},
      {"", "broken:1: no 'length' given"},
  };
  // The match is a substring search, so wording after the expected part may change freely. The
  // streamed text is evaluated only on failure, which is when the source is parsed a second time.
  for (const BrokenCase& c : cases)
    EXPECT_NE(ErrorOf(c.text, false).find(c.message), std::string::npos)
        << "source:\n"
        << c.text << "gave: " << ErrorOf(c.text, false);
}

TEST(SourceErrors, BrokenScoresNameTheLine) {
  // Cases that start with this text have their own first line at 4, so changing the instrument's
  // line count shifts their expected numbers.
  const std::string inst = kInstrument;  // lines 1-3
  const BrokenCase cases[] = {
      {"instrument lead\nwave square\n", "broken:1: 'instrument' has no 'end'"},
      {"tempo 1000\n", "broken:1: 'tempo': 1000 is outside 20 to 400"},
      {"end\n", "broken:1: 'end' without a block"},
      {"pattern p\nc4:4 d4 e4 | f4\nend\n", "broken:2: bar has 12 steps, a bar is 16"},
      {"pattern p\nc4:16\nd4:8\nend\n", "broken:4: pattern 'p' ends 8 steps into a bar of 16"},
      {"pattern p\nh4:16\nend\n", "broken:2: 'h4:16': not a note"},
      {"pattern p\nc4:2.5 r:13.5\nend\n", "broken:2: 'c4:2.5': a length is a whole number"},
      {"pattern p\n-:16\nend\n", "broken:2: '-' has no note before it"},
      {"pattern p\nc4:@\nend\n", "broken:2: 'c4:@' needs a value"},
      {"pattern p\nc4:16\nend\nsection s\nlead p\nend\n", "broken:5: unknown instrument 'lead'"},
      {(inst + "section s\nlead q\nend\n"), "broken:5: unknown pattern 'q'"},
      {(inst + "pattern p\nx:16\nend\nsection s\nlead p\nend\n"), "broken:8: pattern 'p' has hits 'x'"},
      {(inst + "pattern p\nc4:16 | c4:16\nend\npattern q\nc4:16 | c4:16 | c4:16\nend\nsection s\nlead "
               "p\nlead q\nend\n"),
       "broken:13: pattern 'p' does not fit"},
      {(inst + "pattern p\nc4:16\nend\nsection s\nlead p\nend\nsong s t\n"),
       "broken:10: unknown section 't'"},
      {(inst + "instrument lead\nend\n"), "broken:4: 'lead' is defined twice"},
      {(inst + "pattern p\nc4:16\nend\n"), "broken:6: no 'song' given"},
      {(inst + "pattern p\nc4:16 | -:65520\nend\nsection s\nlead p\nend\nsong s s\ntempo 20\n"),
       "broken:10: the song is longer than 600 seconds"},
  };
  for (const BrokenCase& c : cases)
    EXPECT_NE(ErrorOf(c.text, true).find(c.message), std::string::npos)
        << "source:\n"
        << c.text << "gave: " << ErrorOf(c.text, true);
}

// The tool itself: a clear message on standard error, a failing exit, and no output file.
TEST(SourceErrors, GeneratorFailsCleanly) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  const fs::path dir = fs::temp_directory_path() / ("soundgen_broken_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // generator starts.
  std::ofstream(dir / "bad.sfx") << "length 0.2\nlayer\nwave buzz\n";
  struct Run {
    std::string source, expected;
  } runs[] = {
      {(dir / "bad.sfx").string(), "bad.sfx:3: unknown wave 'buzz'"},
      {(dir / "missing.sfx").string(), "missing.sfx:0: cannot open the file"},
      {(dir / "bad.txt").string(), "a source is a '.sfx' effect or a '.score' track"},
  };
  for (const Run& run : runs) {
    const fs::path out = dir / "out.wav";
    // popen captures standard output alone, so 2>&1 is what brings the error message into the
    // pipe. The quotes keep paths with spaces whole.
    const std::string command =
        std::string(SOUNDGEN_EXE) + " '" + run.source + "' '" + out.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
    // Comes after the pipe is read to its end, so the tool is never cut off while writing. The
    // wait status is nonzero for a failing exit and also for death by a signal.
    const int status = pclose(pipe);
    EXPECT_NE(status, 0) << run.source;
    EXPECT_NE(said.find(run.expected), std::string::npos) << said;
    // The runs share one output path, so a file left by an earlier run also fails the later ones.
    EXPECT_FALSE(fs::exists(out)) << run.source;
  }
  fs::remove_all(dir);
}

}  // namespace
