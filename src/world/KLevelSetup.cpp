// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up each level gets by its name (or the row its file asks for) at the end of loading:
// clear colour, background layers, exit fades, trigger actions, fires, the boss's arrival, the
// camera height and the rain.

#include <iterator>

#include "audio/GSound.h"
#include "cutscenes/Cutscene.h"
#include "cutscenes/Scenes.h"
#include "effects/ImgParticleSystem.h"
#include "engine/GameEngine.h"
#include "engine/GameRandom.h"
#include "entities/BackEnt.h"
#include "entities/EMan.h"
#include "entities/Player.h"
#include "graphics/GImage.h"
#include "graphics/Sprite.h"
#include "story/StoryState.h"
#include "world/Background.h"
#include "world/KLevel.h"
#include "world/LevelSetupTable.h"
#include "world/Trigger.h"

namespace {

constexpr int kLakeTrigger = 1;
constexpr const char* kFirePicture = "data/backent/fire.png";
constexpr int kFireFrames = 2;
constexpr int kFireMinDelay = 2;
constexpr int kFireDelayChoices = 3;  // 2, 3 or 4
constexpr int kFireDrawSet = 0;       // behind the rear tile layers

// Where the fires of the burning city stand, as x, y pairs.
constexpr int fireLoc[] = {
    2056, 377, 2229, 353, 2020, 254, 2290, 476, 1811, 266, 1706, 378, 1801, 469,
    1288, 292, 1375, 398, 1515, 349, 1404, 503, 915,  220, 940,  338, 868,  462,
    649,  254, 687,  376, 570,  458, 328,  332, 134,  291, 174,  400, 172,  476,
};
constexpr int fireCount = static_cast<int>(std::size(fireLoc));

void AddFires(GameEngine* engine) {
  GImage* picture = GImage::CreateNew(kFirePicture);
  for (int i = 0; i + 1 < fireCount; i += 2) {
    auto* fire = new BackEnt(engine, picture, static_cast<float>(fireLoc[i]),
                             static_cast<float>(fireLoc[i + 1]), kFireFrames, 0);
    fire->sprite->SetAnimationDelay(kFireMinDelay + GameRandom() % kFireDelayChoices);
    fire->drawLayer = kFireDrawSet;
    if (!EMan::Add(fire)) delete fire;  // a full table keeps nothing
  }
}

// A level without rain hushes the rain's loop; the next level with rain brings it back. The
// story's own stop (the ending) is left alone.
void SetRain(KLevel& level, bool on) {
  if (!on) {
    delete level.rain;
    level.rain = nullptr;
    if (Data::wavRain && !Data::rainHushed) Data::wavRain->Stop();
    Data::rainHushed = 1;
  } else if (Data::rainHushed) {
    if (Data::wavRain) Data::wavRain->Loop();
    Data::rainHushed = 0;
  }
}

void GiveBootsIfMissing() {
  Player* player = EMan::GetPlayer();
  if (player && !player->bootsOn) player->GiveBoots();
}

}  // namespace

void KLevel::CreateSpecifics() {
  const LevelSetup& s = LevelSetupFor(setupRow);
  if (s.clear) SetBackgroundColor(s.clear->r, s.clear->g, s.clear->b);
  for (int i = 0; i < kSetupLayers; ++i) {
    const BackgroundLayer& layer = s.layers[i];
    if (!layer.image) continue;
    auto* b = new Background(layer.x, layer.y, gEngine, GImage::CreateNew(layer.image), layer.speed, 1.0f);
    b->ScrollYon = layer.worldFixed ? 0 : 1;
    delete bkg[kFirstSetupSlot + i];
    bkg[kFirstSetupSlot + i] = b;
  }
  if (s.fadeExit != kNoFadeExit) SetExitTransition(kFadeToBlack, s.fadeExit);
  if (s.lakeTrigger) Trigger::SetTriggers(kLakeTrigger, Trigger_Lake);
  if (s.westAfterLake && Data::lakeScene) WestLevel = s.westAfterLake;
  if (s.bootsIfMissing) GiveBootsIfMissing();
  if (s.fires) AddFires(gEngine);
  if (s.bossArrival) Cutscene::StartScene(gEngine, CutScene_GrapeRuzi);
  if (s.cityCamera) EMan::SetScrollY(kCityCameraY);
  SetRain(*this, s.rain);
  cameraBottom = s.cameraBottom;
}
