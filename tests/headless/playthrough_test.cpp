// SPDX-License-Identifier: GPL-3.0-or-later
// Whole stretches of the game played from the title menu by recorded key scripts on the null
// back end, checked from the trace and the exit status.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/GameRun.h"
#include "support/TestSupport.h"
#include "support/TraceLine.h"

namespace {

const std::string kScripts = std::string(BOGRIN_FIXTURES) + "/playthroughs/";
const std::string kWalks = std::string(BOGRIN_FIXTURES) + "/walks/";
const std::string kLevels = std::string(BOGRIN_BUILD_DIR) + "/data/klevel/";

struct Frame {
  int scene = 0;
  bool menu = false, mwin = false, boots = false;
  int screen = 0, kills = 0, hp = 0;
  std::string level;
  double x = 0;
};

std::vector<Frame> ReadTrace(const std::string& path) {
  std::vector<Frame> frames;
  std::ifstream in(path);
  for (std::string l; std::getline(in, l);) {
    Frame f;
    f.scene = static_cast<int>(TraceNumber(l, "scene"));
    f.menu = TraceFlag(l, "menu");
    f.mwin = TraceFlag(l, "mwin");
    f.boots = TraceFlag(l, "bootsOn");
    f.screen = static_cast<int>(TraceNumber(l, "screen"));
    f.kills = static_cast<int>(TraceNumber(l, "kills"));
    f.hp = static_cast<int>(TraceNumber(l, "HP"));
    f.level = TraceText(l, "level");
    f.x = TraceNumber(l, "x");
    frames.push_back(f);
  }
  return frames;
}

// Plays a script to its end or to the safety limit and returns the trace. `after` ends the
// command line (a level to start on).
std::vector<Frame> Play(const std::string& script, int safetyFrames, int* status,
                        const std::string& after = "") {
  TempDir dir;
  const auto start = std::chrono::steady_clock::now();
  const GameRun r = RunGameIn(dir.path(), "--headless --no-render --fast --seed 1 --frames " +
                                              std::to_string(safetyFrames) + " --input '" + script +
                                              "' --trace t.jsonl " + after);
  *status = r.status;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::vector<Frame> t = ReadTrace(dir.path() + "/t.jsonl");
  std::printf("%s: %zu frames in %.2f s\n", std::filesystem::path(script).filename().c_str(), t.size(),
              seconds);
  if (*status != 0) ADD_FAILURE() << r.output;
  return t;
}

// The distinct values a field takes, in order.
template <typename Get>
auto Sequence(const std::vector<Frame>& t, Get get) {
  std::vector<decltype(get(t[0]))> seq;
  for (const Frame& f : t) {
    if (seq.empty() || seq.back() != get(f)) seq.push_back(get(f));
  }
  return seq;
}

int Openings(const std::vector<Frame>& t) {
  int n = 0;
  for (size_t i = 1; i < t.size(); ++i) n += t[i].mwin && !t[i - 1].mwin;
  return n;
}

// The first frame from which every later frame has the boots.
size_t BootsFrom(const std::vector<Frame>& t) {
  size_t from = t.size();
  while (from > 0 && t[from - 1].boots) --from;
  return from;
}

struct Ending {
  const char* script;
  bool fewKills;      // two or fewer EyeBabies died: the epilogue plays
  bool diesOnTheWay;  // a death before the lake and one in the boss's level
};

// From the title menu to the last picture: the levels in the order played, the lake scene,
// the boss, the ending's frames and pictures, and the program ending by itself.
void CheckEnding(const Ending& e) {
  SCOPED_TRACE(e.script);
  constexpr int kSafety = 60000;
  int status = 0;
  const std::vector<Frame> t = Play(kScripts + e.script, kSafety, &status);
  ASSERT_EQ(status, 0);
  ASSERT_LT(t.size(), static_cast<size_t>(kSafety)) << "the program did not end by itself";

  std::vector<std::string> levels = Sequence(t, [](const Frame& f) { return f.level; });
  const std::vector<std::string> route = {"level1",      "Level2",    "Flatland",  "Forest1",
                                          "LevelBroken", "LevelBoss", "LevelClear"};
  EXPECT_EQ(levels, route);

  // The boots come at the lake, in the forest, and stay through every death.
  const size_t boots = BootsFrom(t);
  ASSERT_LT(boots, t.size());
  EXPECT_EQ(t[boots].level, "Forest1");
  EXPECT_GE(t[boots].scene, 400);

  const Frame& last = t.back();
  EXPECT_EQ(last.level, "LevelClear");
  EXPECT_EQ(last.kills > 2, !e.fewKills) << last.kills << " EyeBabies";
  EXPECT_GE(last.scene, e.fewKills ? 1680 : 1200);

  size_t clear = 0;
  while (t[clear].level != "LevelClear") ++clear;
  std::vector<Frame> ending(t.begin() + clear, t.end());
  const std::vector<int> pictures =
      e.fewKills ? std::vector<int>{-1, 3, 8, 4, 5, 6} : std::vector<int>{-1, 3};
  EXPECT_EQ(Sequence(ending, [](const Frame& f) { return f.screen; }), pictures);

  if (e.diesOnTheWay) {
    // Each death restarts the level: full health again, in the same level.
    int deaths = 0;
    bool deathBeforeLake = false, deathAtBoss = false;
    for (size_t i = 1; i < t.size(); ++i) {
      if (t[i - 1].hp <= 0 && t[i].hp == 5) {
        ++deaths;
        EXPECT_EQ(t[i].level, t[i - 1].level) << "frame " << i;
        deathBeforeLake = deathBeforeLake || i < boots;
        deathAtBoss = deathAtBoss || t[i].level == "LevelBoss";
        if (i > boots) {
          EXPECT_TRUE(t[i].boots) << "frame " << i;
        }
        // In the boss's level the arrival plays again from its first frame.
        if (t[i].level == "LevelBoss") {
          EXPECT_LE(t[i].scene, 1) << "frame " << i;
        }
      }
    }
    EXPECT_TRUE(deathBeforeLake);
    EXPECT_TRUE(deathAtBoss);
  }
}

TEST(Playthrough, TheOpeningFromTheMenuIntoPlay) {
  int status = 0;
  const std::vector<Frame> t = Play(kScripts + "opening.txt", 1600, &status);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(t.size(), 1600u);

  EXPECT_EQ(Sequence(t, [](const Frame& f) { return f.menu; }), (std::vector<bool>{true, false}));
  size_t play = 0;
  while (play < t.size() && t[play].menu) ++play;
  std::vector<Frame> story(t.begin() + play, t.end());
  EXPECT_EQ(Sequence(story, [](const Frame& f) { return f.screen; }), (std::vector<int>{0, 2, -1}));

  // The scene counts up to its end, never back, then stops.
  int top = -1;
  size_t ended = 0;
  for (size_t i = 0; i < story.size() && !ended; ++i) {
    if (story[i].scene == -1) ended = i;
    if (story[i].scene >= 0) {
      EXPECT_GE(story[i].scene, top) << "frame " << play + i;
      top = story[i].scene;
    }
  }
  EXPECT_EQ(top, 1200);
  ASSERT_GT(ended, 0u);
  std::vector<Frame> opening(story.begin(), story.begin() + ended);
  EXPECT_EQ(Openings(opening), 7) << "a window for every line";

  // Under control afterwards: Right walks him.
  EXPECT_GT(t.back().x, t[play + ended].x + 100);
  EXPECT_EQ(t.back().level, "level1");
}

// Started in the forest: the lake scene plays once, gives the boots and full health, and the
// way west then leads through the burning city to the boss, whose arrival begins.
TEST(Playthrough, TheLakeGivesTheBootsAndTheWayWest) {
  int status = 0;
  const std::vector<Frame> t =
      Play(kWalks + "Forest1_lake.txt", 5600, &status, "--skip-intro '" + kLevels + "Forest1.ckl'");
  ASSERT_EQ(status, 0);
  EXPECT_EQ(Sequence(t, [](const Frame& f) { return f.level; }),
            (std::vector<std::string>{"Forest1", "LevelBroken", "LevelBoss"}));

  size_t lake = 0;
  while (lake < t.size() && t[lake].scene < 0) ++lake;
  ASSERT_LT(lake, t.size());
  int top = 0;
  size_t i = lake;
  for (; i < t.size() && t[i].scene >= 0; ++i) {
    EXPECT_GE(t[i].scene, top);
    top = t[i].scene;
    EXPECT_EQ(t[i].boots, t[i].scene > 400) << "frame " << i;
    EXPECT_EQ(t[i].level, "Forest1");
  }
  EXPECT_EQ(top, 500);
  ASSERT_LT(i, t.size());
  EXPECT_EQ(t[i].hp, 5);
  for (; i < t.size(); ++i) EXPECT_TRUE(t[i].boots) << "frame " << i;
  EXPECT_GE(t.back().scene, 1) << "the boss's arrival runs";
}

TEST(Playthrough, ThreeDeadEyeBabiesEndTheGameAfterTheEnd) {
  CheckEnding({"short_ending.txt", false, false});
}

TEST(Playthrough, SparingTheEyeBabiesEarnsTheEpilogue) { CheckEnding({"epilogue.txt", true, false}); }

TEST(Playthrough, DeathsBeforeTheLakeAndAtTheBossRestartTheLevel) { CheckEnding({"deaths.txt", true, true}); }

// A 32-bit BMP as the screenshot key writes it, rows top first, RGB.
struct Picture {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
  const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

Picture ReadBmp(const std::string& path) {
  Picture p;
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (d.size() < 54) return p;
  auto u32 = [&](size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
  };
  const uint32_t offset = u32(10);
  const int w = static_cast<int>(u32(18)), h = static_cast<int>(u32(22));
  const int bytes = (d[28] | d[29] << 8) / 8;
  const int rows = std::abs(h);
  const size_t stride = (static_cast<size_t>(w) * bytes + 3) & ~size_t{3};
  if (bytes < 3 || d.size() < offset + stride * rows) return p;
  p.w = w;
  p.h = rows;
  p.rgb.resize(static_cast<size_t>(w) * rows * 3);
  for (int y = 0; y < rows; ++y) {
    const size_t row = offset + stride * static_cast<size_t>(h > 0 ? rows - 1 - y : y);
    for (int x = 0; x < w; ++x) {
      for (int c = 0; c < 3; ++c)
        p.rgb[(static_cast<size_t>(y) * w + x) * 3 + c] = d[row + x * bytes + 2 - c];
    }
  }
  return p;
}

// Pixels in the box (x0, y0)-(x1, y1) for which `is` holds.
template <typename Is>
int Count(const Picture& p, int x0, int y0, int x1, int y1, Is is) {
  int n = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) n += is(p.At(x, y));
  }
  return n;
}

