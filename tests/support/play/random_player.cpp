/*
 * Picks moves by weighted chance from a seeded generator and makes them with the player's mouse.
 * `MakeMove` chooses one of five kinds, and four of these take their piece from `ChoosePiece`,
 * `Sort` only half the time. Actions on the table's menus go through `press`, which lets the
 * caller decide on which thread they run.
 */
#include "support/play/random_player.h"

#include <stdexcept>

namespace piecemeal {

void RandomPlayer::MakeMove() {
  struct Move {
    int percent;
    void (RandomPlayer::*make)();
  };
  static constexpr Move MOVES[] = {
      {40, &RandomPlayer::Place}, {40, &RandomPlayer::JoinToNeighbour},
      {12, &RandomPlayer::Throw}, {5, &RandomPlayer::MoveSelection},
      {3, &RandomPlayer::Sort},
  };
  const Move* move = MOVES;
  // Takes off each weight until the roll falls inside one: 85 becomes 45, then 5, which is under
  // 12 and means `Throw`. The weights must add up to 100, or a high roll would run past the table.
  for (int roll = random.Next(100); roll >= move->percent; ++move) roll -= move->percent;
  try {
    (this->*move->make)();
  } catch (const std::runtime_error&) {
    // The move could not be carried out, for instance because no piece is left. Letting go leaves
    // the pointer free for the next move.
    player.Mouse().Drop();
  }
}

void RandomPlayer::Place() { player.Mouse().DropInPlace(ChoosePiece().name); }

void RandomPlayer::JoinToNeighbour() {
  const Piece& piece = ChoosePiece();
  const Side& side = SIDES[random.Next(SIDES.size())];
  const Piece* neighbour = player.Table().grid.PlaceToPiece(piece.place + side.step);
  // With no neighbour on that side, or one that is placed or already in the same group, there is
  // nothing to join, so the piece goes to its place.
  if (neighbour == nullptr || neighbour->IsPlaced() || neighbour->group == piece.group) {
    player.Mouse().DropInPlace(piece.name);
  } else {
    player.Mouse().JoinTo(piece.name, neighbour->name);
  }
}

void RandomPlayer::Throw() {
  if (player.Mouse().PickUp(ChoosePiece().name)) player.Mouse().Throw(AnyOffset() * 2.0F);
}

void RandomPlayer::MoveSelection() {
  const Piece& piece = ChoosePiece();
  SelectAround(piece);
  player.Mouse().MoveTo(piece.name, glm::vec2(piece.position) + AnyOffset() / 2.0F);
  press([this] { player.Table().CloseSortRequest(); });
}

void RandomPlayer::Sort() {
  if (Chance(0.5)) SelectAround(ChoosePiece());
  player.OpenSortMenu();
  const auto button = Chance(0.5) ? &SortMenu::OnClick_SortEdges : &SortMenu::OnClick_SortBySection;
  press([this, button] { (player.Table().sortMenu.*button)(); });
}

const Piece& RandomPlayer::ChoosePiece() {
  PieceList left;
  for (Piece* piece : player.Table().grid.Pieces()) {
    // Only the first `choice` pieces in grid order are candidates, so a small number makes players
    // reach for the same ones.
    if (piece->IsOnTable() && std::ssize(left) < choice) left.push_back(piece);
  }
  if (left.empty()) throw std::runtime_error("No piece is left.");
  return *left[random.Next(static_cast<int>(left.size()))];
}

glm::vec2 RandomPlayer::AnyOffset() {
  // Drawn in a statement of its own, because C++ does not fix the order of two draws within one
  // argument list, and a seed must give the same offset everywhere.
  const double x = random.NextDouble();
  // Maps each draw from 0 to 1 onto -1 to 1: 0.25 becomes -0.5.
  return glm::vec2(x, random.NextDouble()) * 2.0F - 1.0F;
}

void RandomPlayer::SelectAround(const Piece& _piece) {
  constexpr float REACH = 80;
  const glm::vec2 middle = player.Mouse().ScreenPointOf(_piece);
  // A box of 160 by 160 on the screen, which may take in neighbouring pieces as well.
  player.SelectBetween(middle - REACH, middle + REACH);
}

}  // namespace piecemeal
