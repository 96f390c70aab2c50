// SPDX-License-Identifier: GPL-3.0-or-later
// Sound effects and music on the real mixer, with SDL's dummy driver (and the disk driver
// where the mixed output itself is checked). The samples are written by the tests.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/GMusic.h"
#include "audio/GSound.h"
#include "engine/DataPath.h"
#include "engine/Notice.h"
#include "support/TestSupport.h"

namespace {

constexpr int kRate = 44100;
constexpr int16_t kAmplitude = 8000;

void Put16(std::string& s, uint16_t v) {
  s += static_cast<char>(v & 0xff);
  s += static_cast<char>(v >> 8);
}

void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xffff);
  Put16(s, v >> 16);
}

// A stereo 16-bit square wave in the output's own format, so the mixer converts nothing.
std::string SquareWav(int milliseconds) {
  const uint32_t frames = kRate * milliseconds / 1000;
  const uint32_t bytes = frames * 4;
  std::string w = "RIFF";
  Put32(w, 36 + bytes);
  w += "WAVEfmt ";
  Put32(w, 16);
  Put16(w, 1);  // PCM
  Put16(w, 2);
  Put32(w, kRate);
  Put32(w, kRate * 4);
  Put16(w, 4);
  Put16(w, 16);
  w += "data";
  Put32(w, bytes);
  for (uint32_t i = 0; i < frames; ++i) {
    int16_t v = (i / 50) % 2 ? kAmplitude : static_cast<int16_t>(-kAmplitude);
    Put16(w, static_cast<uint16_t>(v));
    Put16(w, static_cast<uint16_t>(v));
  }
  return w;
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The audio switches are global; every test starts from the game's start values.
class AudioSwitches {
 public:
  AudioSwitches() { Reset(); }
  ~AudioSwitches() { Reset(); }

 private:
  static void Reset() {
    GSound::SoundOn = 1;
    GMusic::musicOn = 1;
    GSound::master_volume = 50;
  }
};

// Waits (briefly) until the music has played past the given position, in seconds.
double WaitForMusicPast(Mix_Music* m, double seconds) {
  for (int i = 0; i < 200 && Mix_GetMusicPosition(m) < seconds; ++i) SDL_Delay(5);
  return Mix_GetMusicPosition(m);
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearNoticeLog();
    ASSERT_TRUE(headless.ok());
    ASSERT_TRUE(engine()->audioOpen);
    longWav = dir.Write("data/sfx/long.wav", SquareWav(2000));
    shortWav = dir.Write("data/sfx/short.wav", SquareWav(40));
  }

  GameEngine* engine() { return headless.engine(); }

  AudioSwitches switches;
  ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};  // never the machine's own sound card
  TempDir dir;
  HeadlessEngine headless{true};
  std::string longWav, shortWav;
};