// With real drawing: the opening's first picture as it fades in, and its first line typed in
// the window that the scene placed in the middle of the screen.
TEST(Playthrough, TheOpeningAsItLooks) {
  TempDir dir;
  const GameRun r =
      RunGameIn(dir.path(), "--headless --fast --seed 1 --frames 340 --input '" + kScripts +
                                "opening.txt' --screenshot 100:picture.bmp --screenshot 336:line.bmp");
  ASSERT_EQ(r.status, 0) << r.output;

  const Picture picture = ReadBmp(dir.path() + "/picture.bmp");
  ASSERT_EQ(picture.w, 640);
  auto lit = [](const unsigned char* c) { return c[0] + c[1] + c[2] > 60; };
  EXPECT_GT(Count(picture, 0, 0, 640, 480, lit), 640 * 480 / 2) << "a third of the way into its fade";
  auto sky = [](const unsigned char* c) { return c[2] > c[0] + 20 && c[2] > c[1]; };
  EXPECT_GT(Count(picture, 0, 0, 640, 120, sky), 640 * 120 / 2) << "a blue sky over the vineyard";

  const Picture line = ReadBmp(dir.path() + "/line.bmp");
  ASSERT_EQ(line.w, 640);
  auto white = [](const unsigned char* c) { return c[0] > 230 && c[1] > 230 && c[2] > 230; };
  // The window stands at 148, 177, 350 x 125; its text starts 20 in and 13 down.
  EXPECT_GT(Count(line, 165, 190, 478, 240, white), 200) << "the typed line";
  auto dim = [](const unsigned char* c) { return c[0] + c[1] + c[2] < 3 * 120; };
  EXPECT_GT(Count(line, 155, 245, 490, 285, dim), 335 * 40 * 9 / 10)
      << "the window's dark box under the text";
  auto bright = [](const unsigned char* c) { return c[0] + c[1] + c[2] > 3 * 150; };
  EXPECT_GT(Count(line, 0, 310, 640, 480, bright), 1000) << "the picture itself shows around the window";
}

