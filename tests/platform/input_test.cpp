/*
 * Tests that input reported between two frames is spread over the following ones, so a quick
 * press, drag and release is not lost. Events are reported first, and each BeginFrame then moves
 * on to the next step, whose state the checks read.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

namespace piecemeal {
namespace {

TEST(Input, ADragBetweenTwoFramesIsSeenStepByStep) {
  Input input;
  input.MovePointer({10, 10});
  input.SetButton(MouseButton::Left, true);
  input.MovePointer({20, 10});
  input.MovePointer({50, 10});
  input.SetButton(MouseButton::Left, false);

  input.BeginFrame();
  EXPECT_TRUE(input.Pressed(MouseButton::Left));
  EXPECT_EQ(input.PointerPosition().x, 10);
  // The two moves are merged into one step from 10 to 50, and the 40 units travelled are reported
  // as a movement of 4.
  input.BeginFrame();
  EXPECT_TRUE(input.Held(MouseButton::Left) && !input.Pressed(MouseButton::Left));
  EXPECT_EQ(input.PointerPosition().x, 50);
  EXPECT_FLOAT_EQ(input.MouseMovement().x, 4);
  input.BeginFrame();
  EXPECT_TRUE(input.Released(MouseButton::Left));
  input.BeginFrame();
  EXPECT_FALSE(input.Held(MouseButton::Left) || input.Released(MouseButton::Left));
}

TEST(Input, AFingerGoesThroughItsPhasesAndLosingTheFocusLetsGo) {
  Input input;
  input.SetKey(Key::W, true);
  input.ReportTouch({7, {1, 1}, TouchPhase::Began});
  input.ReportTouch({7, {5, 1}, TouchPhase::Moved});
  // Two reports give the first two phases, one per frame; the third frame has no news, so the
  // finger is stationary.
  for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary}) {
    input.BeginFrame();
    EXPECT_EQ(input.Touches().at(0).phase, phase);
  }
  EXPECT_EQ(input.PointerPosition().x, 5);

  // Letting go also takes effect at the next frame: the key is released and the touch shows as
  // canceled for one frame before it disappears.
  input.ReleaseAll();
  input.BeginFrame();
  EXPECT_TRUE(input.Released(Key::W));
  EXPECT_EQ(input.Touches().at(0).phase, TouchPhase::Canceled);
  input.BeginFrame();
  EXPECT_TRUE(input.Touches().empty());
}

}  // namespace
}  // namespace piecemeal
