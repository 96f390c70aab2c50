// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/KLevel.h"

#include "cutscenes/Cutscene.h"
#include "effects/Effect.h"
#include "effects/ImgParticleSystem.h"
#include "effects/Rain.h"
#include "engine/GameEngine.h"
#include "entities/EMan.h"
#include "graphics/GImage.h"
#include "graphics/Quad.h"
#include "world/Background.h"
#include "world/LevelFileReader.h"
#include "world/LevelSetupTable.h"
#include "world/TileMap.h"
#include "world/Trigger.h"
#include "world/WorldForce.h"

// Builds a level from a parsed LevelFile, draws it in phases and swaps it for the next one. Both
// constructors run Begin, Build and Finish in that order: shared state is reset, tiles and
// placements are made, then triggers, set-up and globals follow. A fading exit takes two
// SwitchLevel calls: the first starts the timer, DrawExitFade counts it down and clears the type,
// and the next call loads. Entities, effects, triggers and forces are kept outside the level
// object, so the old level must be destroyed before its successor is built.
KLevel* KLevel::curLevel = nullptr;
BOOL KLevel::TestMode = 0;
int KLevel::enterX = 0;
int KLevel::enterY = 0;
int KLevel::enterScrollX = 0;
int KLevel::enterScrollY = 0;
int KLevel::exitTransitionType = 0;
int KLevel::exitTransitionTimer = 0;
int KLevel::exitTransitionTimerMax = 0;
BOOL KLevel::exitTransition[kExitCount] = {};
BOOL KLevel::switchFailed = 0;

namespace {
constexpr const char* kTileFolder = "data/tiles/";
constexpr float kColorScale = 256.0f;
constexpr int kScrollBottomMargin = 608;
constexpr int kPlayerStartOffset = 300;
// His picture is 192 high: 300 above him would put his feet below the view, so the start's
// camera stands lower, with his feet at 432 and the floor in sight.
constexpr int kPlayerStartAbove = 240;
}  // namespace

KLevel::KLevel(GameEngine* sEngine, const std::string& filename, BOOL TestSpawn) {
  Begin(sEngine);
  LevelFile file;
  filePath = filename;
  if (LevelFileReader::Read(filename, &file)) {
    Build(file, TestSpawn);
  } else {
    loadFailed = 1;
    Build(LevelFile{}, TestSpawn);  // nothing to place: a 0 x 0 level without neighbours
  }
  Finish();
}

KLevel::KLevel(GameEngine* sEngine, const LevelFile& file, BOOL TestSpawn) {
  Begin(sEngine);
  Build(file, TestSpawn);
  Finish();
}

void KLevel::Begin(GameEngine* sEngine) {
  gEngine = sEngine;
  br = bg = bb = 0;
  for (BOOL& armed : exitTransition) armed = 0;
  exitTransitionTimer = 0;
  // A type left over from the previous level would turn its restarts into fades; the
  // set-up by name arms the levels that want one.
  exitTransitionType = 0;
  NoRoof = 0;
  raining = 0;
  // A level starts with rain; SetRain in the set-up deletes it again when the level's row has
  // none.
  rain = CreateRain(gEngine);
}

void KLevel::Build(const LevelFile& file, BOOL TestSpawn) {
  name = file.name;
  setupRow = SetupRowName(file);
  w = file.w;
  h = file.h;
  NorthLevel = file.north;
  SouthLevel = file.south;
  EastLevel = file.east;
  WestLevel = file.west;

  for (TileMap*& map : tMap) map = new TileMap(gEngine, w, h);

  std::vector<GImage*> sheets;
  // A cell's sheet number indexes this list, so it keeps the file's order with one entry per name,
  // repeated names included.
  for (const std::string& sheet : file.sheets) sheets.push_back(GImage::CreateNew(kTileFolder + sheet));

  for (int layer = 0; layer < kLevelLayers; ++layer) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::optional<LevelCell>& cell = file.Cell(layer, x, y);
        if (!cell) continue;
        tMap[layer]->SetTile(x, y,
                             new Tile(gEngine, sheets[cell->sheet], cell->type, cell->column, cell->row));
      }
    }
  }

  for (const LevelPlacement& p : file.placements) Place(file.definitions[p.definition], p, TestSpawn);
}

void KLevel::Place(const LevelDefinition& def, const LevelPlacement& p, BOOL TestSpawn) {
  if (def.kind == kKindEntity) {
    entityRecords.push_back({def.name, p.x, p.y});
    PlaceEntity(entityRecords.back());
  } else if (def.kind == kKindTrigger) {
    triggerRecords.emplace_back(p.x, p.y, def.triggerNum, def.triggerStart);
  } else if (def.kind == kKindTesting && def.name == kStartLocation) {
    if (TestSpawn) MovePlayerToStart(p.x, p.y);
  }
}

void KLevel::Finish() {
  // Triggers come before the set-up, which hooks its lake action to them by number. Sorting comes
  // last so that it covers the fires the set-up adds and the globals.
  if (!triggerRecords.empty()) InterpretTriggers();
  CreateSpecifics();
  EMan::AddGlobals(name.c_str());
  EMan::Sort();
}

void KLevel::PlaceEntity(const EntityRecord& record) {
  EMan::Add(gEngine, record.name.c_str(), record.x, record.y);
}

void KLevel::MovePlayerToStart(int x, int y) {
  // The player's MoveTo with the camera: place it and jump the view.
  if (EMan::GetNum() == 0) return;
  Entity* player = EMan::Get(0);
  player->x = static_cast<float>(x);
  player->y = static_cast<float>(y);
  // A start at (1000, 900) puts the camera at (700, 660).
  EMan::MoveScrollTo(static_cast<float>(x - kPlayerStartOffset), static_cast<float>(y - kPlayerStartAbove));
}

