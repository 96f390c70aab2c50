// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/MainLoop.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <thread>

#include "audio/AudioCapture.h"
#include "cutscenes/Cutscene.h"
#include "engine/Controls.h"
#include "engine/DataPath.h"
#include "engine/DesktopKeys.h"
#include "engine/FrameLimiter.h"
#include "engine/GameEngine.h"
#include "engine/KeyInput.h"
#include "engine/KeyScript.h"
#include "engine/Notice.h"
#include "engine/Options.h"
#include "engine/OutputFile.h"
#include "engine/Pause.h"
#include "engine/Screenshot.h"
#include "engine/Settings.h"
#include "engine/SoundControl.h"
#include "engine/StopSignal.h"
#include "engine/Trace.h"
#include "engine/TraceFile.h"
#include "game/GameFlow.h"
#include "game/Input.h"
#include "game/OptionsScreen.h"
#include "game/PauseMenu.h"
#include "game/ScreenSigns.h"
#include "graphics/Quad.h"
#include "graphics/RenderBackend.h"
#include "platform/Browser.h"
#include "platform/GameFolder.h"
#include "platform/Platform.h"

namespace {

GameEngine gEngineObject;

struct Run {
  Options opts;
  KeyInput input;
  KeyRecorder recorder;
  OutputFile record;
  TraceFile trace;
  OutputFile audioOut;
  // A scripted output that could not be written fails the run.
  bool outputFailed = false;
  long long frame = 0;

