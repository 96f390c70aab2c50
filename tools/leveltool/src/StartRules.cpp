// Where the player is put down by the level itself: wholly on screen with the camera at its
// limits, so that a start never leaves him half outside the view.
#include "Placed.h"
#include "Rules.h"
#include "SceneFacts.h"
#include "engine/Notice.h"

namespace {
constexpr int kPlayerPicture = 192;  // his picture is this wide and high
}  // namespace

void CheckStartsOnScreen(CheckContext& c) {
  const int left = kHiddenLeft, right = kTile * c.f.w - kHiddenRight;
  const int top = kHiddenTop, bottom = kTile * c.f.h - kHiddenBottom;
  for (const Placed& e : c.placed) {
    if (!e.start) continue;
    const int x = e.sprite.x, y = e.sprite.y;
    if (x >= left && x + kPlayerPicture <= right && y >= top && y + kPlayerPicture <= bottom) continue;
    c.Error(e.where, FormatText("the player's picture spans x %d to %d, y %d to %d, but the camera shows at most x "
                                "%d to %d, y %d to %d; move the start inside",
                                x, x + kPlayerPicture, y, y + kPlayerPicture, left, right, top, bottom));
  }
}
