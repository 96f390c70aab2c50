// SPDX-License-Identifier: GPL-3.0-or-later
// The sounds and music in the built data folder: every file the game asks for is there,
// decodes, is audible, unclipped, centred, of a sensible length and level; loops have no seam;
// and rendering again gives the same bytes.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "SoundFiles.h"
#include "engine/DataPath.h"

namespace fs = std::filesystem;

namespace {

// Measures the built sound files against limits, loads them through SDL_mixer and runs the
// generator again to compare bytes. The tables of paths drive the fixture's tests, so a new sound
// is measured only once it is listed there. The fixture first moves the process next to the data
// folder, because those paths are relative. The last test takes its list from the manifest instead
// and starts the generator as separate processes.
constexpr int kRate = 44100;
// RMS of 1% of full scale.
constexpr double kQuietestRmsDb = -40;  // anything below is as good as silent
// About 0.966 of full scale.
constexpr double kHighestPeakDb = -0.3;
constexpr double kLargestOffset = 0.01;  // of full scale; more would thump on start and stop
// The loudest effect may peak at about 1.58 times the quietest.
constexpr double kEffectPeakSpreadDb = 4;
constexpr double kMaxSeamJump = 2;  // times the mean sample-to-sample step

struct Expected {
  const char* path;          // as the game spells it
  double shortest, longest;  // seconds
};

// Every sound the game opens, with the length its use allows.
const Expected kSounds[] = {
    {"data/Player/walk.wav", 0.02, 0.3},
    {"data/Player/land.wav", 0.05, 0.3},
    {"data/Player/hit.wav", 0.1, 0.4},
    {"data/Player/jump.wav", 0.1, 0.3},
    {"data/enemy/robot/crush.wav", 0.15, 0.4},
    {"data/enemy/robot/explode.wav", 0.4, 0.7},
    {"data/enemy/trap/tacksmash.wav", 0.2, 0.5},
    {"data/enemy/EyeBaby/die.wav", 0.15, 0.4},
    {"data/enemy/grapemasher/grapemash_jump.wav", 0.25, 0.5},
    {"data/enemy/grapemasher/grapemash_land.wav", 0.4, 0.8},
    {"data/blocks/block_push.wav", 0.3, 0.6},
    {"data/FX/tileExplosion.wav", 0.3, 0.6},
    {"data/hud/voice.wav", 0.030, 0.050},
    {"data/rain.wav", 5, 10},
};
const Expected kMusic[] = {
    {"data/music/bigfoot.ogg", 60, 150},
    {"data/music/res.ogg", 30, 120},
    {"data/music/title.ogg", 30, 120},
};
const char* const kLoops[] = {"data/rain.wav", "data/music/bigfoot.ogg", "data/music/res.ogg",
                              "data/music/title.ogg"};

class GeneratedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // This changes the directory of the whole process, and it has to happen before the first path
    // is looked up.
    ASSERT_EQ(chdir(fs::path(SOUND_DATA_DIR).parent_path().c_str()), 0);
    ClearDataPathCache();
  }
  static std::string Resolve(const char* path) {
    const std::string found = ResolveDataPath(path);
    // EXPECT, not ASSERT: gtest's ASSERT macros return without a value and so do not compile in a
    // function that returns a string.
    EXPECT_TRUE(fs::is_regular_file(found)) << path << " is missing";
    return found;
  }
  static Decoded Load(const char* path) {
    const std::string file = Resolve(path);
    return fs::path(file).extension() == ".ogg" ? DecodeOgg(file) : DecodeWav(file);
  }
};

TEST_F(GeneratedSounds, EveryFileDecodesAudibleUnclippedCentredAndSensiblyLong) {
  auto check = [](const Expected& e, int channels) {
    const Decoded d = Load(e.path);
    // ASSERT leaves only the lambda, so a file that does not decode skips its own measurements
    // while the files after it are still checked.
    ASSERT_EQ(d.channels, channels) << e.path << " does not decode as expected";
    EXPECT_EQ(d.rate, kRate) << e.path;
    EXPECT_GE(d.Seconds(), e.shortest) << e.path;
    EXPECT_LE(d.Seconds(), e.longest) << e.path;
    EXPECT_GT(d.RmsDb(), kQuietestRmsDb) << e.path << " is silent";
    EXPECT_LT(d.PeakDb(), kHighestPeakDb) << e.path;
    EXPECT_EQ(d.FullScaleSamples(), 0) << e.path << " clips";
    EXPECT_LT(std::fabs(d.Offset()), kLargestOffset) << e.path << " is off centre";
  };
  // Effects must be mono and music stereo.
  for (const Expected& e : kSounds) check(e, 1);
  for (const Expected& e : kMusic) check(e, 2);
}

