/*
 * Runs the program from command line to exit status: options are parsed, files opened and the
 * engine set up before the game starts, then frames are run until a quit is reported. The Run
 * object carries the options, scripted keys, output files and frame number through each step. The
 * loop pumps platform events first, so the engine's key array holds live input before scripted
 * events are laid over it. In each frame the keys are settled before the game moves, the trace is
 * written after the move, and drawing comes last.
 */
#include "engine/MainLoop.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "engine/FrameLimiter.h"
#include "engine/GameEngine.h"
#include "engine/KeyInput.h"
#include "engine/KeyScript.h"
#include "engine/Notice.h"
#include "engine/Options.h"
#include "engine/Trace.h"
#include "engine/TraceFile.h"
#include "game/GameFlow.h"
#include "game/Input.h"
#include "graphics/RenderBackend.h"
#include "platform/GameFolder.h"
#include "platform/Platform.h"

namespace {

GameEngine gEngineObject;

// The state of one run. The frame number counts from 0 and links the scripted keys, trace lines
// and screenshots.
struct Run {
  Options opts;
  KeyInput input;
  std::unique_ptr<KeyRecorder> recorder;
  std::FILE* recordFile = nullptr;
  TraceFile trace;
  long long frame = 0;
};

// Status 2 marks a command line or a named file that can't be used; a failed GameInit gives 1.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "bogrin: %s\n\n%s", message.c_str(), UsageText().c_str());
  return 2;
}

// A fast run waits for its driver; one in real time gives it no more than a frame.
void ApplyScriptedKeys(Run& run, GameEngine* engine) {
  // At 62.5 frames a second the real-time wait is 16 ms; a driver slower than that has its keys
  // applied late.
  const int waitMs = run.opts.fast ? KeyInput::kWaitForever : static_cast<int>(1000 / kFrameLimit);
  for (const KeyEvent& e : run.input.EventsFor(run.frame, waitMs)) {
    engine->keys[e.vk] = e.down;
    // Escape in a script also asks for the quit itself, besides being marked as held.
    if (e.vk == 27 && e.down) engine->RequestQuit();
  }
}

// One frame, in the engine's fixed order.
void Frame(Run& run, GameEngine* engine) {
  ApplyScriptedKeys(run, engine);
  if (run.recorder) run.recorder->Frame(run.frame, engine->keys);

  engine->gfx->Clear();
  // Two frames can start on the same millisecond in a fast run, hence the guard against dividing
  // by zero. A gap of 16 ms gives 62.5.
  engine->fps = engine->bfps == engine->efps ? 0.0f : 1000.0f / static_cast<float>(engine->bfps - engine->efps);
  // From here efps is the start of this frame, which FrameDue measures the next one from; the fps
  // sum above needs the old value.
  engine->efps = engine->bfps;
  platform::UpdateJoystick();
  HandleKeys(engine);
  GameLoop(engine);

  // Written after GameLoop, so a line shows the state that this frame's keys led to.
  if (run.trace.open()) {
    JsonLine line;
    line.Add("frame", run.frame);
    if (run.input.late()) line.Add("lateKeys", run.input.late());
    AddGameTraceFields(engine, line);
    run.trace.WriteLine(line.Text());
  }

  engine->ShakeUpd();
  engine->gfx->SetProjection(engine->w, engine->h);
  GameDraw(engine);
  engine->gfx->EndFrame();
  // Taken once the picture is finished and before it is swapped. The list is searched in full, so
  // one frame can go to several files.
  for (const auto& [shotFrame, file] : run.opts.screenshots) {
    if (shotFrame == run.frame) GameEngine::ScreenShot(file.c_str());
  }
  platform::SwapWindow();

  ++run.frame;
  // The number is raised first, so it equals the count of frames run: with a limit of 3, frames 0,
  // 1 and 2 run. A negative limit means none.
  if (run.opts.frames >= 0 && run.frame >= run.opts.frames) engine->RequestQuit();
}

