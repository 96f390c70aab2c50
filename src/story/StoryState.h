// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game-wide story state and the resources of the title menu and of the full-screen story
// pictures. NewGame fills it once at start-up.

class GImage;
class GMusic;
class GSound;

using BOOL = int;

class Data {
 public:
  static constexpr int kStoryPictures = 7;  // opening0..2, closing, closing2..4
  static constexpr int kNoScreen = -1;
  static constexpr int kBlackScreen = 8;
  static constexpr int kMenuEntries = 3;  // start, start in full screen, quit

  // --- story state ---
  static BOOL lakeScene;  // the lake scene has been played
  static int EyeBabyKills;

  // --- resources ---
  static GMusic* titleMusic;  // under the title menu and the opening's first pictures
  static GMusic* music1;      // the main theme
  static GMusic* music2;      // the epilogue
  static GImage* opening[kStoryPictures];
  static GImage* menuScreen;
  static GImage* menuPointer;
  static GSound* wavRain;  // the rain loop
  static BOOL rainHushed;  // stopped by a level without rain

  // Full-screen picture over the level: kNoScreen, 0..6 an entry of opening, kBlackScreen.
  static int showScreen;

  // --- title menu ---
  static int menuPos;  // 0..2
  static BOOL menuOn;

  // Resets the story state and loads the pictures, the rain and the music. A missing picture
  // is reported and then draws nothing.
  static void NewGame();
  // Releases the sounds NewGame made, forgets the pictures and leaves the menu and the
  // story picture off (end of run, tests).
  static void FreeData();
};
