/*
 * Feeds presses, motions and leaves to a gate by hand, without GTK, and checks when it holds
 * tooltips back.
 */
#include "host/tooltip_gate.h"

#include <gtest/gtest.h>

namespace nestkeep::host {
namespace {

struct Step {
  const char* what;
  double x;
  double y;
};

TEST(TooltipGate, WaitsAfterAPressUntilThePointerReallyMoves) {
  TooltipGate gate;
  EXPECT_TRUE(gate.allows_tooltip());
  gate.press(100, 100);
  EXPECT_FALSE(gate.allows_tooltip());
  // Jitter of a resting hand keeps the tooltip held back.
  for (Step s : {Step{"still", 100, 100}, Step{"one pixel", 101, 100}, Step{"diagonal", 102, 102}}) {
    gate.motion(s.x, s.y);
    EXPECT_FALSE(gate.allows_tooltip()) << s.what;
  }
  // Four pixels from the press at (100, 100) are enough, while the diagonal step to (102, 102),
  // about 2.8 away, was not.
  gate.motion(100, 104);
  EXPECT_TRUE(gate.allows_tooltip());
}

TEST(TooltipGate, MovementIsMeasuredFromThePressNotFromTheLastMotion) {
  TooltipGate gate;
  gate.press(10, 10);
  gate.motion(12, 10);
  // Only 1.5 from the previous motion, but 3.5 from the press at x = 10, which opens the gate.
  gate.motion(13.5, 10);
  EXPECT_TRUE(gate.allows_tooltip());
}

TEST(TooltipGate, LeavingTheViewOrANewPressResetsIt) {
  TooltipGate gate;
  gate.press(0, 0);
  gate.leave();
  EXPECT_TRUE(gate.allows_tooltip());
  gate.press(50, 50);
  gate.motion(0, 0);  // far from this press
  EXPECT_TRUE(gate.allows_tooltip());
  gate.press(0, 0);
  EXPECT_FALSE(gate.allows_tooltip());
}

}  // namespace
}  // namespace nestkeep::host
