#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace piecemeal {

/// A rectangle in the frame of the body that it is part of.
struct Slab {
  glm::vec2 centre{};
  glm::vec2 size{};
};

/// A flat, level body: one or more slabs of the same height that move as one.
struct BodyShape {
  std::vector<Slab> slabs;
  float height = 0;
  /// The origin of the body's frame, on its underside.
  glm::vec3 position{};
  /// Degrees about `position`, turning +x towards +y.
  float angle = 0;
};

struct PhysicsSettings {
  /// The height of the endless floor.
  float floorLevel = 0;
  /// The size of a typical body. Gravity and every tolerance are in proportion to it.
  float unitLength = 1;
  /// The speed that a sliding body loses in a second.
  float braking = 0;
};

/// Flat bodies that fall, slide and lie on each other.
///
/// Bodies never turn and never push each other sideways: one that slides into another rides over
/// it. Where a throw ends therefore depends on nothing but its start, which keeps the tables of all
/// players alike. Every number handed in must be finite.
class Physics {
 public:
  using BodyID = int;
  static constexpr BodyID NO_BODY = 0;

  struct Motion {
    BodyID body = NO_BODY;
    glm::vec3 position{};
  };

  virtual ~Physics() = default;

  /// Starts an empty world. Needed once before any body is added.
  virtual void Reset(const PhysicsSettings& _settings) = 0;

  /// Adds a body that never moves. Loose bodies in its way end up on top of it.
  virtual BodyID Fix(const BodyShape& _shape) = 0;
  /// Adds a body at rest on top of everything that it overlaps, whatever the height of its
  /// position.
  virtual Motion Lay(const BodyShape& _shape) = 0;
  /// Adds a body that falls and slides from its position until it comes to rest.
  virtual BodyID Drop(const BodyShape& _shape, glm::vec3 _velocity) = 0;
  /// Takes a body out. Whatever lay on it falls.
  virtual void Remove(BodyID _body) = 0;

  /// Lets time pass and tells where the bodies that were in motion are now. Costs nothing while all
  /// are at rest.
  virtual std::vector<Motion> Step(float _seconds) = 0;
};

}  // namespace piecemeal
