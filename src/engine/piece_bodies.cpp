#include "engine/piece_bodies.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/geometry.h"
#include "engine/groups.h"

namespace piecemeal {
namespace {

/// World units per second squared: the hardest throw slides about a board and a half.
constexpr float BRAKING = 6;
/// Bodies are this share of a cell smaller than they look, so that pieces lying side by side do not
/// touch.
constexpr float CLEARANCE = 0.02F;

struct Block {
  glm::ivec2 first;
  glm::ivec2 last;
};

/// Covers the cells of a group with few rectangles, because the physics pays for each of them.
std::vector<Block> CoverWithBlocks(PieceList _group) {
  std::ranges::sort(
      _group, {}, [](const Piece* _piece) { return std::pair(_piece->place.y, _piece->place.x); });
  std::vector<Block> runs;
  for (const Piece* piece : _group) {
    if (runs.empty() || runs.back().last + Side::RIGHT.step != piece->place)
      runs.push_back({piece->place, {}});
    runs.back().last = piece->place;
  }

  std::vector<Block> blocks;
  std::map<std::pair<int, int>, std::size_t> lowestByColumns;
  for (const Block& run : runs) {
    const auto [entry, isNew] = lowestByColumns.try_emplace({run.first.x, run.last.x});
    if (isNew || blocks[entry->second].last + Side::DOWN.step != run.last) {
      entry->second = blocks.size();
      blocks.push_back(run);
    }
    blocks[entry->second].last = run.last;
  }
  return blocks;
}

}  // namespace

void PieceBodies::Stack() {
  physics.Reset(
      {.floorLevel = TABLE_LEVEL, .unitLength = 2 / grid.LongestSide(), .braking = BRAKING});
  physics.Fix({.slabs = {{.size = grid.BoardSize()}},
               .height = PLACED_LEVEL - TABLE_LEVEL,
               .position = {0, 0, TABLE_LEVEL}});
  members.clear();
  links.assign(grid.Pieces().size() + 1, {});
  for (Piece* piece : grid.Pieces()) LinkOf(*piece).piece = piece;
  links.back().piece = &grid.box;

  PieceList leaders;
  for (Link& link : links) {
    if (RoleOf(*link.piece) == Role::FIXED) Fix(link);
    if (LeadsLooseGroup(*link.piece)) leaders.push_back(link.piece);
  }
  std::ranges::sort(leaders, {}, [](const Piece* _piece) {
    return std::tuple(_piece->position.z, _piece->place.y, _piece->place.x);
  });
  for (Piece* leader : leaders) {
    const Physics::Motion laid = physics.Lay(ShapeOf(*leader));
    Bind(laid.body, *leader);
    Follow(laid);
  }
}

void PieceBodies::Throw(const Piece& _piece, glm::vec3 _velocity) {
  if (!links.empty()) LinkOf(_piece).throwVelocity = FiniteOr(_velocity, {});
}

void PieceBodies::Toss(const Piece& _piece, glm::vec3 _velocity) {
  constexpr float GRAVITY = 9.81F;
  const float speed = std::hypot(_velocity.x, _velocity.y);
  const float flight = speed * 2 * _velocity.z / GRAVITY;
  const float gain = std::sqrt(speed * speed + 2 * BRAKING * flight) / speed;
  Throw(_piece, _velocity * glm::vec3(gain, gain, 1));
}

void PieceBodies::Step(float _seconds) {
  // The engine moves pieces and sets their flags without a word to the physics, so each piece is
  // compared with what the physics last heard of it: bodies that no longer fit go first, and then
  // the pieces that lack one get it.
  RemoveOutdatedBodies();
  AddMissingBodies();
  for (Link& link : links) link.throwVelocity.reset();
  for (const Physics::Motion& motion : physics.Step(_seconds)) Follow(motion);
}

void PieceBodies::RemoveOutdatedBodies() {
  for (Link& link : links) {
    if (link.body != Physics::NO_BODY && IsOutdated(link)) Unbind(link);
  }
}

/// A placed piece gets its fixed body, and a loose group its loose one, which takes up any throw.
void PieceBodies::AddMissingBodies() {
  for (Link& link : links) {
    if (link.body != Physics::NO_BODY) continue;
    if (RoleOf(*link.piece) == Role::FIXED) Fix(link);
    if (LeadsLooseGroup(*link.piece)) Drop(*link.piece);
  }
}

/// The body goes straight to the piece's place, however long the piece takes to settle there.
void PieceBodies::Fix(Link& _link) {
  const glm::vec2 cell = grid.CellSize();
  _link.role = Role::FIXED;
  _link.body = physics.Fix({.slabs = {{-cell / 2.0F, cell * (1 - CLEARANCE)}},
                            .height = grid.PieceThickness(),
                            .position = grid.PiecePosition(_link.piece->place)});
}

void PieceBodies::Drop(Piece& _leader) {
  glm::vec3 velocity{};
  for (const Piece* member : *_leader.group)
    velocity = LinkOf(*member).throwVelocity.value_or(velocity);
  Bind(physics.Drop(ShapeOf(_leader), velocity), _leader);
}

void PieceBodies::Bind(Physics::BodyID _body, Piece& _leader) {
  members[_body] = *_leader.group;
  for (Piece* member : *_leader.group) {
    LinkOf(*member) = {
        member, _body, Role::LOOSE, member->position, member->angle, member->group->size(), {}};
  }
}

void PieceBodies::Unbind(Link& _link) {
  physics.Remove(_link.body);
  if (const auto entry = members.extract(std::exchange(_link.body, Physics::NO_BODY))) {
    for (const Piece* member : entry.mapped()) LinkOf(*member).body = Physics::NO_BODY;
  }
}

void PieceBodies::Follow(const Physics::Motion& _motion) {
  Piece& leader = *members.at(_motion.body).front();
  leader.position = _motion.position;
  PositionConnectedPiecesRelativeToPiece(grid, leader);
  for (const Piece* member : *leader.group) {
    Link& link = LinkOf(*member);
    link.position = member->position;
    link.angle = member->angle;
  }
}

PieceBodies::Role PieceBodies::RoleOf(const Piece& _piece) {
  if (_piece.IsPlaced()) return Role::FIXED;
  const bool loose = _piece.IsMovable() && !_piece.IsCarried() && IsFinite(_piece.position) &&
                     std::isfinite(_piece.angle);
  return loose ? Role::LOOSE : Role::ABSENT;
}

/// A body no longer fits its piece once the piece has been placed, picked up or let go, or, while
/// it lies loose, has been thrown, moved or turned by anything but the physics, or its group has
/// grown or shrunk.
bool PieceBodies::IsOutdated(const Link& _link) {
  const Piece& piece = *_link.piece;
  if (RoleOf(piece) != _link.role) return true;
  return _link.role == Role::LOOSE &&
         (_link.throwVelocity || piece.position != _link.position || piece.angle != _link.angle ||
          piece.group->size() != _link.groupSize);
}

bool PieceBodies::LeadsLooseGroup(const Piece& _piece) {
  return _piece.group->front() == &_piece &&
         std::ranges::all_of(*_piece.group,
                             [](const Piece* _member) { return RoleOf(*_member) == Role::LOOSE; });
}

PieceBodies::Link& PieceBodies::LinkOf(const Piece& _piece) {
  if (&_piece == &grid.box) return links.back();
  const int index = (_piece.place.y - 1) * grid.Size().x + _piece.place.x - 1;
  return links[static_cast<std::size_t>(index)];
}

BodyShape PieceBodies::ShapeOf(const Piece& _leader) const {
  const glm::vec3 extent = grid.Extent(_leader);
  BodyShape shape{
      .slabs = {}, .height = extent.z, .position = _leader.position, .angle = _leader.angle};
  if (&_leader == &grid.box) {
    shape.slabs.push_back({.size = extent});
    return shape;
  }
  for (const Block& block : CoverWithBlocks(*_leader.group)) {
    const glm::vec2 cells(block.last - block.first + 1);
    const glm::vec2 corner(_leader.place - block.first);
    shape.slabs.push_back(
        {(corner - cells / 2.0F) * grid.CellSize(), (cells - CLEARANCE) * grid.CellSize()});
  }
  return shape;
}

}  // namespace piecemeal
