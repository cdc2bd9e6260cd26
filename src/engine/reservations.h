#pragma once

#include <string>
#include <vector>

#include "base/frame_clock.h"
#include "engine/piece_grid.h"
#include "engine/reserve_marker.h"
#include "engine/table_hooks.h"

namespace piecemeal {

/// The pieces that other players hold. Here they hover where they were picked up, under the
/// holder's name, until that player's move arrives or the reservation runs out.
class Reservations {
 public:
  Reservations(const PieceGrid& _grid, const TableHost& _host, const FrameClock& _clock)
      : grid(_grid), host(_host), clock(_clock) {}

  /// Reserves a piece with its group. Does nothing to one that is reserved already or cannot be
  /// moved.
  void ReservePiece(Piece& _piece, const std::string& _username);
  /// Releases a piece with its group.
  void UnreservePiece(Piece& _piece);

  /// Once a frame: releases the oldest reservation if its time is up.
  void Update();
  /// Forgets everything, for a new build.
  void Clear();
  [[nodiscard]] std::vector<SceneLabel> Labels() const;

 private:
  struct Reservation {
    Piece* piece;
    double time;
  };

  void ShowLabel(const Piece& _piece, const std::string& _username);

  const PieceGrid& grid;
  const TableHost& host;
  const FrameClock& clock;
  /// The oldest first.
  std::vector<Reservation> reservedPieces;
  std::vector<ReserveMarker> activeReserveMarkers;
};

}  // namespace piecemeal