TEST_F(AudioTest, PlayTwiceOverlapsAndStopHaltsOnlyTheNewest) {
  GSound s(longWav.c_str());
  ASSERT_NE(s.sound, nullptr);
  s.Play();
  int first = s.playChannel;
  s.Play();
  int second = s.playChannel;
  ASSERT_NE(first, -1);
  ASSERT_NE(second, -1);
  EXPECT_NE(first, second);
  EXPECT_EQ(Mix_Playing(-1), 2);
  EXPECT_TRUE(s.isPlaying());

  s.Stop();
  EXPECT_FALSE(Mix_Playing(second));
  EXPECT_TRUE(Mix_Playing(first));
  EXPECT_FALSE(s.isPlaying());
  // The older instance is out of reach.
  s.Stop();
  EXPECT_TRUE(Mix_Playing(first));

  // PlayIfNot sees only the newest instance, which has stopped.
  s.PlayIfNot();
  EXPECT_EQ(Mix_Playing(-1), 2);
  s.PlayIfNot();
  EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(AudioTest, IsPlayingFollowsTheSampleNotJustTheChannel) {
  GSound a(longWav.c_str());
  GSound b(longWav.c_str());
  a.Play();
  int channel = a.playChannel;
  ASSERT_NE(channel, -1);
  Mix_HaltChannel(channel);
  b.Play();  // the first free channel: the one a had
  ASSERT_EQ(b.playChannel, channel);

  EXPECT_TRUE(Mix_Playing(channel));
  EXPECT_FALSE(a.isPlaying());
  EXPECT_TRUE(b.isPlaying());
  a.Stop();  // must not cut b off
  EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioTest, LoopTwiceIsOneInstanceThatKeepsRepeating) {
  GSound s(shortWav.c_str());
  s.Loop();
  int channel = s.playChannel;
  ASSERT_NE(channel, -1);
  s.Loop();
  s.PlayIfNot();
  EXPECT_EQ(s.playChannel, channel);
  EXPECT_EQ(Mix_Playing(-1), 1);

  SDL_Delay(150);  // several lengths of the sample
  EXPECT_TRUE(s.isPlaying());
  s.Stop();
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(AudioTest, ShortSoundEndsByItself) {
  GSound s(shortWav.c_str());
  s.Play();
  ASSERT_TRUE(s.isPlaying());
  for (int i = 0; i < 100 && s.isPlaying(); ++i) SDL_Delay(10);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, SoundOffIsSilentButStopStillHalts) {
  GSound earlier(longWav.c_str());
  GSound later(longWav.c_str());
  earlier.Loop();
  ASSERT_TRUE(earlier.isPlaying());

  GSound::SoundOn = 0;
  later.Play();
  later.PlayIfNot();
  later.Loop();
  EXPECT_EQ(later.playChannel, -1);
  EXPECT_EQ(Mix_Playing(-1), 1);

  earlier.Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, NoFreeChannelLeavesTheSoundUnheard) {
  GSound s(longWav.c_str());
  const int channels = Mix_AllocateChannels(-1);
  for (int i = 0; i < channels; ++i) s.Play();
  ASSERT_EQ(Mix_Playing(-1), channels);
  s.Play();
  EXPECT_EQ(s.playChannel, -1);
  EXPECT_FALSE(s.isPlaying());
  s.Stop();
  EXPECT_EQ(Mix_Playing(-1), channels);
}

TEST_F(AudioTest, MasterVolumeIsWrittenAtLoadAndAtEveryStart) {
  GSound::master_volume = 40;
  GSound s(longWav.c_str());
  EXPECT_EQ(Mix_VolumeChunk(s.sound, -1), 40);

  GSound::master_volume = 90;
  EXPECT_EQ(Mix_VolumeChunk(s.sound, -1), 40);
  s.Play();
  EXPECT_EQ(Mix_VolumeChunk(s.sound, -1), 90);
  GSound::master_volume = 70;
  s.Stop();
  s.Loop();
  EXPECT_EQ(Mix_VolumeChunk(s.sound, -1), 70);

  GMusic m(longWav.c_str());
  GSound::master_volume = 33;
  engine()->MusicLoop(&m);
  EXPECT_EQ(Mix_VolumeMusic(-1), 33);
  GSound::master_volume = 100;
  engine()->MusicLoop(&m);  // goes on: nothing new started
  EXPECT_EQ(Mix_VolumeMusic(-1), 33);
  engine()->MusicPlay(&m, 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 100);
}

TEST_F(AudioTest, MusicLoopGoesOnAndRestartsOnlyAfterStop) {
  // The mixer reads WAV files as music too.
  GMusic m(longWav.c_str());
  ASSERT_NE(m.data, nullptr);
  EXPECT_EQ(m.filename, longWav);

  engine()->MusicLoop(&m);
  EXPECT_EQ(engine()->music, &m);
  EXPECT_TRUE(engine()->IsMusicPlaying());
  double before = WaitForMusicPast(m.data, 0.1);
  ASSERT_GE(before, 0.1);

  engine()->MusicLoop(&m);
  EXPECT_GE(Mix_GetMusicPosition(m.data), before);
  EXPECT_TRUE(Mix_PlayingMusic());

  engine()->MusicStop();
  EXPECT_EQ(engine()->music, nullptr);
  EXPECT_FALSE(engine()->IsMusicPlaying());
  EXPECT_FALSE(Mix_PlayingMusic());
  engine()->MusicStop();  // nothing to stop

  engine()->MusicLoop(&m);
  EXPECT_LT(Mix_GetMusicPosition(m.data), before);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(engine()->music, &m);
}

TEST_F(AudioTest, MusicSwitchAndMusicOff) {
  GMusic a(longWav.c_str());
  GMusic b(longWav.c_str());
  engine()->MusicLoop(&a);
  engine()->MusicLoop(&b);  // replaces a
  EXPECT_EQ(engine()->music, &b);
  EXPECT_TRUE(Mix_PlayingMusic());

  GMusic::musicOn = 0;
  engine()->MusicLoop(&a);
  EXPECT_EQ(engine()->music, &b);
  engine()->MusicStop();
  engine()->MusicLoop(&a);
  EXPECT_EQ(engine()->music, nullptr);
  EXPECT_FALSE(Mix_PlayingMusic());

  // MusicPlay does not ask musicOn.
  engine()->MusicPlay(&a, -1);
  EXPECT_EQ(engine()->music, &a);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_TRUE(engine()->IsMusicPlaying());
}

TEST_F(AudioTest, MusicPlayedOnceEndsButStaysTheEnginesMusic) {
  GMusic m(shortWav.c_str());
  engine()->MusicPlay(&m, 1);
  ASSERT_TRUE(Mix_PlayingMusic());
  for (int i = 0; i < 100 && Mix_PlayingMusic(); ++i) SDL_Delay(10);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(engine()->IsMusicPlaying());  // the engine's record, not the mixer's state
}

TEST_F(AudioTest, MissingOrBrokenFilesAreSilentAndSafe) {
  std::string broken = dir.Write("data/sfx/broken.wav", "RIFF\x10\0\0\0WAVEfmt garbage");
  std::string missing = dir.path() + "/data/sfx/none.wav";

  GMusic good(longWav.c_str());
  engine()->MusicLoop(&good);
  ASSERT_TRUE(Mix_PlayingMusic());

  for (const std::string& path : {broken, missing}) {
    SCOPED_TRACE(path);
    GSound s(path.c_str());
    EXPECT_EQ(s.sound, nullptr);
    s.Play();
    s.PlayIfNot();
    s.Loop();
    EXPECT_EQ(s.playChannel, -1);
    EXPECT_FALSE(s.isPlaying());
    s.Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);

    GMusic m(path.c_str());
    EXPECT_EQ(m.data, nullptr);
    engine()->MusicLoop(&m);  // recorded, and what played before falls silent
    EXPECT_EQ(engine()->music, &m);
    EXPECT_FALSE(Mix_PlayingMusic());
    engine()->MusicPlay(&m, 1);
    engine()->MusicStop();
    EXPECT_EQ(engine()->music, nullptr);
    engine()->MusicLoop(&good);
    EXPECT_TRUE(Mix_PlayingMusic());
  }
  const std::vector<std::string>& log = NoticeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "Could not load sound \"" + missing + "\""), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "Could not load music \"" + broken + "\""), log.end());
}