  std::string startFolder;     // where the player started the game
  std::string picturesFolder;  // found at the first screenshot
  DesktopKeys desktopKeys;
  Pause pause;
  SoundControl sound;
  // The settings file's values (none headless) and this run's, after the options; live
  // follows what the player changes.
  std::string settingsPath;
  Settings fileSettings;
  Settings startSettings;
  Settings live;
  ScreenSigns signs;
  PauseMenu pauseMenu;
  OptionsScreen options;
  bool inOptions = false;
  bool windowWasActive = true;
  FrameSchedule browserFrames;
};

// The run whose window shows the notices.
ScreenSigns* gSigns = nullptr;

void ShowNoticeInWindow(const std::string& text, NoticeKind kind) {
  // What the player just did gets a sign of its own.
  if (gSigns && kind != NoticeKind::Status) gSigns->AddNotice(text);
}

// For as long as the run lasts.
struct NoticesInWindow {
  explicit NoticesInWindow(ScreenSigns* signs) {
    gSigns = signs;
    SetNoticeShower(ShowNoticeInWindow);
  }
  ~NoticesInWindow() {
    SetNoticeShower(nullptr);
    gSigns = nullptr;
  }
};

// A command-line mistake: what is wrong and the usage line, not the whole help.
int UsageError(const std::string& message) {
  // The message may hold a line of the input file.
  std::fprintf(stderr, "bogrin: %s\n%sbogrin --help lists the options.\n", EscapeNoticeText(message).c_str(),
               UsageLine());
  return 2;
}

// A level file named on the command line must be there to start on: reported, not
// replaced by the first level.
std::string LevelFileProblem(const std::string& path) {
  const std::string resolved = ResolveDataPath(path);
  std::string problem = FileProblem(resolved);
  if (problem.empty() && !std::ifstream(resolved, std::ios::binary)) problem = std::strerror(errno);
  return problem;
}

void OutputFailed(Run& run, const std::string& what, const std::string& why) {
  ShowNotice("The " + what + " could not be written: " + why + ".");
  run.outputFailed = true;
}

void RecordKeys(Run& run, GameEngine* engine) {
  if (!run.record.open()) return;
  const std::string lines = run.recorder.Frame(run.frame, engine->keys);
  if (lines.empty() || run.record.Write(lines)) return;
  const std::string why = run.record.error();
  run.record.Abandon();
  ShowNotice("The record \"" + run.record.path() + "\" could not be written any more (" + why +
             ") and stops here.");
  run.outputFailed = true;
}

void TakeScriptedScreenshots(Run& run) {
  for (const auto& [shotFrame, file] : run.opts.screenshots) {
    std::string why;
    if (shotFrame == run.frame && !GameEngine::ScreenShot(file.c_str(), &why)) {
      OutputFailed(run, "screenshot \"" + file + "\"", why);
    }
  }
}

// After the run: what was asked for and never came, and the files that end now.
void FinishScriptedOutputs(Run& run) {
  for (const auto& [shotFrame, file] : run.opts.screenshots) {
    if (shotFrame < run.frame) continue;
    OutputFailed(run, "screenshot \"" + file + "\"",
                 FormatText("the run ended after %lld frames, before frame %lld", run.frame, shotFrame));
  }
  std::string why;
  if (run.record.open() && !run.record.Commit(&why))
    OutputFailed(run, "record \"" + run.record.path() + "\"", why);
  if (run.audioOut.open() && !run.audioOut.Commit(&why)) {
    OutputFailed(run, "sound file \"" + run.audioOut.path() + "\"", why);
  }
  run.trace.Close();
  if (run.trace.failed()) run.outputFailed = true;
}

// A fast run waits for its driver; one in real time gives it no more than a frame.
void ApplyScriptedKeys(Run& run, GameEngine* engine) {
  const int waitMs = run.opts.fast ? KeyInput::kWaitForever : static_cast<int>(1000 / kFrameLimit);
  for (const KeyEvent& e : run.input.EventsFor(run.frame, waitMs)) {
    engine->keys[e.vk] = e.down;
    if (e.vk == 27 && e.down) engine->RequestQuit();
  }
}

void WriteTrace(Run& run, GameEngine* engine) {
  if (!run.trace.open()) return;
  JsonLine line;
  line.Add("frame", run.frame);
  if (run.pause.on()) line.Add("paused", true);
  if (run.input.late()) line.Add("lateKeys", run.input.late());
  AddGameTraceFields(engine, line);
  run.trace.WriteLine(line.Text());
}

// While a scene seen before plays, the pad's Start skips it instead.
bool PauseHeld() { return HKActivatePause() && !(Cutscene::MaySkip() && HKActivateSkipScene()); }

void ToggleFullscreen(GameEngine* engine) {
  platform::SetFullscreen(!platform::IsFullscreen());
  engine->UpdateViewport();
}

void ServeWindowAndSound(Run& run, GameEngine* engine, const DesktopActions& actions) {
  if (actions.toggleFullscreen) ToggleFullscreen(engine);
  if (actions.toggleMute) run.sound.ToggleMute();
  if (actions.volumeSteps) run.sound.Step(actions.volumeSteps);
  if (actions.toggleMute || actions.volumeSteps) run.signs.ShowVolume(run.sound.volume(), run.sound.mute());
  run.live.fullscreen = platform::IsFullscreen();
  run.live.volume = run.sound.volume();
  run.live.mute = run.sound.mute();
}

void TakeScreenshot(Run& run, GameEngine* engine) {
  if (run.picturesFolder.empty()) run.picturesFolder = PicturesFolder(run.startFolder);
  std::string saved;
  const bool ok = SaveScreenshot(engine, run.picturesFolder, &saved);
  run.signs.ShowText(ok ? "Saved " + std::filesystem::path(saved).filename().string()
                        : "Screenshot not saved");
}

// A window that loses the focus or is minimised pauses the game; headless runs have none.
bool WindowLeft(Run& run, GameEngine* engine) {
  const bool left = run.windowWasActive && !engine->windowactive && !run.opts.headless;
  run.windowWasActive = engine->windowactive;
  return left;
}

void ApplyGameSettings(Run& run, GameEngine* engine);

// What the options screen changed, into the window, the sound and the game.
void ApplyChangedSettings(Run& run, GameEngine* engine, const Settings& before) {
  if (run.live.fullscreen != before.fullscreen) {
    platform::SetFullscreen(run.live.fullscreen);
    engine->UpdateViewport();
  }
  if (run.live.scale != before.scale) {
    run.live.scale = platform::SetWindowScale(run.live.scale, kScreenW, kScreenH);
    engine->UpdateViewport();
  }
  ApplyGameSettings(run, engine);
}

// A paused frame's keys: the pause menu's, or the options' under it.
void ServePauseMenu(Run& run, GameEngine* engine) {
  if (run.inOptions) {
    const Settings before = run.live;
    const bool stay = run.options.Update(engine, &run.live);
    if (!(run.live == before)) ApplyChangedSettings(run, engine, before);
    if (!stay) {
      run.inOptions = false;
      run.pauseMenu.Open();
    }
    return;
  }
  switch (run.pauseMenu.Update()) {
    case PauseMenu::kResume: run.pause.Stop(engine); break;
    case PauseMenu::kRestart:
      RequestLevelRestart();
      run.pause.Stop(engine);
      break;
    case PauseMenu::kOptions:
      run.options.Open();
      run.inOptions = true;
      break;
    case PauseMenu::kQuit: engine->RequestQuit(); break;
    default: break;
  }
}

void DrawPauseMenus(Run& run, GameEngine* engine) {
  if (run.inOptions) {
    run.options.Draw(engine, run.live);
  } else {
    run.pauseMenu.Draw(engine);
  }
}

// The game's own frame, in the engine's fixed order.
void GameFrame(Run& run, GameEngine* engine) {
  HandleKeys(engine);
  GameLoop(engine);
  WriteTrace(run, engine);
  engine->ShakeUpd();
  engine->gfx->SetProjection(engine->w, engine->h);
  GameDraw(engine);
}

// One frame. Paused, the game's state and picture stand still while the frames (and the
// scripted keys, which may go on) count on.
void Frame(Run& run, GameEngine* engine) {
  ApplyScriptedKeys(run, engine);
  // A stop that came while the driver was awaited: this frame was never allowed.
  if (StopSignal() != 0) return;
  RecordKeys(run, engine);
  platform::UpdateJoystick();
  DesktopActions actions = run.desktopKeys.Read(engine->keys, PauseHeld());
  ServeWindowAndSound(run, engine, actions);
  const bool pauseAfterThisFrame = (actions.togglePause || WindowLeft(run, engine)) && !run.pause.on();
  if (actions.togglePause && run.pause.on()) {
    run.pause.Stop(engine);
  } else if (run.pause.on()) {
    ServePauseMenu(run, engine);
  }

  engine->gfx->Clear();
  engine->fps =
      engine->bfps == engine->efps ? 0.0f : 1000.0f / static_cast<float>(engine->bfps - engine->efps);
  engine->efps = engine->bfps;
  if (run.pause.on()) {
    WriteTrace(run, engine);
    run.pause.Draw(engine);
    DrawPauseMenus(run, engine);
  } else {
    GameFrame(run, engine);
  }
  bool shot = actions.screenshot || pauseAfterThisFrame;
  for (const auto& [shotFrame, file] : run.opts.screenshots) shot = shot || shotFrame == run.frame;
  // A frame that is read is drawn, even when it shows nothing new. The signs are the
  // window's, not the game's: a frame that is read goes without them.
  if (shot) engine->gfx->Redraw();
  run.signs.Tick();
  if (!shot && !run.opts.headless) run.signs.Draw(engine);
  const bool drawn = engine->gfx->EndFrame();
  TakeScriptedScreenshots(run);
  if (actions.screenshot) TakeScreenshot(run, engine);
  // Held from the picture just drawn.
  if (pauseAfterThisFrame) {
    run.pause.Start(engine);
    run.pauseMenu.Open();
    run.inOptions = false;
  }
  if (drawn) platform::SwapWindow();

  AudioCapture::Frame();
  ++run.frame;
  if (run.opts.frames >= 0 && run.frame >= run.opts.frames) engine->RequestQuit();
}

// The settings file, read only by runs a player sees, or the one the command line names.
bool LoadRunSettings(Run& run, std::string* error) {
  if (!run.opts.settingsFile.empty()) {
    std::error_code ec;
    if (!std::filesystem::exists(run.opts.settingsFile, ec)) {
      *error = "cannot read the settings file \"" + run.opts.settingsFile + "\"";
      return false;
    }
    run.fileSettings = LoadSettings(run.opts.settingsFile);
  } else if (!run.opts.headless) {
    run.settingsPath = SettingsPath();
    run.fileSettings = LoadSettings(run.settingsPath);
  }
  run.startSettings = WithOptions(run.fileSettings, run.opts);
  run.live = run.startSettings;
  return true;
}

// What the game reads of the settings besides the window and the volume.
void ApplyGameSettings(Run& run, GameEngine* engine) {
  SetBindings(run.live.bindings);
  Cutscene::textSpeed = run.live.textSpeed;
  engine->mode.noShake = !run.live.shake;
  run.sound.SetShares(run.live.musicVolume, run.live.effectsVolume);
}

void ApplyStartSettings(Run& run, GameEngine* engine) {
  // A browser lets a page go full screen only when the player asks.
  if (run.startSettings.fullscreen && !platform::kRunsInBrowser) {
    platform::SetFullscreen(true);
    engine->UpdateViewport();
  }
  run.sound.Set(run.startSettings.volume, run.startSettings.mute);
  ApplyGameSettings(run, engine);
}

void KeepRunSettings(Run& run) {
  if (run.opts.headless || !run.opts.settingsFile.empty()) return;
  Settings end = run.live;
  end.fullscreen = platform::kRunsInBrowser ? run.startSettings.fullscreen : platform::IsFullscreen();
  Settings keep = SettingsToKeep(run.fileSettings, run.startSettings, end);
  if (keep == run.fileSettings) return;
  std::string error;
  if (!SaveSettings(run.settingsPath, keep, &error)) {
    ShowNotice("The settings are not kept: " + error + ".");
    return;
  }
  // Kept again later (in a browser), only what changes from here counts.
  run.fileSettings = keep;
  run.startSettings = end;
  platform::StoreSettings();
}

// Between frames the loop sleeps instead of spinning on the clock.
void WaitForNextFrame(const GameEngine* engine, uint32_t now) {
  uint32_t ms = MsUntilFrameDue(now, engine->efps);
  if (ms >= 2) {
    platform::Sleep(static_cast<int>(ms - 1));
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

enum class Turn { Frame, Wait, End };

// Events first; then whether a frame is due.
Turn NextTurn(Run& run, GameEngine* engine) {
  platform::PumpResult events = platform::PumpEvents(engine->keys, &engine->windowactive);
  if (events.resized) engine->UpdateViewport();
  if (events.exposed) engine->gfx->Redraw();
  if (events.quit || StopSignal() != 0) return Turn::End;

  engine->framelimit = kFrameLimit;
  engine->bfps = platform::Ticks();
  if (run.opts.fast) return Turn::Frame;
  const bool due =
      platform::kRunsInBrowser ? run.browserFrames.Take(engine->bfps) : FrameDue(engine->bfps, engine->efps);
  return due ? Turn::Frame : Turn::Wait;
}

void MainLoop(Run& run, GameEngine* engine) {
  for (;;) {
    switch (NextTurn(run, engine)) {
      case Turn::End: return;
      case Turn::Wait: WaitForNextFrame(engine, engine->bfps); break;
      case Turn::Frame: Frame(run, engine); break;
    }
  }
}

// The browser calls once per animation frame, which runs at most one frame of the game. A
// page is closed rather than quit, so the settings are kept as they change.
bool BrowserTurn(Run& run, GameEngine* engine) {
  const Turn turn = NextTurn(run, engine);
  if (turn == Turn::Frame) {
    Frame(run, engine);
    KeepRunSettings(run);
  }
  return turn != Turn::End;
}

int EndRun(Run& run, GameEngine* engine) {
  std::string error;
  if (!AudioCapture::Stop(&error)) {
    run.audioOut.Abandon();
    OutputFailed(run, "sound file \"" + run.opts.audioOut + "\"", error);
  }
  KeepRunSettings(run);
  GameEnd(engine);
  engine->ShutDown();

  FinishScriptedOutputs(run);
  ReportNoticesLeftOut();
  if (StopSignal() != 0) return 128 + StopSignal();
  // A required picture that failed ended the run: a failed start, not a quit.
  return ImageLoadFailed() || run.outputFailed ? 1 : 0;
}

std::string NoDataFolderText() {
  std::string where;
  std::vector<std::string> folders;
  for (const std::string& f : platform::GameFolderCandidates()) {
    if (std::find(folders.begin(), folders.end(), f) == folders.end()) folders.push_back(f);
  }
  for (size_t i = 0; i < folders.size(); ++i) {
    if (i > 0) where += i + 1 == folders.size() ? " and " : ", ";
    where += "\"" + folders[i] + "\"";
  }
  return "No data folder: looked for \"data\" in " + where +
         ". Build the game's data, or start the game from the folder that holds it.";
}

}  // namespace

int BogrinMain(int argc, char** argv) {
  IgnoreOutputSignals();
  if (platform::kRunsInBrowser) platform::StartInBrowser();
  // In a browser the run outlives this function.
  auto ownRun = std::make_unique<Run>();
  Run& run = *ownRun;
  auto notices = std::make_unique<NoticesInWindow>(&run.signs);
  std::string error;
  switch (ParseOptions(argc, argv, &run.opts, &error)) {
    case ParseStatus::Help: std::fputs(UsageText().c_str(), stdout); return 0;
    case ParseStatus::Version: std::printf("bogrin %s\n", VersionText()); return 0;
    case ParseStatus::Error: return UsageError(error);
    case ParseStatus::Run: break;
  }
  const Options& opts = run.opts;

  if (!opts.inputFile.empty() && !run.input.Open(opts.inputFile, &error)) return UsageError(error);
  if (!opts.recordFile.empty() && !run.record.OpenStreaming(opts.recordFile, &error)) {
    return OutputFailed(run, "record \"" + opts.recordFile + "\"", error), 1;
  }
  run.trace.SetWaitForReader(opts.fast);
  if (!opts.traceFile.empty() && !run.trace.Open(opts.traceFile, &error)) {
    return OutputFailed(run, "trace \"" + opts.traceFile + "\"", error), 1;
  }

  // Output files named on the command line are relative to where the user is, not to the
  // game folder the run may move to.
  for (auto& shot : run.opts.screenshots) shot.second = std::filesystem::absolute(shot.second).string();
  if (!opts.audioOut.empty()) run.opts.audioOut = std::filesystem::absolute(opts.audioOut).string();
  if (!opts.settingsFile.empty())
    run.opts.settingsFile = std::filesystem::absolute(opts.settingsFile).string();
  const std::string levelAsGiven = opts.levelPath;
  run.opts.levelPath = PathFromStartFolder(opts.levelPath);
  std::error_code cwdError;
  run.startFolder = std::filesystem::current_path(cwdError).string();
  platform::ChangeToGameFolderIfNeeded();
  if (!opts.audioOut.empty() && !run.audioOut.Open(opts.audioOut, &error)) {
    return OutputFailed(run, "sound file \"" + opts.audioOut + "\"", error), 1;
  }
  // SDL's dummy sound needs a thread, which a browser has not; it plays to the page.
  if (opts.headless && opts.audioOut.empty() && !platform::kRunsInBrowser)
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!opts.audioOut.empty()) AudioCapture::PrepareDriver();

  GameEngine* engine = &gEngineObject;
  GameEngine::gEngine = engine;
  engine->mode.headless = opts.headless;
  engine->mode.noRender = opts.noRender;
  engine->mode.hasSeed = opts.hasSeed;
  engine->mode.skipIntro = opts.skipIntro;
  engine->mode.seed = opts.seed;
  engine->mode.integerScale = opts.integerScale;
  engine->mode.gles = opts.gles;
  SetNoticesHeadless(opts.headless);
  if (!DataFolderPresent()) {
    ShowNotice(NoDataFolderText(), NoticeKind::Fatal);
    return 1;
  }
  if (!opts.levelPath.empty()) {
    if (std::string problem = LevelFileProblem(opts.levelPath); !problem.empty()) {
      ShowNotice("Level file \"" + levelAsGiven + "\": " + problem + ".", NoticeKind::Fatal);
      return 1;
    }
  }
  if (opts.levelPath.size() > 255) {
    ShowNotice("The level path is longer than 255 characters; starting on the first level.");
  } else {
    std::snprintf(engine->cmdLine, sizeof engine->cmdLine, "%s", opts.levelPath.c_str());
  }

  if (!LoadRunSettings(run, &error)) return UsageError(error);
  engine->mode.windowScale = run.startSettings.scale;
  engine->mode.noShake = !run.startSettings.shake;

  InstallStopSignals();
  if (!GameInit(engine)) return 1;
  // Before the game starts its first sounds.
  if (run.audioOut.open() && !AudioCapture::Start(&run.audioOut, &error)) {
    run.audioOut.Abandon();
    OutputFailed(run, "sound file \"" + opts.audioOut + "\"", error);
  }
  GameStart(engine);
  ApplyStartSettings(run, engine);
  if (platform::kRunsInBrowser) {
    Run* browserRun = ownRun.release();
    NoticesInWindow* browserNotices = notices.release();
    platform::RunBrowserLoop([browserRun, engine] { return BrowserTurn(*browserRun, engine); },
                             [browserRun, browserNotices, engine] {
                               const int code = EndRun(*browserRun, engine);
                               delete browserNotices;
                               delete browserRun;
                               return code;
                             },
                             run.opts.fast);
    return 0;
  }
  MainLoop(run, engine);
  return EndRun(run, engine);
}
