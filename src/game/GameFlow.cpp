// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/GameFlow.h"

#include <ctime>

#include "audio/GMusic.h"
#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "effects/Effect.h"
#include "enemies/EyeBaby.h"
#include "enemies/GrapeMasher.h"
#include "enemies/Robot.h"
#include "enemies/Trap.h"
#include "enemies/Villager.h"
#include "engine/GameEngine.h"
#include "engine/GameRandom.h"
#include "engine/Trace.h"
#include "entities/Block.h"
#include "entities/EMan.h"
#include "entities/Entity.h"
#include "entities/HealthRestore.h"
#include "entities/Player.h"
#include "game/DrawSets.h"
#include "game/StoryScreen.h"
#include "game/TitleMenu.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "hud/HUD.h"
#include "story/StoryState.h"
#include "world/AnimatedTileSet.h"
#include "world/KLevel.h"
#include "world/TileMap.h"
#include "world/Trigger.h"
#include "world/WorldForce.h"

namespace {

constexpr const char* kFirstLevel = "data/klevel/level1.ckl";
constexpr float kPlayerStartX = 600.0f;
constexpr float kPlayerStartY = 400.0f;
constexpr int kMasterVolume = 50;

float ScrollX() { return static_cast<float>(EMan::GetScrollX()); }
float ScrollY() { return static_cast<float>(EMan::GetScrollY()); }

void UpdateEntities(KLevel* level) {
  TileMap* colMap = level ? level->GetColTMap() : nullptr;
  // The count is read again for every entity: those added during the pass update in it too.
  for (int i = 0; i < EMan::GetNum(); ++i) {
    EMan::Get(i)->Update(ScrollX(), ScrollY(), colMap);
    // The player's slot is never emptied; stepping back there would update him forever.
    Entity* e = EMan::Get(i);
    if (e && !e->alive && EMan::Remove(i)) --i;
  }
}

// Each kind's shared sheets and sounds, loaded once for the run.
void LoadClassData() {
  Trigger::InitData();
  Player::InitData();
  Robot::InitData();
  Villager::InitData();
  Trap::InitData();
  EyeBaby::InitData();
  GrapeMasher::InitData();
  Villager::talkBoxes = 1;
  Block::InitData();
  TileMap::InitData();
  Effect::InitData();
  HealthRestore::InitData();
}

// The first level, or the one named on the command line (test mode).
void BuildFirstLevel(GameEngine* gEngine) {
  KLevel::TestMode = 0;
  if (gEngine->cmdLine[0] == '\0') {
    KLevel::curLevel = new KLevel(gEngine, kFirstLevel, 1);
  } else {
    KLevel::TestMode = 1;
    KLevel::curLevel = new KLevel(gEngine, gEngine->cmdLine, 1);
  }
  // A death before the first crossing restarts the player here, not at the map's corner.
  if (Player* p = EMan::GetPlayer()) {
    KLevel::enterX = static_cast<int>(p->x);
    KLevel::enterY = static_cast<int>(p->y);
  }
  KLevel::enterScrollX = EMan::GetScrollX();
  KLevel::enterScrollY = EMan::GetScrollY();
}

// The menu waits for the player, and the opening waits for the menu; a test run may go
// straight to play. A level named on the command line keeps a scene its set-up started
// (the boss's arrival).
void StartIntro(GameEngine* gEngine) {
  const bool intro = !gEngine->mode.skipIntro;
  const bool opening = intro && (!KLevel::TestMode || !Cutscene::on);
  if (opening) Cutscene::StartScene(gEngine, CutScene_StartScene);
  Data::menuOn = intro ? 1 : 0;
  Data::menuPos = 0;
  // The opening hands over to the main theme and the rain itself; without it they start now.
  if (opening) {
    gEngine->MusicLoop(Data::titleMusic);
  } else {
    gEngine->MusicLoop(Data::music1);
    if (Data::wavRain) Data::wavRain->Loop();
  }
}

}  // namespace

bool GameInit(GameEngine* gEngine) {
  GSound::Sdevice = SSDLMIXER;
  if (!gEngine->Init("Bogrin", 640, 480, true)) return false;
  // The clock in seconds differs from run to run; the tick count since start-up would not.
  SeedGameRandom(gEngine->mode.hasSeed ? gEngine->mode.seed : static_cast<unsigned>(std::time(nullptr)));
  return true;
}