TEST_F(AudioTest, FileFoundUnderOtherLetterCase) {
  // Paths are loose only inside the game's own data folder, which is relative.
  std::string oldDir = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  ClearDataPathCache();
  GSound s("data/SFX/Long.WAV");
  GMusic m("data/SFX/Long.WAV");
  std::filesystem::current_path(oldDir);
  EXPECT_NE(s.sound, nullptr);
  EXPECT_NE(m.data, nullptr);
}

// No sound device at all: one notice, then every sound and music call is a silent no-op.
TEST(AudioWithoutDevice, MixerThatCannotOpenIsReportedAndSilent) {
  AudioSwitches switches;
  ClearNoticeLog();
  TempDir dir;
  std::string wav = dir.Write("data/a.wav", SquareWav(100));
  {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    HeadlessEngine headless(true);
    ASSERT_TRUE(headless.ok());
    GameEngine* e = headless.engine();
    EXPECT_FALSE(e->audioOpen);
    const std::vector<std::string>& log = NoticeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "Could Not Open SDL_Mixer!"), log.end());

    GSound s(wav.c_str());
    s.Play();
    s.Loop();
    EXPECT_EQ(s.playChannel, -1);
    EXPECT_FALSE(s.isPlaying());
    s.Stop();
    GMusic m(wav.c_str());
    e->MusicLoop(&m);
    EXPECT_TRUE(e->IsMusicPlaying());
    e->MusicStop();
    EXPECT_FALSE(e->IsMusicPlaying());
    e->CloseAudio();  // again in ShutDown: harmless
  }
}

