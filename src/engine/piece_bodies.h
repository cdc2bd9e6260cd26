#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/piece_grid.h"
#include "platform/physics.h"

namespace piecemeal {

/// Keeps the physics in step with the pieces: one fixed body for each placed piece, one loose body
/// for each group on the table, and none for whatever is being carried.
///
/// It finds out by comparing once a frame, so the rest of the engine just moves pieces and sets
/// their flags.
class PieceBodies {
 public:
  PieceBodies(PieceGrid& _grid, Physics& _physics) : grid(_grid), physics(_physics) {}

  /// Starts afresh with everything at rest, each piece lying on those that were lower than it.
  void Stack();
  /// Sets a piece's group sliding, unless it is being carried.
  void Throw(const Piece& _piece, glm::vec3 _velocity);
  /// Like `Throw` for a velocity that points upwards. Bodies are braked in the air too, so the
  /// distance that it would fly is added to its slide.
  void Toss(const Piece& _piece, glm::vec3 _velocity);
  void Step(float _seconds);

 private:
  enum class Role : std::uint8_t { ABSENT, FIXED, LOOSE };

  /// How a piece was when the physics last heard of it.
  struct Link {
    Piece* piece = nullptr;
    Physics::BodyID body = Physics::NO_BODY;
    Role role = Role::ABSENT;
    glm::vec3 position{};
    float angle = 0;
    std::size_t groupSize = 0;
    std::optional<glm::vec3> throwVelocity;
  };

  // Once a frame, before the physics steps.
  void RemoveOutdatedBodies();
  void AddMissingBodies();

  void Fix(Link& _link);
  void Drop(Piece& _leader);
  void Bind(Physics::BodyID _body, Piece& _leader);
  void Unbind(Link& _link);
  /// After the physics has moved a loose body.
  void Follow(const Physics::Motion& _motion);

  [[nodiscard]] static Role RoleOf(const Piece& _piece);
  [[nodiscard]] static bool IsOutdated(const Link& _link);
  [[nodiscard]] static bool LeadsLooseGroup(const Piece& _piece);
  [[nodiscard]] Link& LinkOf(const Piece& _piece);
  [[nodiscard]] BodyShape ShapeOf(const Piece& _leader) const;

  PieceGrid& grid;
  Physics& physics;
  /// The pieces in the order of the grid, then the box.
  std::vector<Link> links;
  /// The members of each loose body. The body's frame is that of the first.
  std::unordered_map<Physics::BodyID, PieceList> members;
};

}  // namespace piecemeal
