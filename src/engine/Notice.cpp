// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Notice.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <map>

#include "engine/GameEngine.h"
#include "platform/Platform.h"

namespace {
bool gHeadless = true;
bool gSilent = false;
bool gImageFailureSeen = false;
NoticeShower gShower = nullptr;
std::vector<std::string> gLog;
unsigned long long gCount = 0;

// Far more kinds than the game has texts; past it, new kinds are only counted.
constexpr size_t kMaxKinds = 256;

// Texts alike but for their numbers.
struct NoticeKindSeen {
  std::vector<std::string> shown;  // at most kAlikeNoticesShown
  unsigned long long leftOut = 0;
  std::string lastLeftOut;
};
std::map<std::string, NoticeKindSeen> gKinds;
unsigned long long gOtherKindsLeftOut = 0;

// The text with each run of digits as one "#".
std::string KindOf(const std::string& text) {
  std::string kind;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (!digit) {
      kind += text[i];
    } else if (i == 0 || text[i - 1] < '0' || text[i - 1] > '9') {
      kind += '#';
    }
  }
  return kind;
}

// False when the text is not to be shown: the same text again, or one too many alike.
bool Admit(const std::string& text) {
  const std::string kind = KindOf(text);
  auto it = gKinds.find(kind);
  if (it == gKinds.end()) {
    if (gKinds.size() >= kMaxKinds) {
      ++gOtherKindsLeftOut;
      return false;
    }
    it = gKinds.emplace(kind, NoticeKindSeen()).first;
  }
  NoticeKindSeen& seen = it->second;
  // A box that came up every frame (a key held on a broken level) would lock the game.
  if (std::find(seen.shown.begin(), seen.shown.end(), text) != seen.shown.end()) return false;
  if (seen.shown.size() < static_cast<size_t>(kAlikeNoticesShown)) {
    seen.shown.push_back(text);
    return true;
  }
  ++seen.leftOut;
  seen.lastLeftOut = text;
  return false;
}

void Log(const std::string& text) {
  if (gLog.size() >= kNoticeLogSize) gLog.erase(gLog.begin());
  gLog.push_back(text);
  ++gCount;
}

void LogAndPrint(const std::string& text) {
  Log(text);
  if (!gSilent) std::fprintf(stderr, "bogrin: %s\n", text.c_str());
}

}  // namespace

void SetNoticesHeadless(bool headless) { gHeadless = headless; }

void SetNoticesSilent(bool silent) { gSilent = silent; }

void SetNoticeShower(NoticeShower show) { gShower = show; }

const std::vector<std::string>& NoticeLog() { return gLog; }

unsigned long long NoticeCount() { return gCount; }

void ClearNoticeLog() {
  gLog.clear();
  gKinds.clear();
  gOtherKindsLeftOut = 0;
  gImageFailureSeen = false;
}

void ReportNoticesLeftOut() {
  for (auto& [kind, seen] : gKinds) {
    if (seen.leftOut == 0) continue;
    LogAndPrint(FormatText("\u2026 %llu more like this: %s", seen.leftOut, seen.lastLeftOut.c_str()));
    seen.leftOut = 0;
  }
  if (gOtherKindsLeftOut > 0) {
    LogAndPrint(FormatText("\u2026 %llu more notices", gOtherKindsLeftOut));
    gOtherKindsLeftOut = 0;
  }
}

namespace {

// Length of the well-formed UTF-8 sequence at s[i], or 0.
size_t Utf8Length(const std::string& s, size_t i) {
  auto b = static_cast<unsigned char>(s[i]);
  size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 && b < 0xF0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

}  // namespace

std::string EscapeNoticeText(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7F) {
      out += text[i++];
    } else if (size_t n = b >= 0x80 ? Utf8Length(text, i) : 0) {
      out.append(text, i, n);
      i += n;
    } else {
      out += FormatText("\\x%02X", b);
      ++i;
    }
  }
  return out;
}

bool ImageLoadFailed() { return gImageFailureSeen; }

std::string FormatText(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

void ShowNotice(const std::string& raw, NoticeKind kind) {
  // Names and words in a notice may come from a broken file.
  const std::string text = EscapeNoticeText(raw);
  if (kind != NoticeKind::Status && !Admit(text)) return;
  LogAndPrint(text);
  if (gSilent) return;

  // A picture that failed ends the run: its first notice is as good as fatal.
  const bool box = kind == NoticeKind::Fatal || (kind == NoticeKind::ImageLoad && !gImageFailureSeen);
  if (kind == NoticeKind::ImageLoad) gImageFailureSeen = true;
  if (gHeadless) return;
  if (!box) {
    // A box here would stop the game until someone clicks it.
    if (gShower) gShower(text, kind);
    return;
  }
  platform::ShowMessageBox(text);
  // The key-up of a key held while the box was up went to the box.
  if (GameEngine::gEngine) {
    for (bool& k : GameEngine::gEngine->keys) k = false;
  }
}
