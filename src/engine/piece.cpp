/*
 * Retires pieces and answers questions about groups, which are lists shared by their members.
 */
#include "engine/piece.h"

#include <algorithm>
#include <unordered_set>

namespace piecemeal {

void Piece::Retire() {
  container = Container::CACHE;
  angle = 0;
  // Takes a list of its own, because the other members still share the old one.
  if (IsInGroup()) group = std::make_shared<PieceList>(1, this);
  selected = held = reserved = animated = false;
}

bool Piece::AnyInGroup(bool Piece::* _flag) const {
  return std::ranges::any_of(*group, [_flag](const Piece* _member) { return _member->*_flag; });
}

PieceList OnePerGroup(std::span<Piece* const> _pieces) {
  PieceList leaders;
  std::unordered_set<const PieceList*> seen;
  for (Piece* piece : _pieces) {
    // The list's address identifies the group.
    if (seen.insert(piece->group.get()).second) leaders.push_back(piece);
  }
  return leaders;
}

}  // namespace piecemeal
