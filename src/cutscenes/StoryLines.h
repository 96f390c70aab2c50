// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every line the game says: the villagers' remarks and the story scenes' text, with the window
// each is shown in. The window offset counts from the speaking villager for remarks and from
// the camera for scene lines.

#include <cstddef>

enum class StoryLine {
  // villagers
  VillagerGetOut,
  VillagerChildAsks,
  VillagerMotherAnswers,
  VillagerScared,
  VillagerDopeyFeet,
  VillagerDropTacks,
  VillagerStepOnThem,
  VillagerRobotsAngry,
  VillagerLeaveCity,
  // the burning city, once Bogrin has the boots
  VillagerSaveUs,
  VillagerRobotsTurned,
  VillagerSendAway,
  VillagerMachineFears,
  ParentMarvels,
  ParentGrieves,
  ParentForgives,
  // the opening
  OpeningStrangeMan,
  OpeningMashedGrapes,
  OpeningEndlessWine,
  OpeningMerchant,
  OpeningCity,
  OpeningInvention,
  OpeningNoLongerNeeded,
  // the lake
  LakeRain,
  LakeVoice,
  LakeRobotsCrazy,
  LakeDoSomething,
  LakeLegendary,
  LakeWorthyFew,
  LakeTakeThem,
  LakeMashThem,
  // the boss's arrival
  BossOwnsCity,
  BossPrepareToDie,
  // the ending
  EndingWhyDestroy,
  EndingFewHouses,
  EndingGreatWine,
  EndingTooFar,
  EndingLittleTime,
  EndingTheEnd,
  EndingOrIsIt,
  EndingStrangeMen,
  EndingVengeance,
  EndingAnotherDay,
  Count
};

struct StoryLineEntry {
  StoryLine id;
  int dx, dy;  // window's top-left from the villager or the camera
  int w, h;    // window size
  const char* text;
};

const StoryLineEntry& GetStoryLine(StoryLine id);
const char* StoryText(StoryLine id);

// The whole table, in the order of StoryLine.
const StoryLineEntry* StoryLines();
constexpr size_t kStoryLineCount = static_cast<size_t>(StoryLine::Count);
