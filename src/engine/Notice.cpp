#include "engine/Notice.h"

#include <cstdarg>
#include <cstdio>
#include <set>

#include "engine/GameEngine.h"
#include "platform/Platform.h"

namespace {
bool gHeadless = true;
bool gImageFailureSeen = false;
std::set<std::string> gShown;
std::vector<std::string> gLog;
}  // namespace

void SetNoticesHeadless(bool headless) { gHeadless = headless; }

const std::vector<std::string>& NoticeLog() { return gLog; }

void ClearNoticeLog() {
  gLog.clear();
  gShown.clear();
  gImageFailureSeen = false;
}

std::string FormatText(const char* fmt, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, fmt);
  vsnprintf(buf, sizeof buf, fmt, ap);
  va_end(ap);
  return buf;
}

void ShowNotice(const std::string& text, NoticeKind kind) {
  // A box that came up every frame (a key held on a broken level) would lock the game.
  if (!gShown.insert(text).second) return;
  gLog.push_back(text);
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
