/*
 * Shows the finished picture in timed steps: a pause, a fade-in, then a stretch in which the
 * picture grows and the title appears. One coroutine runs them all, writing `scene.finishedImage`
 * afresh on each frame, while Animate() measures progress by the frame clock.
 */
#include "play/scene/success_display.h"

#include "platform/scene.h"

namespace piecemeal {
namespace {

constexpr double PAUSE = 0.5;
constexpr double FADE_DURATION = 1;
constexpr double GROWTH_DURATION = 2;
constexpr float GROWTH = 0.15F;

/// Above the pieces, which are thicker the fewer they are.
float FinishedImageLevel(glm::ivec2 _grid) {
  // A 3 by 2 grid gives 0.08 * 6 / 3 = 0.16. From 6 pieces along the longer side, the level stays
  // at 0.08.
  constexpr float LOWEST_LEVEL = 0.08F;
  constexpr float FINEST_THICK_GRID = 6;
  return LOWEST_LEVEL *
         std::max(1.0F, FINEST_THICK_GRID / static_cast<float>(std::max(_grid.x, _grid.y)));
}

/// Starts and ends without a jolt.
float SmootherStep(float _t) { return _t * _t * _t * (_t * (6 * _t - 15) + 10); }

}  // namespace

void SuccessDisplay::Hide() {
  // Stopped first, so that no later frame brings back what the next lines clear.
  tasks.StopAll();
  scene.finishedImage.reset();
  SetTitleAlpha(0);
}

void SuccessDisplay::DisplaySuccess(std::function<void()> _onBegin) {
  tasks.Start(DisplaySuccess_Coroutine(std::move(_onBegin)));
}

void SuccessDisplay::SetTitle(const QString& _title) {
  title = _title.toUpper();
  emit Changed();
}

Task SuccessDisplay::DisplaySuccess_Coroutine(std::function<void()> _onBegin) {
  co_await Seconds(PAUSE);
  _onBegin();

  const glm::vec2 size = scene.board.size * FINISHED_IMAGE_SCALE;
  const float level = FinishedImageLevel(scene.grid);
  co_await Animate(FADE_DURATION, [&](float _share) {
    scene.finishedImage = {.size = size, .level = level, .alpha = _share};
  });
  // The last share of the fade can fall short of 1, so the alpha goes back to its default here.
  scene.finishedImage = {.size = size, .level = level};
  // The growth keeps whatever its last frame showed, a hair short of the end or not.
  co_await Animate(GROWTH_DURATION, [&](float _share) {
    const float eased = SmootherStep(_share);
    scene.finishedImage = {.size = size * (1 + GROWTH * eased), .level = level};
    SetTitleAlpha(eased);
  });
}

Task SuccessDisplay::Animate(double _seconds, std::function<void(float)> _step) {
  const FrameClock& clock = tasks.Clock();
  const double start = clock.Time();
  // With frames 0.4 s apart and one second to fill, `_step` gets 0, 0.4 and 0.8.
  while (clock.Time() - start <= _seconds) {
    _step(static_cast<float>((clock.Time() - start) / _seconds));
    co_await NextFrame();
  }
}

void SuccessDisplay::SetTitleAlpha(float _alpha) {
  titleAlpha = _alpha;
  emit Changed();
}

}  // namespace piecemeal