void GameStart(GameEngine* gEngine) {
  GMusic::musicOn = 1;
  GSound::SoundOn = 1;
  Data::NewGame();
  GSound::master_volume = kMasterVolume;
  GSound::music_volume = -1;
  InitHUD(gEngine);
  Cutscene::InitMWin(gEngine);
  LoadClassData();
  EMan::Add(new Player(gEngine, kPlayerStartX, kPlayerStartY));
  BuildFirstLevel(gEngine);
  StartIntro(gEngine);
}

void GameLoop(GameEngine* gEngine) {
  if (Data::menuOn) return;
  if (KLevel::isTransition()) {
    Sprite::pause = 1;
    return;
  }
  KLevel::Borders();
  Sprite::pause = 0;
  Cutscene::UpdateScene(gEngine);
  Cutscene::MWinUpdate();
  WorldForce::Update();
  UpdateEntities(KLevel::curLevel);
  Effect::UpdateAll(ScrollX(), ScrollY());
  if (!Cutscene::on) Trigger::TriggerUpdate(gEngine);
  EMan::ScrollUpdate();
}

void GameDraw(GameEngine* gEngine) {
  const DrawSets& sets = SortIntoDrawSets();
  KLevel* level = KLevel::curLevel;
  const float sx = ScrollX(), sy = ScrollY();
  BOOL drawnPlayer = 0;

  if (level) level->BefUpdate(sx, sy);
  Player* player = EMan::GetPlayer();
  if (player && player->forceBack) {
    player->Draw(sx, sy);
    drawnPlayer = 1;
  }
  EMan::DrawEntitySet(sets[kForceBackSet], drawnPlayer);
  if (level) level->BefUpdateTiles(sx, sy);
  EMan::DrawEntitySet(sets[kBackSet], drawnPlayer);
  if (level) level->MidUpdateTiles(sx, sy);
  EMan::DrawEntitySet(sets[kMidSet], drawnPlayer);
  Effect::DrawAll(sx, sy);
  if (level) level->AftUpdateTiles(sx, sy);
  EMan::DrawEntitySet(sets[kFrontSet], drawnPlayer);
  if (level) level->AftUpdate(sx, sy);
  EMan::DrawEntitySet(sets[kForceFrontSet], drawnPlayer);

  DrawHUD(gEngine);
  DrawStoryScreen(gEngine);
  Cutscene::MWinDraw(gEngine);
  KLevel::DrawExitFade(gEngine);
  Cutscene::DrawScene(gEngine);
  gEngine->ResetColor();
  if (Data::menuOn) DrawMenu(gEngine);
  gEngine->ResetColor();
}

void GameEnd(GameEngine*) {
  // Freed so that the sanitizer builds report real leaks only.
  delete KLevel::curLevel;
  KLevel::curLevel = nullptr;
  EMan::Clear();
  Cutscene::Reset();
  Cutscene::FreeMWin();
  Effect::FreeData();
  FreeHUD();
  Data::FreeData();
  TileMap::FreeData();
  Player::FreeData();
  Robot::FreeData();
  Trap::FreeData();
  EyeBaby::FreeData();
  GrapeMasher::FreeData();
  Block::FreeData();
  AnimatedTileSet::FreeAll();
  GImage::FreeAll();
}

void AddGameTraceFields(GameEngine*, JsonLine& line) {
  line.Add("scene", Cutscene::on ? Cutscene::curFrame : -1);
  line.Add("menu", Data::menuOn != 0);
  line.Add("mwin", Cutscene::MWinOn != 0);
  if (Cutscene::MWinOn) {
    const ScreenRect r = Cutscene::MWinScreenRect();
    line.AddInts("mwinRect", {r.x, r.y, r.w, r.h});
  }
  line.Add("screen", Data::showScreen);
  line.Add("kills", Data::EyeBabyKills);
  if (KLevel::curLevel) line.Add("level", KLevel::curLevel->name);
  if (Player* p = EMan::GetPlayer()) {
    line.Add("x", static_cast<double>(p->x));
    line.Add("y", static_cast<double>(p->y));
    line.Add("velX", static_cast<double>(p->velX));
    line.Add("velY", static_cast<double>(p->velY));
    line.Add("HP", p->HP);
    line.Add("grounded", p->grounded != 0);
    line.Add("pos", p->pos);
    line.Add("bootsOn", p->bootsOn != 0);
  }
  GrapeMasher* boss = EMan::FindBody<GrapeMasher>();
  line.Add("bossHP", boss ? boss->HP : -1);
  line.Add("bossBar", EMan::bossHealth != nullptr);
}
