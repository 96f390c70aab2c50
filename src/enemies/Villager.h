// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A townsperson: stands, turns to look at the player, and says a remark in the message
// window when he comes near, once each time he approaches. A few types speak a short
// exchange of lines in turn. Villagers neither hurt nor can be hurt.

#include "enemies/Enemy.h"

class GImage;

class Villager : public Enemy {
 public:
  static constexpr const char* kSheetPath = "data/enemy/villager/villager.png";
  static constexpr int kCell = 64;  // picture pixels, drawn twice as large
  static constexpr float kTalkRange = 200.0f;
  static constexpr float kTurnRange = 40.0f;  // closer than this it no longer turns

  int type = 0;        // its sprite row and its lines
  int aiWalkDir = -1;  // reversed at walls; villagers never walk
  BOOL outRange = 1;   // may speak the next time the player is in range
  int phase = 0;       // next line of an exchange

  // Villagers speak only while this is set; the ending clears it for good.
  static BOOL talkBoxes;
  static GImage* SpriteSheet;

  static void InitData();
  // The sheet row its type stands idle on.
  static int IdleRowOf(int type);

  Villager(GameEngine* sEngine, float sx, float sy, int stype);

  void HitTile(Tile* tile, DIRECTION direction) override;
  void AI() override;
  // Up beside him: he says his last remark again, so that one that timed out can be read.
  void OnTalk() override;

 private:
  void FacePlayer();
  void Speak();
  void Say(int remark);

  int lastRemark = -1;  // in the table of remarks; -1 before his first
};
