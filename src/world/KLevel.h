// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A level: four tile layers (layer 1 is the collision layer), up to seven parallax
// backgrounds, the rain, the neighbours' names and the clear colour. Exactly one level is
// current. Its drawing phases interleave with the entity draw sets in the frame draw.

#include <string>
#include <vector>

#include "world/LevelFile.h"
#include "world/LevelSetupTable.h"
#include "world/TriggerData.h"

class Background;
class Entity;
class GameEngine;
class ImgParticleSystem;
class TileMap;

using BOOL = int;

constexpr int kBackgroundSlots = 7;
constexpr int kExitCount = 4;  // indexed by DIRECTION: west, east, north, south
constexpr int kFadeFrames = 30;
constexpr int kFadeToBlack = 1;  // the exit transition type

// An entity placement of the level file, kept in file order.
struct EntityRecord {
  std::string name;
  int x, y;
};

// Where the game's own levels and their neighbours are read from.
constexpr const char* kShippedLevelFolder = "data/klevel/";

class KLevel {
 public:
  // Builds the level from the file at `filename`. A file that cannot be opened or breaks
  // the format is reported and gives an empty 0 x 0 level without neighbours. TestSpawn
  // (the first level of a run) lets the start-location record move the player.
  KLevel(GameEngine* sEngine, const std::string& filename, BOOL TestSpawn);
  // Builds the level from a file already read.
  KLevel(GameEngine* sEngine, const LevelFile& file, BOOL TestSpawn);
  ~KLevel();
  KLevel(const KLevel&) = delete;
  KLevel& operator=(const KLevel&) = delete;

  TileMap* tMap[kLevelLayers] = {};
  Background* bkg[kBackgroundSlots] = {};
  GameEngine* gEngine = nullptr;
  std::string name;
  std::string setupRow;  // the row of the level set-up table it gets
  // The file the level was read from ("" when it was built from one in memory).
  std::string filePath;
  int w = 0;
  int h = 0;
  std::string NorthLevel = kNoNeighbour;
  std::string SouthLevel = kNoNeighbour;
  std::string WestLevel = kNoNeighbour;
  std::string EastLevel = kNoNeighbour;
  BOOL raining = 0;
  ImgParticleSystem* rain = nullptr;
  BOOL NoRoof = 0;
  int cameraBottom = kNoCameraBottom;  // the set-up's lowest camera
  float br = 0, bg = 0, bb = 0;

  // TRUE when the file could not be opened or broke the format.
  BOOL loadFailed = 0;
  // The file's entity placements and trigger corners, in file order.
  std::vector<EntityRecord> entityRecords;
  std::vector<TriggerData> triggerRecords;

  static KLevel* curLevel;
  static BOOL TestMode;
  static int enterX, enterY;
  static int enterScrollX, enterScrollY;
  static int exitTransitionType;  // 0 none, 1 fade to black
  static int exitTransitionTimer;
  static int exitTransitionTimerMax;
  static BOOL exitTransition[kExitCount];
  // TRUE when the last SwitchLevel could not read its file (the level was kept).
  static BOOL switchFailed;

  TileMap* GetColTMap() { return tMap[kCollisionLayer]; }
  void ExportBMP() {}

  // --- drawing phases, in frame order ---
  void BefUpdate(float ScrollX, float ScrollY);       // clear colour, backgrounds 3..6
  void BefUpdateTiles(float ScrollX, float ScrollY);  // tile layers 3, 2
  void MidUpdateTiles(float ScrollX, float ScrollY);  // tile layer 1
  void AftUpdateTiles(float ScrollX, float ScrollY);  // tile layer 0
  void AftUpdate(float ScrollX, float ScrollY);       // backgrounds 0..2, rain
  // The fade of a crossing, over everything the level shows: the HUD and the message window too.
  static void DrawExitFade(GameEngine* gEngine);

  void SetBackgroundColor(int r, int g, int b);
  float GetMaxScrollY();

  static void SetExitTransition(int type, int dir);
  static BOOL isTransition();
  // Replaces the current level by the file at newLev, unless an armed exit makes it start
  // the fade instead (FALSE). A file that cannot be read keeps the current level: FALSE,
  // with switchFailed set.
  static BOOL SwitchLevel(const std::string& newLev, int sdir);
  // What K and a death read again: the file the level came from, so that a level opened from
  // anywhere in test mode reloads itself and not the shipped level of its name.
  std::string ReloadPath() const;

  static int CharToInt(char c);

  // The border step (KLevelBorders.cpp): the camera's follow rule, then at most one edge a
  // frame: a closed edge puts the player back, an open one moves him into the neighbour.
  static void Borders();
  // Keeps an entity other than the player inside the level; the game does not use it.
  static void BordersAll(Entity* bE);

  // Per-level set-up by name (KLevelSetup.cpp).
  void CreateSpecifics();

 private:
  void Begin(GameEngine* sEngine);
  void Build(const LevelFile& file, BOOL TestSpawn);
  void Finish();
  void Place(const LevelDefinition& def, const LevelPlacement& p, BOOL TestSpawn);
  void PlaceEntity(const EntityRecord& record);
  void MovePlayerToStart(int x, int y);
  void InterpretTriggers();
};