TEST_F(GeneratedSounds, EffectPeaksAreLevelled) {
  // Sorted by peak, so the first entry is the quietest and the last the loudest. Effects with
  // equal peaks share one entry, which does not change the spread.
  std::map<double, std::string> peaks;
  for (const Expected& e : kSounds) peaks[Load(e.path).PeakDb()] = e.path;
  ASSERT_FALSE(peaks.empty());
  EXPECT_LE(peaks.rbegin()->first - peaks.begin()->first, kEffectPeakSpreadDb)
      << "quietest " << peaks.begin()->second << " at " << peaks.begin()->first << " dB, loudest "
      << peaks.rbegin()->second << " at " << peaks.rbegin()->first << " dB";
}

TEST_F(GeneratedSounds, LoopsEndWhereTheyStart) {
  for (const char* path : kLoops) {
    const Decoded d = Load(path);
    // Guards the seam measure against a nearly empty file.
    ASSERT_GT(d.samples.size(), 1000u) << path;
    EXPECT_LT(d.SeamJumpRatio(), kMaxSeamJump) << path;
  }
}

// Cutting a loop anywhere else must fail the seam measure, or it proves nothing.
TEST_F(GeneratedSounds, SeamMeasureSeesACut) {
  Decoded d = Load("data/music/bigfoot.ogg");
  ASSERT_EQ(d.channels, 2);
  // Dividing by 2 and multiplying again rounds down to an even count, so the cut falls between
  // stereo frames: a tenth of 75 is 7, which becomes 6.
  d.samples.resize(d.samples.size() / 10 / 2 * 2);  // stop in the fourth bar
  EXPECT_GT(d.SeamJumpRatio(), kMaxSeamJump);
}

TEST_F(GeneratedSounds, TheMixerLoadsEverything) {
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  Mix_Init(MIX_INIT_OGG);
  // The device must be open before anything is loaded, because Mix_LoadWAV converts each chunk to
  // the format of the open device.
  ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16LSB, 2, 2048), 0) << Mix_GetError();
  for (const Expected& e : kSounds) {
    Mix_Chunk* chunk = Mix_LoadWAV(Resolve(e.path).c_str());
    EXPECT_NE(chunk, nullptr) << e.path << ": " << Mix_GetError();
    if (chunk) Mix_FreeChunk(chunk);
  }
  for (const Expected& e : kMusic) {
    Mix_Music* music = Mix_LoadMUS(Resolve(e.path).c_str());
    EXPECT_NE(music, nullptr) << e.path << ": " << Mix_GetError();
    if (music) {
      // Starting playback goes a step further than loading. The music is halted before it is
      // freed.
      EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
      Mix_HaltMusic();
      Mix_FreeMusic(music);
    }
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_Quit();
}

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// that.
std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SoundGeneration, ASecondRunGivesTheSameBytes) {
  const std::vector<ManifestEntry> entries = ReadManifest();
  // The manifest must list at least as many files as the tables above. Only the number is
  // compared, not the names.
  ASSERT_GE(entries.size(), std::size(kSounds) + std::size(kMusic));
  // The process id keeps test runs that overlap out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("soundgen_again_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Only the file name is kept, so output names must differ even between data folders; otherwise
  // two workers would write the same file.
  auto againOf = [&](const ManifestEntry& e) { return dir / fs::path(e.output).filename(); };
  auto commandOf = [&](const ManifestEntry& e) {
    // The quotes keep a path with blanks together as one argument.
    return std::string(SOUNDGEN_EXE) + " '" + e.source + "' '" + againOf(e).string() + "'";
  };

  // Every file is made again, several at a time: one after another this is the slowest test.
  std::vector<int> status(entries.size(), -1);
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  // hardware_concurrency may return 0 when the count is unknown; two workers run even then.
  const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&] {
      // The atomic increment hands each index to exactly one worker. Each status element therefore
      // has a single writer, and the vector needs no lock as it is not resized meanwhile.
      for (size_t i; (i = next++) < entries.size();) status[i] = std::system(commandOf(entries[i]).c_str());
    });
  }
  // All workers must be done before status and the new files are read.
  for (std::thread& w : workers) w.join();

  for (size_t i = 0; i < entries.size(); ++i) {
    const ManifestEntry& e = entries[i];
    const fs::path again = againOf(e);
    ASSERT_EQ(status[i], 0) << commandOf(e);
    const std::string first = Bytes(e.output);
    // Without this, two unreadable files would compare as equal and pass.
    EXPECT_FALSE(first.empty()) << e.output;
    // Compared inside EXPECT_TRUE so that a mismatch prints the path and not the contents of both
    // files.
    EXPECT_TRUE(first == Bytes(again)) << e.output << " differs between two runs";
  }
  fs::remove_all(dir);
}

}  // namespace
