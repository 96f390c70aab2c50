// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Scripted key presses for headless runs and bug reports: one event a line, "FRAME down KEY"
// or "FRAME up KEY", KEY a virtual-key code or a name; "#" starts a comment. A driving program
// may also send "FRAME go": frames up to FRAME may run (a file may hold it too; it changes
// nothing there).

#include <cstdio>
#include <string>
#include <vector>

struct KeyEvent {
  long long frame;
  int vk;
  bool down;
};

// Virtual-key code of a key name (Left, Right, Up, Down, Enter, Escape, Space, Tab, Backspace,
// Shift, Ctrl, Alt, Pause, a letter) or
// of a number 0..255; -1 when it is neither.
int KeyCodeFromName(const std::string& name);
// The name a recording uses for a code: a name where there is one, else the number.
std::string KeyName(int vk);

// One line of a script. Blank for empty and comment-only lines; on error says why, without
// the line number.
struct KeyLine {
  enum Kind { Blank, Event, Go } kind = Blank;
  KeyEvent event{};  // Go uses only the frame
};
bool ParseKeyLine(const std::string& line, KeyLine* out, std::string* error);

// Events in frame order (the order of the file within a frame). On error names the line.
bool ParseKeyScript(const std::string& text, std::vector<KeyEvent>* out, std::string* error);
std::string FormatKeyEvent(const KeyEvent& e);

// Every change of the key array, one frame at a time: the lines to record for this frame.
class KeyRecorder {
 public:
  std::string Frame(long long frame, const bool keys[256]);

 private:
  bool last_[256] = {};
};
