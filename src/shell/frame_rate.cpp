/*
 * Lowers the target after a stretch without input and restores it on the first frame with a touch,
 * a scroll or the left button held.
 */
#include "shell/frame_rate.h"

#include "base/frame_clock.h"
#include "platform/input.h"

namespace piecemeal {

void FrameRate::Throttle() {
  const bool scrolled = input.MouseScroll() != 0 || input.SidewaysScroll() != 0;
  if (input.Held(MouseButton::Left) || !input.Touches().empty() || scrolled) {
    prevUserActiveTime = clock.UnscaledTime();
    // A target that is neither of the two constants is left as it was set.
    if (target == INACTIVE_TARGET_FRAMERATE) target = ACTIVE_TARGET_FRAMERATE;
  } else if (target == ACTIVE_TARGET_FRAMERATE &&
             clock.UnscaledTime() - prevUserActiveTime > USER_ACTIVE_TIMOUT) {
    target = INACTIVE_TARGET_FRAMERATE;
  }
}

}  // namespace piecemeal