// Between frames the loop sleeps instead of spinning on the clock.
void WaitForNextFrame(const GameEngine* engine, uint32_t now) {
  // Sleeps one millisecond short, since a sleep may overrun: 10 ms left sleeps 9, and the rest
  // passes in steps of 200 microseconds.
  uint32_t ms = MsUntilFrameDue(now, engine->efps);
  if (ms >= 2) {
    platform::Sleep(static_cast<int>(ms - 1));
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void MainLoop(Run& run, GameEngine* engine) {
  for (;;) {
    platform::PumpResult events = platform::PumpEvents(engine->keys, &engine->windowactive);
    if (events.resized) engine->UpdateViewport();
    if (events.quit) return;

    engine->framelimit = kFrameLimit;
    engine->bfps = platform::Ticks();
    if (!run.opts.fast && !FrameDue(engine->bfps, engine->efps)) {
      WaitForNextFrame(engine, engine->bfps);
      // Back to the event pump, so a quit or a resize is noticed while waiting.
      continue;
    }
    Frame(run, engine);
  }
}

}  // namespace

int BogrinMain(int argc, char** argv) {
  Run run;
  std::string error;
  switch (ParseOptions(argc, argv, &run.opts, &error)) {
    case ParseStatus::Help:
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    case ParseStatus::Version:
      std::printf("bogrin %s\n", VersionText());
      return 0;
    case ParseStatus::Error:
      return UsageError(error);
    case ParseStatus::Run:
      break;
  }
  // An alias, not a copy: the paths made absolute through run.opts further down are what opts
  // reads afterwards.
  const Options& opts = run.opts;

  // The input, record and trace files are opened before the change of folder, so their relative
  // names count from where the user started.
  if (!opts.inputFile.empty() && !run.input.Open(opts.inputFile, &error)) return UsageError(error);
  if (!opts.recordFile.empty()) {
    run.recordFile = std::fopen(opts.recordFile.c_str(), "w");
    if (!run.recordFile) return UsageError("cannot write the record file \"" + opts.recordFile + "\"");
    run.recorder = std::make_unique<KeyRecorder>(run.recordFile);
  }
  if (!opts.traceFile.empty() && !run.trace.Open(opts.traceFile)) {
    return UsageError("cannot write the trace file \"" + opts.traceFile + "\"");
  }

  // Output files named on the command line are relative to where the user is, not to the
  // game folder the run may move to.
  for (auto& shot : run.opts.screenshots) shot.second = std::filesystem::absolute(shot.second).string();
  if (!opts.audioOut.empty()) run.opts.audioOut = std::filesystem::absolute(opts.audioOut).string();
  run.opts.levelPath = PathFromStartFolder(opts.levelPath);
  platform::ChangeToGameFolderIfNeeded();
  if (opts.headless) {
    // SDL chooses its audio driver from the environment when audio starts, so this has to come
    // before GameInit. The disk driver writes the mixed sound to the named file.
    setenv("SDL_AUDIODRIVER", opts.audioOut.empty() ? "dummy" : "disk", 1);
    if (!opts.audioOut.empty()) setenv("SDL_DISKAUDIOFILE", opts.audioOut.c_str(), 1);
  }

  GameEngine* engine = &gEngineObject;
  GameEngine::gEngine = engine;
  engine->mode.headless = opts.headless;
  engine->mode.noRender = opts.noRender;
  engine->mode.hasSeed = opts.hasSeed;
  engine->mode.skipIntro = opts.skipIntro;
  engine->mode.seed = opts.seed;
  // Comes before the level path check, whose notice depends on this setting.
  SetNoticesHeadless(opts.headless);
  if (opts.levelPath.size() > 255) {
    ShowNotice("The level path is longer than 255 characters; starting on the first level.");
  } else {
    // The path goes in as an argument, so a percent sign in it stays plain text.
    std::snprintf(engine->cmdLine, sizeof engine->cmdLine, "%s", opts.levelPath.c_str());
  }

  if (!GameInit(engine)) return 1;
  GameStart(engine);
  MainLoop(run, engine);
  GameEnd(engine);
  engine->ShutDown();

  if (run.recordFile) std::fclose(run.recordFile);
  run.trace.Close();
  return 0;
}
