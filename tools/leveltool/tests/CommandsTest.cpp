// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's command line: what it refuses, where it finds the data folder, and one message
// per fault.

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "LevelToolFixture.h"

namespace {

struct ToolRun {
  int status;
  std::string err;
};

// Each test runs with the scratch folder as its working folder, so relative paths in the
// arguments, and the tool's search for a data folder, start from a place the test has filled
// itself.
class Commands : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // The old working folder comes back before the base class tears down, so the process does not
    // stand in the scratch folder at that point.
    fs::current_path(old_);
    ScratchDir::TearDown();
  }
  static ToolRun Tool(std::vector<std::string> args) {
    // The program name takes the place of argv[0], so the tests list only the real arguments.
    args.insert(args.begin(), "leveltool");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so they are taken after the insert, which may
    // move the strings, and args must outlive the call.
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    int status = RunLevelTool(static_cast<int>(argv.size()), argv.data());
    // Fetching the text also ends the capture, so every run starts with an empty one.
    return {status, testing::internal::GetCapturedStderr()};
  }
  void CopyData(const std::string& to) {
    // The recursive copy makes the last folder of the path but not those above it. A plain "data"
    // has no parent, and nothing needs making first.
    if (fs::path(to).has_parent_path()) fs::create_directories(fs::path(to).parent_path());
    fs::copy(Fixture("data"), to, fs::copy_options::recursive);
  }

  fs::path old_;
};

// The same sheet is repeated n times, so the count is the only thing that varies: 41 is refused
// and 40 is accepted.
std::vector<std::string> ManySheets(int n) {
  std::vector<std::string> args = {"new", "Fresh.tmx", "Fresh", "10", "5"};
  args.insert(args.end(), n, "Street.png");
  return args;
}

TEST_F(Commands, NewRefusesWhatWouldLoseAFileOrMakeABrokenMap) {
  CopyData("build/data");
  // The text is no map, so any write over it shows when the file is read back.
  WriteText(Path("Level2.tmx"), "a map someone made");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"new", "Level2.tmx", "Level2", "10", "5", "Street.png"},
       "Level2.tmx: error: the file exists; give --force"},
      {{"new", "Fresh.tmx", "Fresh", "10", "5", "Street"}, "build/data/tiles; did you mean \"Street.png\"?"},
      {{"new", "Fresh.tmx", "Fresh", "10", "5", "Nothing.png"}, "no tile sheet \"Nothing.png\""},
      {{"new", "Fresh.tmx", "Fresh", "10", "5", "Street.png", "--data", "elsewhere"},
       "elsewhere: error: this is no data folder"},
      {{"new", "Fresh.tmx", "Fresh", "10x", "5", "Street.png"}, "1 to 128 tiles wide and 1 to 80 high"},
      {{"new", "Fresh.tmx", "Fresh", "10", "81", "Street.png"}, "1 to 128 tiles wide and 1 to 80 high"},
      {{"new", "Fresh.tmx", "two words", "10", "5", "Street.png"},
       "the name \"two words\" is not a plain name"},
      {{"new", "Fresh.tmx", "../../etc", "10", "5", "Street.png"},
       "the name \"../../etc\" is not a plain name"},
      {{"new", "Fresh.tmx", "\x1b[2J", "10", "5", "Street.png"}, "the name \"\\x1B[2J\" is not"},
      {{"new", "Fresh.tmx", "Fresh", "10", "5"}, "a level has 1 to 40 tile sheets"},
      {ManySheets(41), "a level has 1 to 40 tile sheets"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.says);
    ToolRun run = Tool(r.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
  }
  // After all the refusals the old file is unchanged and no new one has appeared, so a refused
  // command leaves nothing behind.
  EXPECT_EQ(ReadText("Level2.tmx"), "a map someone made");
  EXPECT_FALSE(fs::exists("Fresh.tmx"));

  // Found in build/data, the sheets' tilesets are whole.
  ASSERT_EQ(Tool({"new", "Fresh.tmx", "Fresh", "10", "5", "Street.png"}).status, 0);
  EXPECT_EQ(ReadText("Fresh.tmx").find("tilecount=\"1\""), std::string::npos);
  EXPECT_EQ(Tool({"new", "Level2.tmx", "Level2", "10", "5", "Street.png", "--force"}).status, 0);
  EXPECT_NE(ReadText("Level2.tmx").find("<map"), std::string::npos);
  // 40 sheets is the upper limit itself. Fresh.tmx exists from the run above, so --force is needed
  // here.
  std::vector<std::string> most = ManySheets(40);
  most.push_back("--force");
  EXPECT_EQ(Tool(most).status, 0);
}