void KLevel::InterpretTriggers() {
  // The triggers pair a copy; the records stay as read, for the level tool and tests.
  Trigger::InterpretTriggerData(triggerRecords);
}

KLevel::~KLevel() {
  EMan::Refresh(name.c_str());
  Effect::CleanUp();
  for (Background*& b : bkg) {
    delete b;
    b = nullptr;
  }
  for (TileMap*& map : tMap) {
    delete map;
    map = nullptr;
  }
  Trigger::CleanUp();
  WorldForce::CleanUp();
  delete rain;
  rain = nullptr;
}

void KLevel::BefUpdate(float ScrollX, float ScrollY) {
  gEngine->SetClearColor(GColor(br, bg, bb, 1.0f));
  gEngine->ResetColor();
  for (int slot = 3; slot <= 6; ++slot) {
    if (bkg[slot]) bkg[slot]->Update(this, ScrollX, ScrollY);
  }
}

void KLevel::BefUpdateTiles(float ScrollX, float ScrollY) {
  tMap[3]->Update(ScrollX, ScrollY);
  tMap[2]->Update(ScrollX, ScrollY);
}

void KLevel::MidUpdateTiles(float ScrollX, float ScrollY) { tMap[1]->Update(ScrollX, ScrollY); }

void KLevel::AftUpdateTiles(float ScrollX, float ScrollY) { tMap[0]->Update(ScrollX, ScrollY); }

void KLevel::AftUpdate(float ScrollX, float ScrollY) {
  for (int slot = 0; slot <= 2; ++slot) {
    if (bkg[slot]) bkg[slot]->Update(this, ScrollX, ScrollY);
  }
  if (rain) {
    rain->Move(static_cast<float>(EMan::GetScrollX()), static_cast<float>(EMan::GetScrollY()));
    rain->Update(ScrollX, ScrollY, GetColTMap());
    rain->Draw(ScrollX, ScrollY);
  }
}

void KLevel::DrawExitFade(GameEngine* gEngine) {
  if (exitTransitionTimer <= 0) return;
  if (exitTransitionType == kFadeToBlack) {
    // With a length of 30 the black box starts at alpha 0, reaches 0.5 at timer 15 and ends near
    // 0.97 at timer 1. The test keeps a zero length out of the division.
    float progress = exitTransitionTimerMax > 0 ? static_cast<float>(exitTransitionTimer) /
                                                      static_cast<float>(exitTransitionTimerMax)
                                                : 0.0f;
    gEngine->SetColor(0, 0, 0, 1.0f - progress);
    gEngine->DrawBox(0, 0, kScreenW, kScreenH);
    gEngine->ResetColor();
  }
  // Dropping the type on the last frame lets the next SwitchLevel load instead of starting the
  // fade again.
  if (exitTransitionTimer == 1) exitTransitionType = 0;
  --exitTransitionTimer;
}

void KLevel::SetBackgroundColor(int r, int g, int b) {
  br = static_cast<float>(r) / kColorScale;
  bg = static_cast<float>(g) / kColorScale;
  bb = static_cast<float>(b) / kColorScale;
}

float KLevel::GetMaxScrollY() {
  const int own = kTileSize * h - kScrollBottomMargin;
  // The smaller limit wins, so the set-up can stop the camera higher but cannot let it go below
  // the level's own limit. With h at 0 that limit is -608.
  return static_cast<float>(cameraBottom != kNoCameraBottom && cameraBottom < own ? cameraBottom : own);
}

void KLevel::SetExitTransition(int type, int dir) {
  exitTransitionType = type;
  if (type != 0) {
    // A direction above 3 arms all four exits, and a negative one sets the type but arms none.
    // Flags add up over calls until the next level's Begin clears them.
    if (dir > 3) {
      for (BOOL& armed : exitTransition) armed = 1;
    } else if (dir >= 0) {
      exitTransition[dir] = 1;
    }
  }
  if (type == kFadeToBlack) exitTransitionTimerMax = kFadeFrames;
}

BOOL KLevel::isTransition() { return exitTransitionTimer > 0; }

BOOL KLevel::SwitchLevel(const std::string& newLev, int sdir) {
  switchFailed = 0;
  // A negative direction is never armed and so switches without a fade, while one above 3 counts
  // as armed without a lookup in the four-entry array.
  bool armed = sdir > 3 || (sdir >= 0 && exitTransition[sdir]);
  // A transition of no length would hold the switch back for ever.
  if (exitTransitionType != 0 && exitTransitionTimer == 0 && armed && exitTransitionTimerMax > 0) {
    exitTransitionTimer = exitTransitionTimerMax;
    return 0;
  }
  // Read the new file before anything of the current level goes.
  LevelFile file;
  if (!LevelFileReader::Read(newLev, &file)) {
    switchFailed = 1;
    return 0;
  }
  GameEngine* engine = GameEngine::gEngine;
  // newLev is read again below, so it must not refer to a string inside the level deleted here.
  delete curLevel;
  curLevel = nullptr;  // nothing may reach the old level while the new one loads
  KLevel* next = new KLevel(engine, file, 0);
  // This constructor leaves filePath empty, so it is filled in here for ReloadPath; set-up code
  // run by the constructor does not see it yet.
  next->filePath = newLev;
  curLevel = next;
  Cutscene::MWinOn = 0;
  return 1;
}

std::string KLevel::ReloadPath() const {
  // A level named "city" with no path reloads from data/klevel/city.ckl.
  return filePath.empty() ? std::string(kShippedLevelFolder) + name + ".ckl" : filePath;
}

int KLevel::CharToInt(char c) { return LevelFileReader::CharToInt(c); }
