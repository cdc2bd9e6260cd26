/*
 * Turns a body made of slabs into a Bullet rigid body that can only move straight up and down, and
 * compares such bodies with each other. The constructor divides world lengths by the unit length
 * and puts Bullet's origin on the first slab; `Whereabouts` undoes both. The height is held twice,
 * in `bottom` and in Bullet's transform: `SetBottom` writes both, while `ReadBottom` must follow a
 * simulation step to bring `bottom` up to date.
 */
#include "platform/desktop/physics/flat_body.h"

#include <cmath>
#include <tuple>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace piecemeal {
namespace {

/// Bullet's default collision margin is half as thick as a piece.
constexpr float MARGIN_SHARE = 0.1F;
/// Errs towards overlapping, so that Bullet never carries a body on something that we do not know
/// to be under it.
constexpr float OVERLAP_SLACK = 0.001F;

glm::vec2 Across(glm::vec2 _axis) { return {-_axis.y, _axis.x}; }

/// Half the length of a rectangle's shadow on a direction.
float Reach(glm::vec2 _size, glm::vec2 _axis, glm::vec2 _direction) {
  // A 4 by 2 rectangle lying along x reaches (4 * 1 + 2 * 0) / 2 = 2 along x and 1 along y.
  return (_size.x * std::abs(glm::dot(_axis, _direction)) +
          _size.y * std::abs(glm::dot(Across(_axis), _direction))) /
         2;
}

}  // namespace

FlatBody::FlatBody(Physics::BodyID _id, const BodyShape& _shape, float _unitLength)
    : id(_id),
      unitLength(_unitLength),
      height(_shape.height / _unitLength),
      bottom(_shape.position.z / _unitLength),
      axis(std::cos(glm::radians(_shape.angle)), std::sin(glm::radians(_shape.angle))),
      startPosition(_shape.position) {
  // Needs at least one slab.
  const glm::vec2 first = _shape.slabs.front().centre;
  startOrigin = (startPosition + axis * first.x + Across(axis) * first.y) / unitLength;
  if (_shape.slabs.size() > 1) compound = std::make_unique<btCompoundShape>();

  for (const Slab& given : _shape.slabs) {
    const Slab& slab =
        slabs.emplace_back(Slab{(given.centre - first) / unitLength, given.size / unitLength});
    // Bullet takes half extents, hence the division by 2.
    auto& box = boxes.emplace_back(
        std::make_unique<btBoxShape>(btVector3(slab.size.x, slab.size.y, height) / 2));
    box->setMargin(height * MARGIN_SHARE);
    const btTransform place(btQuaternion::getIdentity(),
                            btVector3(slab.centre.x, slab.centre.y, 0));
    // The compound only points at the box. `boxes` owns it and is declared earlier, so it is
    // destroyed after the compound.
    if (compound) compound->addChildShape(place, box.get());
  }

  btCollisionShape* shape =
      compound ? static_cast<btCollisionShape*>(compound.get()) : boxes.front().get();
  // With a mass of 0 Bullet treats the body as static until it is given another.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
  info.m_friction = 0;
  info.m_startWorldTransform =
      btTransform(btQuaternion(btVector3(0, 0, 1), glm::radians(_shape.angle)),
                  btVector3(startOrigin.x, startOrigin.y, bottom + height / 2));
  rigid = std::make_unique<btRigidBody>(info);
  // Contacts act upwards only.
  rigid->setLinearFactor(btVector3(0, 0, 1));
  // The body never turns, so `axis` stays right without being read back.
  rigid->setAngularFactor(0);
  // Bullet hands back this very address, so the object must not move in memory.
  rigid->setUserPointer(this);
}

Physics::Motion FlatBody::Whereabouts() const {
  return {id, {startPosition + (Origin() - startOrigin) * unitLength, bottom * unitLength}};
}

void FlatBody::SetBottom(float _bottom) {
  bottom = _bottom;
  rigid->getWorldTransform().getOrigin().setZ(bottom + height / 2);
}

void FlatBody::ReadBottom() { bottom = rigid->getWorldTransform().getOrigin().z() - height / 2; }

bool FlatBody::Overlaps(const FlatBody& _other) const {
  for (const Slab& mine : slabs) {
    const glm::vec2 centre = ToWorld(mine.centre);
    for (const Slab& theirs : _other.slabs) {
      const glm::vec2 between = _other.ToWorld(theirs.centre) - centre;
      const auto apartAlong = [&](glm::vec2 _direction) {
        return std::abs(glm::dot(between, _direction)) >
               Reach(mine.size, axis, _direction) + Reach(theirs.size, _other.axis, _direction) +
                   OVERLAP_SLACK;
      };
      // Two rectangles are apart exactly when a gap shows along one of their four side directions.
      // One pair of slabs without such a gap settles the answer.
      if (!apartAlong(axis) && !apartAlong(Across(axis)) && !apartAlong(_other.axis) &&
          !apartAlong(Across(_other.axis)))
        return true;
    }
  }
  return false;
}

bool FlatBody::IsBelow(const FlatBody& _other) const {
  return std::tie(bottom, id) < std::tie(_other.bottom, _other.id);
}

glm::vec2 FlatBody::Origin() const {
  const btVector3& origin = rigid->getWorldTransform().getOrigin();
  return {origin.x(), origin.y()};
}

glm::vec2 FlatBody::ToWorld(glm::vec2 _local) const {
  return Origin() + axis * _local.x + Across(axis) * _local.y;
}

}  // namespace piecemeal
