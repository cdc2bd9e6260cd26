#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/piece.h"

namespace piecemeal {

/// The label with a player's name that follows the piece they hold. Times are on the unscaled
/// clock.
class ReserveMarker {
 public:
  ReserveMarker(const Piece& _piece, std::string _username, double _now)
      : piece(&_piece), username(std::move(_username)), activateTime(_now) {}

  /// Shows the label again, fading in from however visible it still is.
  void Init(std::string _username, double _now);
  /// Lets it linger for a moment and then fade out.
  void Deactivate(double _now) { deactivateTime = _now; }

  [[nodiscard]] bool IsOver(double _now) const;
  [[nodiscard]] const Piece* GetPiece() const { return piece; }
  [[nodiscard]] SceneLabel Label(double _now) const {
    return {username, piece->position, Alpha(_now)};
  }

 private:
  [[nodiscard]] float Alpha(double _now) const;
  /// Seconds since the fade-out began, if it has.
  [[nodiscard]] std::optional<double> Fading(double _now) const;

  const Piece* piece;
  std::string username;
  double activateTime;
  std::optional<double> deactivateTime;
};

}  // namespace piecemeal
