// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's command line: what it refuses, where it finds the data folder, and one message
// per fault.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Commands.h"
#include "LevelToolFixture.h"

namespace {

struct ToolRun {
  int status;
  std::string err;
};

class Commands : public ScratchDir {
 protected:
  void SetUp() override {
    ScratchDir::SetUp();
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    ScratchDir::TearDown();
  }
  static ToolRun Tool(std::vector<std::string> args) {
    args.insert(args.begin(), "leveltool");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    int status = RunLevelTool(static_cast<int>(argv.size()), argv.data());
    return {status, testing::internal::GetCapturedStderr()};
  }
  void CopyData(const std::string& to) {
    if (fs::path(to).has_parent_path()) fs::create_directories(fs::path(to).parent_path());
    fs::copy(Fixture("data"), to, fs::copy_options::recursive);
  }

  fs::path old_;
};

TEST_F(Commands, NewRefusesWhatWouldLoseAFileOrMakeABrokenMap) {
  CopyData("build/data");
  WriteText(Path("Level2.tmx"), "a map someone made");
  const struct {
    std::vector<std::string> args;
    const char* says;
  } refused[] = {
      {{"new", "Level2.tmx", "Level2", "10", "5", "Street.png"}, "Level2.tmx: error: the file exists; give --force"},
      {{"new", "Fresh.tmx", "Fresh", "10", "5", "Street"},
       "build/data/tiles; did you mean \"Street.png\"?"},
      {{"new", "Fresh.tmx", "Fresh", "10", "5", "Nothing.png"}, "no tile sheet \"Nothing.png\""},
      {{"new", "Fresh.tmx", "Fresh", "10", "5", "Street.png", "--data", "elsewhere"},
       "elsewhere: error: this is no data folder"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.says);
    ToolRun run = Tool(r.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(r.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(ReadText("Level2.tmx"), "a map someone made");
  EXPECT_FALSE(fs::exists("Fresh.tmx"));

  // Found in build/data, the sheets' tilesets are whole.
  ASSERT_EQ(Tool({"new", "Fresh.tmx", "Fresh", "10", "5", "Street.png"}).status, 0);
  EXPECT_EQ(ReadText("Fresh.tmx").find("tilecount=\"1\""), std::string::npos);
  EXPECT_EQ(Tool({"new", "Level2.tmx", "Level2", "10", "5", "Street.png", "--force"}).status, 0);
  EXPECT_NE(ReadText("Level2.tmx").find("<map"), std::string::npos);
}

TEST_F(Commands, WithoutAnyDataFolderTheToolSaysSo) {
  ToolRun run = Tool({"new", "Fresh.tmx", "Fresh", "10", "5", "Street.png"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot find the game's data folder; give it with --data DIR"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists("Fresh.tmx"));
}

TEST_F(Commands, CheckFindsTheDataFolderAboveAMap) {
  CopyData("game/build/data");
  fs::create_directories("game/assets/levels");
  fs::copy_file(Fixture("demo.tmx"), "game/assets/levels/Demo.tmx");
  ToolRun run = Tool({"check", "--quiet", "game/assets/levels/Demo.tmx"});
  EXPECT_EQ(run.err.find("data folder"), std::string::npos) << run.err;
  // The map's sheets were looked for there.
  EXPECT_NE(run.err.find("game/build/data/tiles/City_Street.png"), std::string::npos) << run.err;
}

// A level file turns into the same map whether its data folder is given or found.
TEST_F(Commands, ConvertFindsTheDataFolderAboveALevelFile) {
  CopyData("data");
  fs::create_directories("data/klevel");
  fs::copy_file(Fixture("things.ckl"), "data/klevel/Things.ckl");
  ASSERT_EQ(Tool({"convert", "data/klevel/Things.ckl", "given.tmx", "--data", "data"}).status, 0);
  ASSERT_EQ(Tool({"convert", "data/klevel/Things.ckl", "found.tmx"}).status, 0);
  EXPECT_EQ(ReadText("found.tmx"), ReadText("given.tmx"));
}

TEST_F(Commands, AReaderFaultIsOneMessageInTheToolsForm) {
  CopyData("data");
  WriteText("data/klevel/Broken.ckl", "Broken #\n0 1\n");
  ToolRun run = Tool({"check", "data/klevel/Broken.ckl"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err.find("bogrin:"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_NE(run.err.find("data/klevel/Broken.ckl: error: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("the width is 0"), std::string::npos) << run.err;
}

}  // namespace
