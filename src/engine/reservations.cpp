/*
 * Marks a whole group as held by another player, lifts it and shows a name over it until it is
 * released or its time runs out. The flag on a piece and its entry in the list change together,
 * and entries are appended with the current time, which keeps the oldest in front. Labels have a
 * list of their own because they outlast the reservation while they fade.
 */
#include "engine/reservations.h"

#include <algorithm>

#include "base/log.h"
#include "engine/groups.h"

namespace piecemeal {
namespace {

constexpr double RESERVE_TIMEOUT = 10;

}  // namespace

void Reservations::ReservePiece(Piece& _piece, const std::string& _username) {
  // Lift adds to the height, so a second pass over a reserved piece would raise it again.
  if (_piece.reserved || !_piece.IsMovable()) return;
  for (Piece* member : *_piece.group) {
    // Only a member whose flag was still off gets an entry, so no piece is listed twice.
    if (!std::exchange(member->reserved, true))
      reservedPieces.push_back({member, clock.UnscaledTime()});
  }
  grid.Lift(_piece);
  // Lift changes one piece only; the rest of the group is brought along here.
  PositionConnectedPiecesRelativeToPiece(grid, _piece);
  if (host.MemberCount() > 1) ShowLabel(_piece, _username);
}

void Reservations::UnreservePiece(Piece& _piece) {
  if (!_piece.reserved) return;
  // Has to run while the flags are still set. A marker whose piece was released earlier fails the
  // test, so its fade does not start over.
  for (ReserveMarker& marker : activeReserveMarkers) {
    if (marker.GetPiece()->reserved && marker.GetPiece()->group == _piece.group)
      marker.Deactivate(clock.UnscaledTime());
  }
  for (Piece* member : *_piece.group) member->reserved = false;
  std::erase_if(reservedPieces,
                [](const Reservation& _reservation) { return !_reservation.piece->reserved; });
}

void Reservations::Update() {
  const double now = clock.UnscaledTime();
  // One call releases at most one group; another that is due waits for the next call.
  if (!reservedPieces.empty() && now - reservedPieces.front().time >= RESERVE_TIMEOUT) {
    UnreservePiece(*reservedPieces.front().piece);
  }
  std::erase_if(activeReserveMarkers,
                [now](const ReserveMarker& _marker) { return _marker.IsOver(now); });
}

void Reservations::Clear() {
  for (const Reservation& reservation : reservedPieces) reservation.piece->reserved = false;
  reservedPieces.clear();
  activeReserveMarkers.clear();
}

std::vector<SceneLabel> Reservations::Labels() const {
  std::vector<SceneLabel> labels;
  labels.reserve(activeReserveMarkers.size());
  for (const ReserveMarker& marker : activeReserveMarkers)
    labels.push_back(marker.Label(clock.UnscaledTime()));
  return labels;
}

void Reservations::ShowLabel(const Piece& _piece, const std::string& _username) {
  // A label that is still fading out is taken up again, so a piece has one marker at most.
  const auto showing = std::ranges::find(activeReserveMarkers, &_piece, &ReserveMarker::GetPiece);
  if (showing != activeReserveMarkers.end()) {
    Log::Verbose("Reusing active marker");
    showing->Init(_username, clock.UnscaledTime());
  } else {
    activeReserveMarkers.emplace_back(_piece, _username, clock.UnscaledTime());
  }
}

}  // namespace piecemeal
