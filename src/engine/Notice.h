// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's blocking notices ("Could not open level ...", "Error Loading File: ..."). With a
// display they are message boxes; headless they go to standard error and never block. The
// text is always shown as given, never used as a format.

#include <string>
#include <vector>

enum class NoticeKind {
  Normal,
  // A failed picture load: the quit is already requested, so only the first one is a box.
  ImageLoad,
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

// Silent: only logged, for tools that report the texts in their own form.
void SetNoticesSilent(bool silent);

// Every distinct text noticed so far, in order (tests read it).
const std::vector<std::string>& NoticeLog();
void ClearNoticeLog();
