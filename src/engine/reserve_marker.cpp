/*
 * Derives the visibility and the end of a name label from two times, its appearance and its
 * release, so nothing has to be advanced each frame.
 */
#include "engine/reserve_marker.h"

#include <algorithm>

#include "base/log.h"

namespace piecemeal {
namespace {

constexpr double APPEAR_DURATION = 0.4;
constexpr double PAUSE_BEFORE_DISAPPEAR_DURATION = 0.8;
constexpr double DISAPPEAR_DURATION = 0.8;
constexpr double MAX_ALLOWED_DURATION = 20;

}  // namespace

void ReserveMarker::Init(std::string _username, double _now) {
  username = std::move(_username);
  // Read before the times change. At an alpha of 0.5 the start is put 0.2 seconds back, and the
  // label goes on from 0.5 without a jump.
  const float alpha = Alpha(_now);
  activateTime = _now - alpha * APPEAR_DURATION;
  deactivateTime.reset();
  Log::Verbose("ReserveMarker cur alpha: {}, activateTime: {}, cur time: {}", alpha, activateTime,
               _now);
}

bool ReserveMarker::IsOver(double _now) const {
  const std::optional<double> fading = Fading(_now);
  // A released label ends 0.8 + 0.8 = 1.6 seconds after its release, one that is never released
  // after 20.
  return fading ? *fading >= DISAPPEAR_DURATION : _now - activateTime >= MAX_ALLOWED_DURATION;
}

float ReserveMarker::Alpha(double _now) const {
  const std::optional<double> fading = Fading(_now);
  // During the pause the fade-in formula still applies, so a label released early finishes
  // appearing before it fades.
  const double alpha =
      fading ? 1 - *fading / DISAPPEAR_DURATION : (_now - activateTime) / APPEAR_DURATION;
  return static_cast<float>(std::clamp(alpha, 0.0, 1.0));
}

std::optional<double> ReserveMarker::Fading(double _now) const {
  if (!deactivateTime || _now - *deactivateTime < PAUSE_BEFORE_DISAPPEAR_DURATION)
    return std::nullopt;
  return _now - *deactivateTime - PAUSE_BEFORE_DISAPPEAR_DURATION;
}

}  // namespace piecemeal
