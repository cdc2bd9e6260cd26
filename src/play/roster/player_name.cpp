/*
 * Holds the state behind one name tag and signals the view when something it shows has changed.
 * Flags are copied from the shared user flags on request, and volume is reduced to a small number
 * of colour steps. A tap shows the full name for a while through a timed task, whatever length the
 * list has chosen.
 */
#include "play/roster/player_name.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/vec4.hpp>

#include "records/user_info.h"
#include "shell/state/user_flags.h"

namespace piecemeal {

namespace {

constexpr glm::vec4 LOW_VOLUME_COLOR(0, 0, 0, 0.5F);
constexpr glm::vec4 HIGH_VOLUME_COLOR(0.8F, 0.8F, 0.61F, 0.5F);
/// Anything quieter is taken for the room, not the player.
constexpr double SPEECH_VOLUME = 0.1;
// Twenty steps are numbered 0 to 19.
constexpr int LAST_STEP = PlayerName::NUM_COLOR_STEPS - 1;

}  // namespace

PlayerName::PlayerName(int _userId, QString _username, const UserFlags& _states,
                       Scheduler& _scheduler)
    : userId(_userId), username(std::move(_username)), states(_states), tasks(_scheduler) {}

void PlayerName::SetUsername(const QString& _username) {
  username = _username;
  emit TextChanged();
}

void PlayerName::Layout(bool _shorten) {
  if (std::exchange(shorten, _shorten) != _shorten) emit TextChanged();
}

QString PlayerName::NameText() const {
  return shorten && !tempFullLength ? GetAbbreviation(username) : username;
}

void PlayerName::UpdateUserState() {
  // These are copies, so a changed flag shows only after this is called again.
  handRaised = states.UserHandRaised(userId);
  muted = states.UserIsMuted(userId);
  localMuted = states.UserIsLocalMuted(userId);
  ignored = states.UserIsIgnored(userId);
  emit IconsChanged();
}

void PlayerName::DisplayVolume(double _volume) {
  // Rounding to whole steps avoids a repaint for every tiny change. A volume of 0.09 gives step 0,
  // 0.1 gives 1.9 and so 2, and anything above 1 is capped at 19.
  const double step = _volume >= SPEECH_VOLUME ? std::min(_volume, 1.0) * LAST_STEP : 0;
  const auto rounded = static_cast<int>(std::nearbyint(step));
  if (std::exchange(colorStep, rounded) != rounded) emit BackgroundChanged();
}

QColor PlayerName::Background() const {
  // The cast matters: integer division would give 0 for every step below the last.
  const glm::vec4 color =
      glm::mix(LOW_VOLUME_COLOR, HIGH_VOLUME_COLOR, static_cast<float>(colorStep) / LAST_STEP);
  return QColor::fromRgbF(color.r, color.g, color.b, color.a);
}

void PlayerName::SetPosition(QPointF _position) {
  if (std::exchange(position, _position) != _position) emit PositionChanged();
}

void PlayerName::OnClick(QPointF _topCentre) {
  // An earlier tap's task would end the full name too soon, so it is stopped and the wait begins
  // anew.
  tasks.StopAll();
  tasks.Start(TempShowFullLength());
  emit Clicked(userId, _topCentre);
}

Task PlayerName::TempShowFullLength() {
  tempFullLength = true;
  emit TextChanged();
  co_await UnscaledSeconds(TEMP_FULL_LENGTH_DURATION);
  tempFullLength = false;
  emit TextChanged();
}

}  // namespace piecemeal