// With real drawing: the boots risen out of the lake, gold over the water, the villager who
// brought the news on the shore behind him.
TEST(Playthrough, TheLakeAsItLooks) {
  TempDir dir;
  const GameRun r =
      RunGameIn(dir.path(), "--headless --fast --skip-intro --frames 2660 --input '" + kWalks +
                                "Forest1_lake.txt' --screenshot 2650:lake.bmp '" + kLevels + "Forest1.ckl'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Picture lake = ReadBmp(dir.path() + "/lake.bmp");
  ASSERT_EQ(lake.w, 640);
  auto gold = [](const unsigned char* c) { return c[0] > 150 && c[1] > 90 && c[2] < 90 && c[0] > c[1]; };
  EXPECT_GT(Count(lake, 480, 100, 640, 220, gold), 60) << "the boots above the lake";
  EXPECT_LT(Count(lake, 0, 0, 400, 480, gold), Count(lake, 480, 100, 640, 220, gold))
      << "and nowhere else much";
  auto water = [](const unsigned char* c) { return c[2] > c[0] + 30 && c[2] > 90; };
  EXPECT_GT(Count(lake, 410, 410, 640, 480, water), 230 * 70 / 2) << "the lake";
}

// With real drawing: the boss has dropped into its level (the arrival waits for its landing),
// then speaks from the window the scene opens over the street.
TEST(Playthrough, TheBossArrivalAsItLooks) {
  TempDir dir;
  const GameRun r = RunGameIn(dir.path(),
                              "--headless --fast --skip-intro --frames 362 --screenshot 292:landed.bmp "
                              "--screenshot 360:speaks.bmp '" +
                                  kLevels + "LevelBoss.ckl'");
  ASSERT_EQ(r.status, 0) << r.output;
  auto pale = [](const unsigned char* c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };
  auto white = [](const unsigned char* c) { return c[0] > 230 && c[1] > 230 && c[2] > 230; };

  const Picture landed = ReadBmp(dir.path() + "/landed.bmp");
  ASSERT_EQ(landed.w, 640);
  EXPECT_GT(Count(landed, 500, 40, 640, 240, pale), 140 * 200 / 3) << "the boss's tank on the right";
  EXPECT_LT(Count(landed, 0, 40, 400, 240, pale), 1000) << "and the street clear of it";
  EXPECT_LT(Count(landed, 130, 58, 470, 82, white), 100) << "no words yet";

  const Picture speaks = ReadBmp(dir.path() + "/speaks.bmp");
  ASSERT_EQ(speaks.w, 640);
  EXPECT_GT(Count(speaks, 130, 58, 470, 82, white), 300) << "its name typed at the top of the window";
  EXPECT_GT(Count(speaks, 500, 40, 640, 240, pale), 140 * 200 / 3) << "the boss still in view";
}

}  // namespace
