// SPDX-License-Identifier: GPL-3.0-or-later
// Broken sources stop with a message naming the file, the line and the fault.

#include <gtest/gtest.h>

#include <cstdlib>

#include "TempSource.h"

namespace {

const std::string kHead = "output a.png\nsize 8 8\nlegend k ink\n";

// The expected text may appear anywhere in the message, so a case can leave out the line number,
// as the looping include does.
struct BrokenCase {
  const char* what;
  std::string text;
  std::string expected;  // part of the message, after the file name
};

const BrokenCase kBrokenCases[] = {
    {"unknown command", kHead + "fil 0 0 2 2 ink\n", "x.pic:4: unknown command \"fil\""},
    {"colour not in the palette", kHead + "fill 0 0 2 2 bluee\n", "x.pic:4: \"bluee\" is not a colour"},
    {"bad number", kHead + "fill 0 O 2 2 ink\n", "x.pic:4: y \"O\" is not a whole number"},
    {"missing argument", kHead + "line 0 0 4\n", "x.pic:4: \"line\" is missing its y"},
    {"extra argument", kHead + "erase 0 0 1 1 ink\n", "x.pic:4: unexpected \"ink\""},
    {"pixel map without end", kHead + "pixels 0 0\nkk\nkk\n", "x.pic:4: the pixel map that starts"},
    {"pixel without legend", kHead + "pixels 0 0\nkk\nkz\nend\n", "x.pic:6: character 'z'"},
    {"no output", "size 8 8\n", "x.pic: the source names no \"output\""},
    {"no size", "output a.png\n", "x.pic: the source gives no \"size\""},
    {"drawing before size", "output a.png\nfill 0 0 1 1 ink\n", "x.pic:2: \"size\" must come"},
    {"size too large", "output a.png\nsize 9000 8\n", "x.pic:2: width 9000 is outside"},
    {"cells do not divide", kHead + "cell 3 3\n", "x.pic:4: the picture size is not a whole"},
    {"cell outside", kHead + "cell 4 4\nat 2 0\n", "x.pic:5: cell 2 0 is outside"},
    {"output leaves data", "output ../a.png\n", "x.pic:1: the output \"../a.png\""},
    {"include missing", kHead + "include nothere.inc\n", "x.pic:4: cannot find \"nothere.inc\""},
    {"include loops", kHead + "include loop.inc\n", "includes nest too deep"},
    {"unclosed quote", kHead + "row 0 \"walk\n", "x.pic:4: a text in quotes is not closed"},
    {"sprite unknown", kHead + "stamp head 0 0\n", "x.pic:4: no sprite or used picture"},
    {"types rows", kHead + "cell 4 4\ntypes\n##\nend\n", "needs 2 rows"},
    {"types character", kHead + "cell 4 4\ntypes\n#x\n##\nend\n", "x.pic:6: 'x' is not a cell type"},
    {"cta on a still sheet", kHead + "cta 0 3 8\n", "x.pic:4: only an animated sheet"},
    {"glyph too wide", kHead + "cell 4 4\nfont f.cff 1 4\nglyph '!'\nkkkkk\nend\n",
     "the glyph is larger than its 4 x 4 cell"},
    {"glyph twice", kHead + "cell 4 4\nfont f.cff 1 4\nglyph '!'\nk\nend\nglyph '!'\nk\nend\n",
     "x.pic:9: character '!' is drawn twice"},
};

TEST(SourceErrors, EachFaultNamesFileLineAndCause) {
  for (const BrokenCase& c : kBrokenCases) {
    // A new folder for each case keeps files of one case out of the next.
    TempSource temp;
    temp.Write("x.pic", c.text);
    // Written for every case, though only the looping include reads it. The file includes itself,
    // so only a limit on depth can end the reading.
    temp.Write("loop.inc", "include loop.inc\n");
    try {
      temp.Build("x.pic");
      // Records the failure and goes on with the remaining cases, where FAIL would leave the test.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const SourceError& e) {
      EXPECT_NE(e.message.find(c.expected), std::string::npos) << c.what << ": got \"" << e.message << "\"";
    }
  }
}

TEST(SourceErrors, ErrorInsideAnIncludeNamesTheIncludedFile) {
  TempSource temp;
  temp.Write("parts/bad.inc", "legend k ink\n\nfill 0 0 1 1 nocolour\n");
  temp.Write("x.pic", kHead + "include parts/bad.inc\n");
  try {
    temp.Build("x.pic");
    FAIL() << "no error";
  } catch (const SourceError& e) {
    EXPECT_NE(e.message.find("bad.inc:3: \"nocolour\""), std::string::npos) << e.message;
  }
}

TEST(SourceErrors, PaletteFaultsAreReported) {
  const std::pair<const char*, const char*> cases[] = {
      {"ink 34 32\n", "p.txt:1: colour \"ink\" needs r g b"},
      {"ink 34 32 300\n", "p.txt:1: \"300\" is outside 0..255"},
      {"\nink 1 2 3\nink 4 5 6\n", "p.txt:3: colour \"ink\" is defined twice"},
      {"pinkish 255 0 255\n", "p.txt:1: magenta is the transparent key"},
      {"key 1 2 3\n", "p.txt:1: \"key\" is reserved"},
      {"ink 1 2 x3\n", "p.txt:1: \"x3\" is not a number"},
  };
  for (const auto& [text, expected] : cases) {
    Palette palette;
    const std::string error = palette.Parse(text, "p.txt");
    EXPECT_NE(error.find(expected), std::string::npos) << text << " gave \"" << error << "\"";
  }
}

TEST(SourceErrors, GeneratorExitsNonZeroWithTheMessage) {
  TempSource temp;
  const std::string source = temp.Write("x.pic", kHead + "fill 0 0 2 2 bluee\n");
  const std::string palette = temp.Write("palette.txt", "ink 34 32 52\n");
  const std::string log = (temp.Dir() / "log.txt").string();
  // The error output is sent to a log file in the scratch folder, where the test can read it after
  // the program has ended.
  const std::string command = std::string(ASSETGEN_EXE) + " picture --palette " + palette + " --root " +
                              temp.Dir().string() + " --data " + (temp.Dir() / "data").string() + " " +
                              source + " 2> " + log;
  const int status = std::system(command.c_str());
  EXPECT_NE(status, 0);
  std::ifstream in(log);
  std::string message((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(message.find("x.pic:4: \"bluee\" is not a colour"), std::string::npos) << message;
  // A source with a fault must not leave a picture behind.
  EXPECT_FALSE(std::filesystem::exists(temp.Dir() / "data" / "a.png"));
}

}  // namespace
