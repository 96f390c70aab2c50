#include "engine/Controls.h"

#include <string>

#include "cutscenes/Cutscene.h"
#include "engine/GameEngine.h"
#include "entities/Creature.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "game/TitleMenu.h"
#include "story/StoryState.h"
#include "world/KLevel.h"

namespace {

// Virtual-key codes of the keys the game reads.
constexpr int kKeyEnter = 13;
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr int kKeyA = 'A', kKeyF = 'F', kKeyG = 'G', kKeyH = 'H', kKeyK = 'K', kKeyR = 'R', kKeyS = 'S',
              kKeyT = 'T', kKeyV = 'V', kKeyX = 'X', kKeyZ = 'Z', kKeySpace = ' ';
// Joystick buttons, as SDL numbers them.
constexpr int kButtonJump = 1, kButtonAct3 = 3, kButtonMenu = 9;

// The restart path keeps its own spelling; the path rule finds the level folder.
constexpr const char* kRestartFolder = "data/Klevel/";
constexpr int kAnyDirection = 5;

GameEngine* Engine() { return GameEngine::gEngine; }
bool Key(int vk) { return Engine() && Engine()->keys[vk]; }
bool JoyX(int dir) { return Engine() && Engine()->JoyStickX() == dir; }
bool JoyY(int dir) { return Engine() && Engine()->JoyStickY() == dir; }
bool Button(int b) { return Engine() && Engine()->JoyButton(b); }
// X, and the keys players reach for first on other keyboards.
bool JumpKeys() { return Key(kKeyX) || Key(kKeySpace) || Key(kKeyZ); }

}  // namespace

BOOL talkDel = 0;

BOOL HKActivateUp() { return Key(kKeyUp) || JoyY(-1); }
BOOL HKActivateDown() { return Key(kKeyDown) || JoyY(1); }
BOOL HKActivateLeft() { return Key(kKeyLeft) || JoyX(-1); }
BOOL HKActivateRight() { return Key(kKeyRight) || JoyX(1); }
BOOL HKActivateJumpKey() { return JumpKeys() || Button(kButtonJump); }
BOOL HKActivateActKey1() { return JumpKeys() || Button(kButtonJump); }
BOOL HKActivateActKey2() { return JumpKeys() || Button(kButtonJump); }
BOOL HKActivateActKey3() { return Key(kKeyV) || Button(kButtonAct3); }
BOOL HKActivateRecord() { return Key(kKeyR); }
BOOL HKActivateCompanionMenu() { return Key(kKeyEnter) || Button(kButtonMenu); }
BOOL HKActivateP2Up() { return Key(kKeyT); }
BOOL HKActivateP2Down() { return Key(kKeyG); }
BOOL HKActivateP2Left() { return Key(kKeyF); }
BOOL HKActivateP2Right() { return Key(kKeyH); }
BOOL HKActivateP2Key1() { return Key(kKeyA); }
BOOL HKActivateP2Key2() { return Key(kKeyS); }
BOOL HKActivateP2Key3() { return Key(kKeyV); }

void HandleCompanionMenuKeys(GameEngine*) {}

void HandleKeys(GameEngine* gEngine) {
  if (Data::menuOn) {
    HandleMenuKeys(gEngine);
    return;
  }
  if (Cutscene::MWinOn) HandleMWinKeys(gEngine);
  if (Cutscene::on) {
    HandleCutsceneKeys(gEngine);
    return;
  }

  Player* player = EMan::GetPlayer();
  if (player) {
    if (HKActivateRight()) player->Walk(1, false, 0.0f);
    if (HKActivateLeft()) player->Walk(-1, false, 0.0f);
    if (HKActivateUp() && !talkDel) {
      player->Talk();
      talkDel = 1;
    }
    if (!HKActivateUp()) talkDel = 0;
    if (HKActivateJumpKey()) player->Jump(false);
  }

  // Held, it reloads the level on every frame.
  if (gEngine->keys[kKeyK] && KLevel::curLevel) {
    KLevel::SwitchLevel(kRestartFolder + KLevel::curLevel->name + ".ckl", kAnyDirection);
  }

  if (auto* second = dynamic_cast<Creature*>(EMan::GetPlayer2())) {
    if (HKActivateP2Left()) second->Walk(-1, false, 0.0f);
    if (HKActivateP2Right()) second->Walk(1, false, 0.0f);
    if (HKActivateP2Key1()) second->Jump(false);
  }
}