// An output that cannot be written is an error, and the file that was there stays whole.
TEST_F(Commands, AnOutputThatCannotBeWrittenIsAnErrorAndLeavesTheOldFile) {
  CopyData("data");
  fs::create_directories("data/klevel");
  fs::copy_file(Fixture("things.ckl"), "data/klevel/Things.ckl");
  fs::copy_file(Fixture("things.tmx"), "Things.tmx");
  fs::create_directory("folder.ckl");
  // On Linux every write to /dev/full fails for lack of space; the link gives that device a name
  // ending in .tmx.
  fs::create_symlink("/dev/full", "full.tmx");
  // Mounting needs rights that an ordinary user lacks. When it fails, only the case on the small
  // disk is skipped.
  const bool smallDisk = fs::create_directory("disk") && mount("tmpfs", "disk", "tmpfs", 0, "size=8k") == 0;
  if (smallDisk) {
    WriteText("disk/Things.ckl", "the old level");
    // With pages of 4 KiB the disk holds two: the old level takes one and the filler asks for two
    // more, so no room is left for a new file.
    WriteText("disk/filler", std::string(8192, 'f'));
  } else {
    std::printf("skipped the full disk: mounting a small file system is not permitted here\n");
  }
  const struct {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"convert", "data/klevel/Things.ckl", "full.tmx"},
       "the file cannot be written: No space left on device"},
      {{"convert", "Things.tmx", "folder.ckl"},
       "folder.ckl: error: the file cannot be written: it is a folder"},
      {{"preview", "data/klevel/Things.ckl", "/dev/full"},
       "the picture cannot be written: No space left on device"},
      {{"convert", "Things.tmx", "disk/Things.ckl"}, "the file cannot be written: No space left on device"},
  };
  for (const auto& r : refused) {
    // Searching backwards from position 0 matches only at the start, so this skips just the
    // outputs under "disk/".
    if (!smallDisk && r.args.back().rfind("disk/", 0) == 0) continue;
    SCOPED_TRACE(r.says);
    ToolRun run = Tool(r.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
  }
  if (smallDisk) {
    EXPECT_EQ(ReadText("disk/Things.ckl"), "the old level");
    // The old level and the filler make two entries; a half-written temporary file left behind
    // would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator("disk"), {}), 2);
    // The checks above are EXPECTs, which do not leave the test, so the disk is unmounted even
    // when one fails. The detaching form works even if something still holds the disk.
    umount2("disk", MNT_DETACH);
  }
}

// Nothing is copied in first, so the scratch folder offers no data folder to find.
TEST_F(Commands, WithoutAnyDataFolderTheToolSaysSo) {
  ToolRun run = Tool({"new", "Fresh.tmx", "Fresh", "10", "5", "Street.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot find the game's data folder; give it with --data DIR"), std::string::npos)
      << run.err;
  EXPECT_FALSE(fs::exists("Fresh.tmx"));
}

TEST_F(Commands, CheckFindsTheDataFolderAboveAMap) {
  // The data folder lies beside the map's ancestors, not under the working folder directly, so it
  // has to be found by way of the map's own path.
  CopyData("game/build/data");
  fs::create_directories("game/assets/levels");
  fs::copy_file(Fixture("demo.tmx"), "game/assets/levels/Demo.tmx");
  ToolRun run = Tool({"check", "--quiet", "game/assets/levels/Demo.tmx"});
  // The exit status is left open: the test asks only that the data folder was found, not that the
  // map passes.
  EXPECT_EQ(run.err.find("data folder"), std::string::npos) << run.err;
  // The map's sheets were looked for there.
  EXPECT_NE(run.err.find("game/build/data/tiles/City_Street.png"), std::string::npos) << run.err;
}

// A level file turns into the same map whether its data folder is given or found.
TEST_F(Commands, ConvertFindsTheDataFolderAboveALevelFile) {
  CopyData("data");
  fs::create_directories("data/klevel");
  fs::copy_file(Fixture("things.ckl"), "data/klevel/Things.ckl");
  // The run with --data gives the reference that the second run, which must search, is compared
  // with.
  ASSERT_EQ(Tool({"convert", "data/klevel/Things.ckl", "given.tmx", "--data", "data"}).status, 0);
  ASSERT_EQ(Tool({"convert", "data/klevel/Things.ckl", "found.tmx"}).status, 0);
  EXPECT_EQ(ReadText("found.tmx"), ReadText("given.tmx"));
}

TEST_F(Commands, AReaderFaultIsOneMessageInTheToolsForm) {
  CopyData("data");
  // The second line gives a width of 0 and a height of 1, and the message must name the width.
  WriteText("data/klevel/Broken.ckl", "Broken #\n0 1\n");
  ToolRun run = Tool({"check", "data/klevel/Broken.ckl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find("bogrin:"), std::string::npos) << run.err;
  // The first line break is also the last character, so there is exactly one line. An empty text
  // would pass here too, as npos equals 0 - 1, but the checks below need the message itself.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find("data/klevel/Broken.ckl: error: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the width is 0"), std::string::npos) << run.err;
}

}  // namespace
