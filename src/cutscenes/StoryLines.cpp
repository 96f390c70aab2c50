// SPDX-License-Identifier: GPL-3.0-or-later
#include "cutscenes/StoryLines.h"

namespace {

using L = StoryLine;

// Holds the text and window of each story line and hands them out by StoryLine value. Lookup goes
// by position, not by the id column, so the rows must stay in the order of the enum. Say adds dx
// and dy to the camera scroll: with the camera at (1000, 0), OpeningStrangeMan opens at (1145,
// 177). The opening windows all centre near (320, 240) from the camera, as 145 + 350 / 2 = 320 and
// 165 + 150 / 2 = 240, so a taller window there needs a dy smaller by half the added height.
const StoryLineEntry kLines[] = {
    {L::VillagerGetOut, -150, -100, 350, 100, "Get out of here, Bogrin! Nobody wants you around!"},
    {L::VillagerChildAsks, 0, -80, 350, 100, "Mommy, who is that weird-looking man?"},
    {L::VillagerMotherAnswers, -150, -100, 350, 100,
     "That's Bogrin, dear. Don't look at him and he'll go away."},
    {L::VillagerScared, 40, -40, 200, 50, "I'm scared"},
    {L::VillagerDopeyFeet, -150, -150, 350, 150,
     "Your big dopey feet are useless now. Our town has the Darir Orodud 5000!"},
    {L::VillagerDropTacks, 0, -80, 350, 120, "We should drop tacks in the streets to keep Bogrin away."},
    {L::VillagerStepOnThem, -150, -100, 350, 120,
     "Yes! His feet are too big for shoes, so he will have to step on them!"},
    {L::VillagerRobotsAngry, -150, -150, 350, 150,
     "Even the robot servants want you gone. They look angry... keep away from them."},
    {L::VillagerLeaveCity, -150, -150, 350, 100, "Get out of our city, and never come back!"},
    {L::VillagerSaveUs, -150, -100, 350, 100, "Bogrin, please! The robots are burning our homes. Save us!"},
    {L::VillagerRobotsTurned, -150, -150, 350, 150,
     "Our robot servants turned on us and set the city alight. Please stop them, Bogrin!"},
    {L::VillagerSendAway, -150, -150, 350, 100, "We were wrong to send you away. Please, save our city!"},
    {L::VillagerMachineFears, -150, -150, 350, 150,
     "The Darir Orodud 5000 fears nothing... nothing but the blast of its own robots!"},
    {L::ParentMarvels, -150, -150, 350, 150,
     "My, what enormous feet you have! Just don't mash my children with them."},
    {L::ParentGrieves, -150, -250, 350, 250,
     "My children are dead because of your feet! I hope they dig you a grave big enough for you "
     "and those feet."},
    {L::ParentForgives, -150, -150, 350, 100, "You look funny, but you're not a bad guy."},

    {L::OpeningStrangeMan, 145, 177, 350, 125,
     "Once there was a strange man with very large feet. Many people called him Bogrin."},
    {L::OpeningMashedGrapes, 145, 165, 350, 150,
     "All day long he mashed grapes with his giant feet, and made fine wine for the many "
     "villagers."},
    {L::OpeningEndlessWine, 145, 165, 350, 150,
     "And so the villagers loved him, for Bogrin gave them endless wine."},
    {L::OpeningMerchant, 145, 165, 350, 150,
     "One day a merchant came to town and sold the villagers his newest inventions."},
    {L::OpeningCity, 145, 152, 350, 175,
     "The new technology changed the village, and it quickly grew into a large city."},
    {L::OpeningInvention, 145, 127, 350, 225,
     "The villagers' most prized invention was the Darir Orodud 5000. It mashed grapes 5000 "
     "times faster than Bogrin."},
    {L::OpeningNoLongerNeeded, 145, 177, 350, 125,
     "No longer needed, Bogrin finds that things have changed a lot for him..."},

    {L::LakeRain, 250, 150, 350, 150, "Perhaps only the sound of the rain can feel Bogrin's pain..."},
    {L::LakeVoice, 5, 80, 200, 100, "Bogrin... I found you..."},
    {L::LakeRobotsCrazy, 5, 80, 250, 200, "The robots have gone crazy! They are destroying the whole city!"},
    {L::LakeDoSomething, 5, 80, 200, 200, "You must do something, Bogrin, or we are all doomed!"},
    {L::LakeLegendary, 5, 150, 250, 100, "The legendary... Bogrin Boots..."},
    {L::LakeWorthyFew, 5, 150, 250, 200,
     "They are given only to the worthy few with a pure heart and a size 18 foot."},
    {L::LakeTakeThem, 5, 120, 250, 200, "Take them and save us from the robots. Only you can."},
    {L::LakeMashThem, 5, 150, 250, 50, "... mash them ..."},

    {L::BossOwnsCity, 120, 50, 350, 150,
     "THE DARIR ORODUD 5000 OWNS THIS CITY NOW. NOTHING STANDS IN ITS WAY."},
    {L::BossPrepareToDie, 120, 50, 350, 150,
     "MASHING CREATURE DETECTED. IT MUST BE ELIMINATED. PREPARE TO DIE."},

    {L::EndingWhyDestroy, 350, 200, 250, 200,
     "The city is safe now... but why did he destroy the Darir Orodud 5000?!"},
    {L::EndingFewHouses, 200, 200, 250, 225,
     "Sure, it destroyed a few houses and killed a few people, but it might have stopped by "
     "itself."},
    {L::EndingGreatWine, 380, 200, 250, 150, "That is not a big price to pay for great wine."},
    {L::EndingTooFar, 280, 200, 250, 225,
     "Bogrin went too far this time. He will have to pay for what he has done."},
    {L::EndingLittleTime, 120, 5, 400, 150,
     "After saving the city from complete destruction, Bogrin had little time to celebrate..."},
    {L::EndingTheEnd, 220, 380, 200, 50, "...THE END..."},
    {L::EndingOrIsIt, 220, 380, 200, 50, "Or is it..."},
    {L::EndingStrangeMen, 120, 370, 400, 100, "Strange men suddenly arrived to help Bogrin."},
    {L::EndingVengeance, 145, 405, 350, 50, "They brought vengeance..."},
    {L::EndingAnotherDay, 145, 330, 350, 100, "And Bogrin lives to see another day... THE END"},
};

// The array takes its length from its rows, so an enum value added without a row, or a row without
// a value, stops the build here. Only the counts are compared: two rows in swapped places still
// compile, and each id would then show the other's text and window.
static_assert(sizeof kLines / sizeof kLines[0] == kStoryLineCount, "one entry per story line");

}  // namespace

// The pointer carries no length, so a caller that walks the table must stop after kStoryLineCount
// rows. The table is static, so the pointer stays valid and is not to be freed.
const StoryLineEntry* StoryLines() { return kLines; }

// Returns a reference into the static table, which callers may keep but not change. There is no
// failure result to test for, as an id outside the table gives the first row.
const StoryLineEntry& GetStoryLine(StoryLine id) {
  // A negative id turns into a very large unsigned number here, so the single upper bound below
  // catches both ends.
  size_t i = static_cast<size_t>(id);
  // StoryLine::Count is itself out of range, being one past the last row. At and During store it
  // as a filler in steps that have an action, and RunSteps does not look it up for those.
  return kLines[i < kStoryLineCount ? i : 0];
}

// Shares the fallback of GetStoryLine, so an unknown id gives the first row's text and not a null
// pointer.
const char* StoryText(StoryLine id) { return GetStoryLine(id).text; }
