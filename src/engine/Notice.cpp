// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/Notice.h"

#include <cstdarg>
#include <cstdio>
#include <set>

#include "engine/GameEngine.h"
#include "platform/Platform.h"

namespace {
bool gHeadless = true;
bool gSilent = false;
bool gImageFailureSeen = false;
std::set<std::string> gShown;
std::vector<std::string> gLog;
}  // namespace

void SetNoticesHeadless(bool headless) { gHeadless = headless; }

void SetNoticesSilent(bool silent) { gSilent = silent; }

const std::vector<std::string>& NoticeLog() { return gLog; }

void ClearNoticeLog() {
  gLog.clear();
  gShown.clear();
  gImageFailureSeen = false;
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
  // A box that came up every frame (a key held on a broken level) would lock the game.
  if (!gShown.insert(text).second) return;
  gLog.push_back(text);
  if (gSilent) return;
  std::fprintf(stderr, "bogrin: %s\n", text.c_str());

  bool quiet = gHeadless || (kind == NoticeKind::ImageLoad && gImageFailureSeen);
  if (kind == NoticeKind::ImageLoad) gImageFailureSeen = true;
  if (quiet) return;

  platform::ShowMessageBox(text);
  // The key-up of a key held while the box was up went to the box.
  if (GameEngine::gEngine) {
    for (bool& k : GameEngine::gEngine->keys) k = false;
  }
}
