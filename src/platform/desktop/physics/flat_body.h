#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "platform/physics.h"

namespace piecemeal {

/// One body as Bullet knows it. All its lengths are in Bullet's units: world lengths divided by the
/// unit length.
class FlatBody {
 public:
  enum class State : std::uint8_t { FIXED, RESTING, MOVING };

  FlatBody(Physics::BodyID _id, const BodyShape& _shape, float _unitLength);

  /// Where the origin of its frame is, in world units.
  [[nodiscard]] Physics::Motion Whereabouts() const;
  [[nodiscard]] float Height() const { return height; }
  [[nodiscard]] float Bottom() const { return bottom; }
  [[nodiscard]] float Top() const { return bottom + height; }
  void SetBottom(float _bottom);
  /// Takes over the height at which a step of the simulation left the body.
  void ReadBottom();

  /// Whether the two overlap as seen from above, at whatever heights they are.
  [[nodiscard]] bool Overlaps(const FlatBody& _other) const;
  /// A strict order from the floor upwards, in which the later of two level bodies counts as the
  /// upper one.
  [[nodiscard]] bool IsBelow(const FlatBody& _other) const;

  [[nodiscard]] btRigidBody& Rigid() { return *rigid; }

  State state = State::RESTING;
  /// It has been moved in this step, and not yet lifted out of other bodies.
  bool awaitsTurn = false;

 private:
  [[nodiscard]] glm::vec2 Origin() const;
  [[nodiscard]] glm::vec2 ToWorld(glm::vec2 _local) const;

  Physics::BodyID id;
  float unitLength;
  float height;
  float bottom;
  /// The body's own x axis.
  glm::vec2 axis;
  /// Bullet's origin is the middle of the first slab, so that a body of one slab is a plain box.
  std::vector<Slab> slabs;
  /// Kept apart from Bullet's copy so that a body that only falls keeps its place to the last bit.
  glm::vec2 startPosition;
  glm::vec2 startOrigin{};

  std::vector<std::unique_ptr<btBoxShape>> boxes;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;
};

}  // namespace piecemeal
