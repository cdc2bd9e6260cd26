/*
 * Moves a pop-up's opacity and scale from one state to another, one step a frame.
 * `StartTransition` records the goal and starts the `Tween` coroutine, which publishes each step
 * through `SetState` and leaves the last one to `EndTransition`, so a finished tween and one cut
 * short land on the same values.
 */
#include "shell/gui_transition.h"

#include <cmath>
#include <numbers>

namespace piecemeal {

GUITransition::GUITransition(Scheduler& _scheduler, bool _pickUpWhereInterrupted)
    : pickUpWhereInterrupted(_pickUpWhereInterrupted), tasks(_scheduler) {}

void GUITransition::StartTransition(double _startAlpha, double _endAlpha, double _startScale,
                                    double _endScale, bool _deactivateAfterTransition,
                                    double _delay, double _duration, Type _type) {
  if (_duration != SAME_DURATION) transitionDuration = _duration;
  // Must ask about the old tween before it is stopped below. If that one was halfway through a
  // fade, the new one starts from 0.5 and not from `_startAlpha`.
  if (!pickUpWhereInterrupted || !tween.Running()) SetState(_startAlpha, _startScale);
  endAlpha = _endAlpha;
  endScale = _endScale;
  deactivateAfterTransition = _deactivateAfterTransition;
  SetActive(true);
  tween.Stop();
  tween = tasks.Start(Tween(alpha, scale, tasks.Clock().UnscaledTime() + _delay, _type));
}

void GUITransition::FadeOut() {
  if (active) StartTransition(1, 0, 1, 1, true);
}

Task GUITransition::Tween(double _startAlpha, double _startScale, double _startTime, Type _type) {
  while (true) {
    co_await NextFrame();
    const double elapsed = tasks.Clock().UnscaledTime() - _startTime;
    if (elapsed >= transitionDuration) break;
    // A delay puts the start time in the future, and until then the state holds still.
    if (elapsed < 0) continue;
    double t = elapsed / transitionDuration;
    // Fast at first and slow at the end: halfway through the time, about 0.71 of the way is done.
    if (_type == Type::Smooth) t = std::sin(t * std::numbers::pi / 2);
    SetState(std::lerp(_startAlpha, endAlpha, t), std::lerp(_startScale, endScale, t));
  }
  EndTransition();
}

void GUITransition::EndTransition() {
  if (!tween.Running()) return;
  tween.Stop();
  SetState(endAlpha, endScale);
  if (deactivateAfterTransition) SetActive(false);
}

void GUITransition::SetState(double _alpha, double _scale) {
  alpha = _alpha;
  scale = _scale;
  emit stateChanged();
}

void GUITransition::SetActive(bool _active) {
  // Hiding drops the tween where it stands, without the jump to its goal.
  if (!_active) tween.Stop();
  if (std::exchange(active, _active) != _active) emit activeChanged();
}

}  // namespace piecemeal
