#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene.h"

namespace piecemeal {

struct Piece;
using PieceList = std::vector<Piece*>;

/// A puzzle piece, or the box, which is picked up and moved like one.
///
/// A piece lives as long as its table, so a pointer to it never dangles; after a new build it may
/// lie in the cache.
struct Piece {
  enum class Container : std::uint8_t {
    /// Loose or in a group, but not yet in its place.
    TABLE,
    /// In its place for good.
    BOARD,
    /// Not a puzzle piece: the box.
    OBJECTS,
    /// Not part of the current puzzle: a piece of an earlier build, or the box while it is put
    /// away.
    CACHE,
  };

  explicit Piece(std::string _name) : name(std::move(_name)) {}
  Piece(const Piece&) = delete;
  Piece& operator=(const Piece&) = delete;

  /// Takes the piece out of the puzzle and forgets everything that happened to it there.
  void Retire();

  [[nodiscard]] bool IsPlaced() const { return container == Container::BOARD; }
  [[nodiscard]] bool IsOnTable() const { return container == Container::TABLE; }
  [[nodiscard]] bool IsPuzzlePiece() const { return IsOnTable() || IsPlaced(); }
  [[nodiscard]] bool IsMovable() const { return IsOnTable() || container == Container::OBJECTS; }
  [[nodiscard]] bool IsInGroup() const { return group->size() > 1; }
  /// Whether a hand, here or elsewhere, or an animation decides where it is instead of the physics.
  [[nodiscard]] bool IsCarried() const { return held || reserved || animated; }
  /// Whether it or any other member of its group has the flag.
  [[nodiscard]] bool AnyInGroup(bool Piece::* _flag) const;

  /// The same on every player's table, and how events and saved states refer to it.
  const std::string name;
  PieceShape shape;
  /// Column and row, counted from 1 at the top left.
  glm::ivec2 place{};
  Container container = Container::CACHE;

  /// On the underside: the top-left corner of a piece's cell, or the middle of the box.
  glm::vec3 position{};
  /// Degrees about `position`, from 0 up to 360.
  float angle = 0;

  /// One list shared by all pieces that are joined, this one included. Groups merge and never
  /// split.
  std::shared_ptr<PieceList> group = std::make_shared<PieceList>(1, this);

  bool selected = false;
  /// In the local player's hand.
  bool held = false;
  /// In another player's hand.
  bool reserved = false;
  /// Being sent across the table, or settling on the board.
  bool animated = false;
};

/// The first of the listed pieces from each group, in the order of the list.
[[nodiscard]] PieceList OnePerGroup(std::span<Piece* const> _pieces);

}  // namespace piecemeal
