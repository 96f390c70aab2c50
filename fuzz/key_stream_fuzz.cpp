// SPDX-License-Identifier: GPL-3.0-or-later
// The key lines a driving program sends, read as the frames go: the bytes arrive through a
// pipe in slices of sizes the input picks, between frames. A script that parses whole gives
// the same events through the stream.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzSupport.h"
#include "engine/KeyInput.h"
#include "engine/KeyScript.h"

namespace {

auto Key(const KeyEvent& e) { return std::make_tuple(e.frame, e.vk, e.down); }

bool HasLongLine(const std::string& text) {
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
    if (nl - start > 1024) return true;
  }
  return text.size() - start > 1024;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QuietNotices();
  if (size < 1) return 0;
  // The first byte seeds the slice sizes; the rest is what the driver sends.
  unsigned seed = data[0];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  int fds[2];
  if (pipe(fds) != 0) return 0;
  fcntl(fds[1], F_SETFL, O_NONBLOCK);
  std::vector<KeyEvent> streamed;
  {
    KeyInput input;
    input.OpenStream(fds[0], "standard input");
    long long frame = 0;
    auto take = [&](long long f) {
      for (const KeyEvent& e : input.EventsFor(f, 0)) streamed.push_back(e);
    };
    for (size_t at = 0; at < text.size();) {
      seed = seed * 1103515245u + 12345u;
      const size_t slice = std::min<size_t>(text.size() - at, 1 + (seed >> 16) % 700);
      const ssize_t n = write(fds[1], text.data() + at, slice);
      if (n > 0) at += static_cast<size_t>(n);
      // A full pipe: the reader takes everything it has before more comes.
      take(n > 0 ? frame++ : (frame = LLONG_MAX));
    }
    close(fds[1]);
    for (int i = 0; i < 10000 && !input.ended(); ++i) take(LLONG_MAX);
    if (!input.ended()) std::abort();
    take(LLONG_MAX);
  }
  close(fds[0]);

  std::vector<KeyEvent> parsed;
  std::string error;
  if (HasLongLine(text) || !ParseKeyScript(text, &parsed, &error)) return 0;
  auto byKey = [](const KeyEvent& a, const KeyEvent& b) { return Key(a) < Key(b); };
  std::sort(parsed.begin(), parsed.end(), byKey);
  std::sort(streamed.begin(), streamed.end(), byKey);
  if (parsed.size() != streamed.size()) std::abort();
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (Key(parsed[i]) != Key(streamed[i])) std::abort();
  }
  return 0;
}
