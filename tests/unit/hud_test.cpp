// The health icon's frame by hit points, also outside the picture's range.

#include <gtest/gtest.h>

#include "hud/HUD.h"

namespace {

TEST(HUD, HealthIconFrameByHitPoints) {
  const struct {
    int hp, frame;
  } cases[] = {{5, 0}, {4, 1}, {1, 4}, {0, 5}, {-3, 5}, {9, 0}, {-2147483647, 5}, {2147483647, 0}};
  for (const auto& c : cases) EXPECT_EQ(HudFrameFor(c.hp), c.frame) << "HP " << c.hp;
}

}  // namespace
