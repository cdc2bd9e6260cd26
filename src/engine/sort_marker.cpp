/*
 * Shows a pin that hops above a point, with alpha easing in and out. A replaced or hidden pin
 * moves to `retired`, where it goes on hopping until its fade reaches 0 and `Update` removes it.
 * `Markers` scales the pins for the camera without changing them.
 */
#include "engine/sort_marker.h"

#include <numbers>

#include <glm/common.hpp>

#include "engine/geometry.h"

namespace piecemeal {
namespace {

constexpr float MARKER_HEIGHT = 0.04F;
constexpr float MARKER_SIZE = 0.06F;
constexpr float FULL_SIZE_DISTANCE = 2;
constexpr double FADE_DURATION = 0.5;
constexpr double BOB_DISTANCE = 0.03;

/// One hop a second, up and away from the viewer.
glm::vec3 MarkerMotion(double _now) {
  // The absolute sine makes each half wave a hop: the height is 0 at whole seconds and 0.03
  // halfway between.
  const auto hop = static_cast<float>(BOB_DISTANCE * std::abs(std::sin(std::numbers::pi * _now)));
  return {0, hop, hop};
}

}  // namespace

void AlphaFade::Fade(float _endAlpha, double _now) {
  // This reads the old fade, so it must come before the two fields below change.
  startAlpha = Alpha(_now);
  endAlpha = _endAlpha;
  fadeStartTime = _now;
}

float AlphaFade::Alpha(double _now) const {
  return std::lerp(startAlpha, endAlpha,
                   SmoothStep(static_cast<float>((_now - fadeStartTime) / FADE_DURATION)));
}

void SortMarker::DisplayMarker(glm::vec3 _targetPoint) {
  HideMarker();
  if (!IsFinite(_targetPoint)) return;
  const glm::vec3 position = _targetPoint + glm::vec3(0, 0, MARKER_HEIGHT);
  markerObject = Pin{position, position, {}};
  markerObject->fade.Fade(1, clock.UnscaledTime());
}

void SortMarker::HideMarker() {
  if (!markerObject) return;
  // The copy takes its running fade along, so a pin hidden halfway in fades out from the alpha it
  // had.
  retired.emplace_back(*markerObject).fade.Fade(0, clock.UnscaledTime());
  markerObject.reset();
}

std::optional<glm::vec3> SortMarker::Position() const {
  return markerObject ? std::optional(markerObject->position) : std::nullopt;
}

void SortMarker::Update() {
  const double now = clock.UnscaledTime();
  std::erase_if(retired, [now](const Pin& _pin) { return _pin.fade.Alpha(now) == 0; });
  for (Pin& pin : retired) pin.position = pin.startPos + MarkerMotion(now);
  if (markerObject) markerObject->position = markerObject->startPos + MarkerMotion(now);
}

std::vector<SceneMarker> SortMarker::Markers(float _zoomDistance) const {
  const float scale = std::min(1.0F, _zoomDistance / FULL_SIZE_DISTANCE);
  std::vector<SceneMarker> markers;
  const auto show = [&](const Pin& _pin) {
    // Size and height above the spot shrink together. At a zoom distance of 1 the scale is 0.5, so
    // the pin is 0.03 large and half as high.
    const glm::vec3 spot = _pin.startPos - glm::vec3(0, 0, MARKER_HEIGHT);
    markers.push_back({glm::mix(spot, _pin.position, scale), MARKER_SIZE * scale,
                       _pin.fade.Alpha(clock.UnscaledTime())});
  };
  std::ranges::for_each(retired, show);
  if (markerObject) show(*markerObject);
  return markers;
}

}  // namespace piecemeal
