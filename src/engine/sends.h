#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/frame_clock.h"
#include "base/task.h"
#include "engine/connector.h"

namespace piecemeal {

/// A piece, with its group, that is to glide across the table and be dropped there.
struct Send {
  static constexpr float SEND_SPEED = 5;

  Piece* piece = nullptr;
  glm::vec3 offset{};
  /// For a sort: where the pivot is to end, in place of the offset's x and y and of the end angle.
  /// The piece may be moved while it waits; it stays behind if it joins a group or another player
  /// takes it.
  std::optional<glm::vec2> seat{};
  float endAngle = 0;
  float speed = SEND_SPEED;
  /// Seconds before it sets off from wherever it is then.
  float delay = 0;
  glm::vec3 dropVelocity{};
  Snapping snapping = Snapping::NEIGHBOURS_AND_BOARD;
  int creditUserID = NO_USER;
  /// Runs after the drop, or in its place if the piece was placed or picked up first.
  std::function<void()> afterwards{};
};

/// The pieces that move without a local hand: replayed moves, sorts and group moves.
class Sends {
 public:
  Sends(const PieceGrid& _grid, Connector& _connector, const FrameClock& _clock, TaskScope& _tasks)
      : grid(_grid), connector(_connector), clock(_clock), tasks(_tasks) {}

  /// Never moves a piece that is placed or in the local player's hand. Numbers that are not finite
  /// change nothing.
  void SendPiece(Send _send);
  /// Ends at once the glides of a piece's group and of the groups that it could join.
  void FinishAround(const Piece& _piece);
  /// Ends every glide at once, so that a saved state holds what they connect.
  void FinishAll();

  void Update();
  /// Abandons every glide, for a new build.
  void Clear();

 private:
  struct Glide {
    Send send;
    glm::vec3 start;
    glm::vec3 end;
    float startAngle;
    double startTime;
    double duration;
  };

  void SetOff(Send _send);
  void Pose(const Glide& _glide, float _progress) const;
  /// Ends the glides that the test picks, the oldest first.
  void Finish(const std::function<bool(const Glide&)>& _isDue);
  [[nodiscard]] bool Adjoins(const Piece& _piece, const Piece& _other) const;

  const PieceGrid& grid;
  Connector& connector;
  const FrameClock& clock;
  TaskScope& tasks;
  std::vector<Glide> glides;
};

}  // namespace piecemeal