// The game keeps its sounds for the whole run, so they may be freed after the mixer closed.
TEST(AudioLifetime, SoundsAndMusicOutliveTheMixer) {
  AudioSwitches switches;
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  TempDir dir;
  std::string wav = dir.Write("data/a.wav", SquareWav(500));
  std::unique_ptr<GSound> s;
  std::unique_ptr<GMusic> m;
  {
    HeadlessEngine headless(true);
    ASSERT_TRUE(headless.engine()->audioOpen);
    s = std::make_unique<GSound>(wav.c_str());
    m = std::make_unique<GMusic>(wav.c_str());
    s->Loop();
    headless.engine()->MusicLoop(m.get());
    ASSERT_TRUE(s->isPlaying());
  }
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  s->Stop();
  s.reset();
  m.reset();
}

// Quitting waits for the device to close, which takes the buffer under way and two more.
TEST(AudioLifetime, TheDummyDeviceClosesWellWithinAFrame) {
  AudioSwitches switches;
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  TempDir dir;
  std::string wav = dir.Write("data/a.wav", SquareWav(2000));
  // The best of a few, so that a busy machine's slow wake-up does not count.
  double bestMs = 1e9;
  for (int i = 0; i < 3; ++i) {
    HeadlessEngine headless(true);
    ASSERT_TRUE(headless.engine()->audioOpen);
    GSound s(wav.c_str());
    s.Play();
    SDL_Delay(20);
    const auto start = std::chrono::steady_clock::now();
    headless.engine()->CloseAudio();
    bestMs = std::min(
        bestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  EXPECT_LT(bestMs, 16.0);
}

std::vector<int16_t> ReadSamples(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                      (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

// Runs an engine on SDL's disk driver, plays the sound once and returns what reached the output.
std::vector<int16_t> MixedOutput(const std::string& wav, const std::string& out) {
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out);
  {
    HeadlessEngine headless(true);
    EXPECT_TRUE(headless.engine()->audioOpen);
    GSound s(wav.c_str());
    s.Play();
    // Once the channel is done, every sample of it has been mixed; the disk driver
    // writes a buffer every 10 ms.
    for (int i = 0; i < 200 && s.isPlaying(); ++i) SDL_Delay(10);
    SDL_Delay(100);
  }
  return ReadSamples(out);
}

TEST(AudioOutput, PlayedSoundReachesTheOutputAtTheMasterVolume) {
  AudioSwitches switches;
  TempDir dir;
  std::string wav = dir.Write("data/loud.wav", SquareWav(100));

  std::vector<int16_t> heard = MixedOutput(wav, dir.path() + "/on.raw");
  ASSERT_FALSE(heard.empty());
  int peak = 0;
  for (int16_t v : heard) peak = std::max(peak, std::abs(static_cast<int>(v)));
  // The sample's volume is master_volume (50) out of 128.
  EXPECT_NEAR(peak, kAmplitude * 50 / 128, 2);

  GSound::SoundOn = 0;
  std::vector<int16_t> silent = MixedOutput(wav, dir.path() + "/off.raw");
  ASSERT_FALSE(silent.empty());
  for (int16_t v : silent) ASSERT_EQ(v, 0);
}

}  // namespace
