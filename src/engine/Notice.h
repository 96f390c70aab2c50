// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's notices ("Could not open level ...", "Error Loading File: ..."). Each goes to
// standard error; in a window the game shows it for a while at the top of the picture, and
// only what ends the program is a message box. The text is always shown as given, never used
// as a format.

#include <string>
#include <vector>

enum class NoticeKind {
  Normal,
  // The program ends after it (no data, no window): a message box where there is a display.
  Fatal,
  // A failed picture load: the quit is already requested, so only the first one is a box.
  ImageLoad,
  // Says how something came out ("saved ...", the window made smaller) and needs no answer:
  // logged and printed, never a box, and never counted as alike.
  Status,
};

void ShowNotice(const std::string& text, NoticeKind kind = NoticeKind::Normal);

// printf-style convenience for texts built from data: the data goes in as arguments.
std::string FormatText(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Control bytes and bytes that are not UTF-8 as \xNN; the notices do this to every text.
std::string EscapeNoticeText(const std::string& text);

// True once a picture failed to load: the run then ends as a failed start.
bool ImageLoadFailed();

// Headless: no boxes at all.
void SetNoticesHeadless(bool headless);

// Where a window shows the notices that are no box (Normal and Status); none: nowhere.
using NoticeShower = void (*)(const std::string& text, NoticeKind kind);
void SetNoticeShower(NoticeShower show);

// Silent: only logged, for tools that report the texts in their own form.
void SetNoticesSilent(bool silent);

// Texts alike but for their numbers (a broken line after line) are shown this many times;
// the rest are only counted, and ReportNoticesLeftOut says how many.
constexpr int kAlikeNoticesShown = 3;
// NoticeLog keeps the newest this many.
constexpr size_t kNoticeLogSize = 64;

// The newest texts shown, oldest first (the window's notice line and tests read it).
const std::vector<std::string>& NoticeLog();
// How many texts were shown since the start: grows by one with each new entry of the log.
unsigned long long NoticeCount();
void ClearNoticeLog();

// "... N more like this: TEXT" for each kind that was left out, to standard error and the
// log but never as a box; called as the run ends.
void ReportNoticesLeftOut();
